/*
 * Restarts an effect object on each level-up heard from the level manager, from its start until
 * its destruction.
 */
#include "src/progress/OnLevelUpEffectEnabler.h"

#include "src/core/PlayerPresence.h"
#include "src/progress/LevelManager.h"

namespace Game {

void OnLevelUpEffectEnabler::Start()
{
    if (Effect)
        Effect->SetActive(false);
    // Instance throws without a manager, so `joined` is set only once the subscription has been
    // made.
    LevelManager::Instance().OnLevelUpAction += {this, &OnLevelUpEffectEnabler::Activate};
    joined = true;
}

void OnLevelUpEffectEnabler::OnDestroy()
{
    // The manager may be gone before this component, and Instance would then throw.
    if (joined && LevelManager::InstanceExists())
        LevelManager::Instance().OnLevelUpAction -= {this, &OnLevelUpEffectEnabler::Activate};
}

void OnLevelUpEffectEnabler::Activate()
{
    // Without a current position provider the hero counts as on foot and the effect is shown.
    const IPlayerPosition* hero = IPlayerPosition::Current();
    if (!Effect || (hero && hero->PlayerInVehicle()))
        return;
    // Shown afresh each time, so a level-up while the last one still plays starts it again.
    Effect->SetActive(false);
    Effect->SetActive(true);
}

void OnLevelUpEffectEnabler::Declare(engine::Declaration<OnLevelUpEffectEnabler>& d)
{
    d.Field("Effect", &OnLevelUpEffectEnabler::Effect);
}

ENGINE_REGISTER_TYPE(Game::OnLevelUpEffectEnabler);

} // namespace Game
