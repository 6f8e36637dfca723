#include "src/core/CameraInstance.h"

namespace Game::Character {

namespace {
// Refs of one runtime never resolve in the next, so a stale root reads as missing.
engine::Ref<engine::GameObject>& StoredRoot()
{
    static engine::Ref<engine::GameObject> root;
    return root;
}
} // namespace

engine::GameObject& CameraInstance::GetCameraRoot()
{
    engine::Ref<engine::GameObject>& root = StoredRoot();
    if (!root) {
        engine::GameObject* found = engine::GameObject::Find(RootName);
        root.Reset(found ? found : engine::GameObject::Create(RootName));
    }
    return *root;
}

} // namespace Game::Character
