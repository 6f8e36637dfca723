#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace Game::UI {

// The stars of the win panel: all hidden at first, the first n shown for a win with n stars.
class WinnerStarsController final : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Stars;

    void Awake() override { SetStarts(0); }
    void SetStarts(int starsCount);

    static void Declare(engine::Declaration<WinnerStarsController>& d);
};

// Shows the first `count` of `stars` (all of them when there are fewer) and hides the rest.
void ShowFirstStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int count);

} // namespace Game::UI
