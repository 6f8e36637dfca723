#pragma once

namespace engine {
class GameObject;
}

namespace Game::Character::Utils {

// Switches every mesh and skinned mesh renderer under `root` on or off, those on inactive objects included.
void SetMeshesVisible(engine::GameObject& root, bool visible);

} // namespace Game::Character::Utils
