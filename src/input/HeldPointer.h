#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"

namespace Game::GlobalComponent {

// The pointer (finger or mouse) that holds a pad, followed from press to release through the event system.
class HeldPointer {
public:
    void Hold(const engine::ui::PointerEventData& eventData);
    void Clear() { held = false; }
    bool Held() const { return held; }
    // The pointer's position now; false when nothing is held or the event system no longer tracks it.
    bool Position(engine::Vector3& out) const;

private:
    int pointerId = engine::ui::PointerEventData::MousePointerId;
    bool held = false;
};

} // namespace Game::GlobalComponent
