/*
 * Walks the collected graphics from the top down and keeps those that accept raycasts, are not
 * clipped at the point and whose rectangle contains it; Raycast returns the object of the first.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(const Vector2& screenPoint)
{
    const std::vector<GraphicList::Entry>& entries = GraphicList::Collect();
    std::vector<RaycastResult> hits;
    // Entries are in drawing order, bottom first, so going backwards puts the topmost hit at the
    // front, where Raycast takes it.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        if (!it->blocksRaycasts || !graphic.RaycastTarget())
            continue;
        // What a mask cuts away is not there for the pointer.
        if (it->mask && !it->mask->ScreenClip().Contains(screenPoint))
            continue;
        const RectTransform* rect = graphic.GetRectTransform();
        if (rect && rect->ContainsScreenPoint(screenPoint))
            hits.push_back({&graphic.gameObject(), &graphic, it->canvas->SortingOrder()});
    }
    return hits;
}

GameObject* GraphicRaycaster::Raycast(const Vector2& screenPoint)
{
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

} // namespace engine::ui
