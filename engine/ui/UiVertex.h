#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// One corner of a triangle that a graphic hands to the renderer: position in the graphic's local units,
// texture coordinate, colour.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

} // namespace engine::ui
