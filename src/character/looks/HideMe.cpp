/*
 * Polls the player interactions singleton each frame and compares it with the remembered state, so
 * the models are switched on a change and not continually.
 */
#include "src/character/looks/HideMe.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"

#include "engine/core/TypeOf.h"

namespace Game::Character {

void HideMe::Update()
{
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // A missing manager counts as not sitting, so models hidden earlier are shown again.
    const bool sitting = interactions && interactions->sitInVehicle;
    if (isHiden == sitting)
        return;
    SetModelsActive(!sitting);
    isHiden = sitting;
}

void HideMe::SetModelsActive(bool active)
{
    for (const engine::Ref<engine::GameObject>& model : Models)
        if (engine::GameObject* object = model.Get())
            object->SetActive(active);
}

void HideMe::Declare(engine::Declaration<HideMe>& d) { d.Field("Models", &HideMe::Models); }

ENGINE_REGISTER_TYPE(Game::Character::HideMe);

} // namespace Game::Character
