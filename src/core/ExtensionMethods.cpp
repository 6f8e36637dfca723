#include "src/core/ExtensionMethods.h"

#include <cstdint>

namespace Game {

void ExtensionMethods::DestroyChildrens(engine::Transform& t)
{
    // Destruction waits for the end of the frame, so the children are detached first: the loop ends and `t`
    // reads as childless at once.
    while (t.ChildCount() > 0) {
        engine::Transform* child = t.GetChild(0);
        child->SetParent(nullptr);
        engine::Object::Destroy(&child->gameObject());
    }
}

bool ExtensionMethods::LayerInMask(int mask, int layer)
{
    return ((static_cast<std::uint32_t>(mask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

} // namespace Game
