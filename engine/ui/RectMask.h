#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Rect.h"

namespace engine::ui {

// Clips what is drawn below its element to the element's rectangle on screen, and lets the pointer reach only
// what shows: a scroll view's viewport. Within two masks the nearer one clips.
class RectMask final : public Component {
public:
    static void Declare(Declaration<RectMask>&) {}

    // The element's rectangle in screen pixels; the whole plane without a rectangle transform.
    Rect ScreenClip() const;
};

} // namespace engine::ui
