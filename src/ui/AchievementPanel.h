#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

// The toast that pops up in the city when an achievement counts.
class AchievementPanel final : public engine::Component {
public:
    engine::Ref<engine::Animator> AchievementAnimator;

    // Closes the toast at once (the game goes on after a pause with no toast left over).
    void Resume();

    static void Declare(engine::Declaration<AchievementPanel>& d);
};

} // namespace Game::UI
