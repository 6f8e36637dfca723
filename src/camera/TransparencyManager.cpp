#include "src/camera/TransparencyManager.h"

#include "src/camera/CameraInstance.h"

namespace Game::Character {

ENGINE_REGISTER_TYPE(Game::Character::TransparencyManager);

TransparencyManager& TransparencyManager::Instance()
{
    return instance ? *instance : CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::Awake() { instance = this; }

void TransparencyManager::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}

} // namespace Game::Character
