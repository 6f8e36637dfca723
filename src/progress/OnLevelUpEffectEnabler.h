#pragma once

#include "engine/core/GameObject.h"

namespace Game {

// Shows the hero's level-up effect on every level-up, unless the hero sits in a vehicle. The effect object
// hides itself again (it is scene content).
class OnLevelUpEffectEnabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> Effect;

    // Hides the effect and joins the level manager's level-up action, which the game scene always holds.
    void Start() override;
    void OnDestroy() override;

    void Activate();

    static void Declare(engine::Declaration<OnLevelUpEffectEnabler>& d);

private:
    bool joined = false;
};

} // namespace Game
