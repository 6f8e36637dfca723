#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine::ui {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
};

// Finds the interface elements under a screen point: enabled raycast-target graphics whose rectangle holds
// the point and that no canvas group above stops from blocking raycasts. Needs no GL.
class GraphicRaycaster {
public:
    // Every element hit, topmost first.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // The topmost element hit; null when none.
    static GameObject* Raycast(const Vector2& screenPoint);
};

} // namespace engine::ui
