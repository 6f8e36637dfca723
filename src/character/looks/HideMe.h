#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace Game::Character {

// Hides its models while the hero sits in a vehicle and shows them again once he no longer does.
class HideMe : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Models;

    bool IsHiden() const { return isHiden; }

    void Update() override;

    static void Declare(engine::Declaration<HideMe>& d);

private:
    void SetModelsActive(bool active);

    bool isHiden = false;
};

} // namespace Game::Character
