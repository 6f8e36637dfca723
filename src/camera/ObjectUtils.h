#pragma once

#include "engine/core/GameObject.h"

namespace Game::Character::Utils {

// Object and visibility functions shared by Debug and Compatibility. A missing object makes every call do
// nothing (or return false).
class ObjectUtils {
public:
    // Enables or disables every mesh renderer under the object (on inactive objects too when asked).
    static void SetVisible(engine::GameObject* obj, bool status, bool includeInactive);
    static bool IsActive(const engine::GameObject* obj);
    static void SetActive(engine::GameObject* obj, bool status);
    // Children first, depth first, then the object itself.
    static void SetActiveRecursively(engine::GameObject* obj, bool status);
    static void EnableCollider(engine::GameObject* obj, bool status);
    // At the end of the frame. Configuration assets live until the runtime ends and are only destroyed when
    // `allowDestroyingAssets` says so.
    static void Destroy(engine::Object* obj, bool allowDestroyingAssets = false);
};

} // namespace Game::Character::Utils
