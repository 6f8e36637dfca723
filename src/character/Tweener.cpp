#include "src/character/Tweener.h"

#include "src/camera/CameraInstance.h"

namespace Game::Character::Utils {

ENGINE_REGISTER_TYPE(Game::Character::Utils::Tweener);

Tweener& Tweener::Instance()
{
    return instance ? *instance : CameraInstance::CreateInstance<Tweener>("Tweener");
}

void Tweener::Start() { instance = this; }

void Tweener::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}

} // namespace Game::Character::Utils
