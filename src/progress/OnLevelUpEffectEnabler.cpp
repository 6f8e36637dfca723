#include "src/progress/OnLevelUpEffectEnabler.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/progress/LevelManager.h"

namespace Game {

void OnLevelUpEffectEnabler::Start()
{
    if (Effect)
        Effect->SetActive(false);
    LevelManager::Instance().OnLevelUpAction += {this, &OnLevelUpEffectEnabler::Activate};
    joined = true;
}

void OnLevelUpEffectEnabler::OnDestroy()
{
    if (joined && LevelManager::InstanceExists())
        LevelManager::Instance().OnLevelUpAction -= {this, &OnLevelUpEffectEnabler::Activate};
}

void OnLevelUpEffectEnabler::Activate()
{
    Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (!Effect || (interactions && interactions->inVehicle))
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
