#include "src/progress/PickUpManager.h"

#include "src/core/NotInitializedException.h"

namespace Game {

PickUpManager& PickUpManager::Instance()
{
    if (!instance)
        throw NotInitializedException("PickUpManager");
    return *instance;
}

void PickUpManager::Awake() { instance = this; }

void PickUpManager::Declare(engine::Declaration<PickUpManager>& d)
{
    d.Field("HealthKitGameItem", &PickUpManager::HealthKitGameItem).Field("BodyArmorGameItem", &PickUpManager::BodyArmorGameItem);
}

ENGINE_REGISTER_TYPE(Game::PickUpManager);

} // namespace Game
