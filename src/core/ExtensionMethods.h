#pragma once

#include "engine/core/GameObject.h"

namespace Game {

class ExtensionMethods {
public:
    // Detaches every child of `t` and destroys its object at the end of the frame.
    static void DestroyChildrens(engine::Transform& t);
    // Whether bit `layer` of the mask is set; the layer is taken modulo 32, as a shift count is.
    static bool LayerInMask(int mask, int layer);
    // The object's T component; none when the object is missing or has none.
    template <typename T>
    static T* MyGetComponent(const engine::GameObject* g)
    {
        return g ? g->GetComponent<T>() : nullptr;
    }
};

} // namespace Game
