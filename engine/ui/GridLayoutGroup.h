#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Lays the active children of its element out in rows from the top left, `constraintCount` to a row, each
// `cellSize` large and `spacing` apart (children anchored and pivoted at their top left), and grows its
// element's height to hold every row, so a scroll view knows how far it reaches. Laid out after the frame's
// updates.
class GridLayoutGroup final : public Component {
public:
    static void Declare(Declaration<GridLayoutGroup>& d);

    void SetCellSize(const Vector2& value) { cellSize = value; }
    void SetSpacing(const Vector2& value) { spacing = value; }
    void SetConstraintCount(int value) { constraintCount = value; }

    // Lays the children out now.
    void Layout();
    void LateUpdate() override { Layout(); }

private:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    int constraintCount = 1;
};

} // namespace engine::ui
