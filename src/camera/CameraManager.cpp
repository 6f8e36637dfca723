#include "src/camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"

namespace Game::Character {

CameraManager* CameraManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<CameraManager>();
    return instance.Get();
}

void CameraManager::Awake()
{
    instance = this;
    if (!RigCamera)
        RigCamera = GetComponent<engine::Camera>();
}

void CameraManager::Declare(engine::Declaration<CameraManager>& d) { d.Field("RigCamera", &CameraManager::RigCamera); }

} // namespace Game::Character

ENGINE_REGISTER_TYPE(Game::Character::CameraManager);
