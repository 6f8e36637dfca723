/*
 * Places active children that have a RectTransform into cells row by row, then sets its own height
 * to fit the rows used.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void GridLayoutGroup::Declare(Declaration<GridLayoutGroup>& d)
{
    d.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::Layout()
{
    const Transform& self = transform();
    // At least one column, as the count is a divisor below.
    const int columns = std::max(1, constraintCount);
    int placed = 0;
    for (int i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = self.GetChild(i)->gameObject();
        RectTransform* rect = child.ActiveSelf() ? child.GetComponent<RectTransform>() : nullptr;
        if (!rect)
            continue;
        const int column = placed % columns;
        const int row = placed / columns;
        rect->SetSizeDelta(cellSize);
        // With 3 columns, cells of 100 and spacing of 10, the fifth child (`placed` is 4) lands in
        // column 1, row 1, at (110, -110).
        rect->SetAnchoredPosition({column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)});
        ++placed;
    }
    if (RectTransform* own = GetComponent<RectTransform>()) {
        // Rounds up: 7 children in 3 columns need 3 rows, 320 high with those sizes.
        const int rows = (placed + columns - 1) / columns;
        const float height = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
        own->SetSizeDelta({own->SizeDelta().x, height});
    }
}

ENGINE_REGISTER_TYPE(GridLayoutGroup);

} // namespace engine::ui
