/*
 * Computes element rectangles from anchors and keeps the anchored position and the Transform's
 * local position in step. The setters first run UpdateLayout, which settles the nearest ancestor
 * with a RectTransform and then runs SyncSelf on this element. SyncSelf takes in a move made
 * directly on the Transform before WriteLocalPosition stores the result again. An object with a
 * root canvas is the exception: the canvas places it, and its rectangle comes from the canvas
 * size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
Canvas* RootCanvasOn(const GameObject& object)
{
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}
} // namespace

void RectTransform::Declare(Declaration<RectTransform>& d)
{
    d.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void RectTransform::SetAnchorMin(const Vector2& value)
{
    // Settles first, because a direct move of the Transform must be measured against the old
    // anchors; with the new ones the same local position would give another anchored position. The
    // anchorMax and pivot setters need this for the same reason.
    UpdateLayout();
    anchorMin = value;
    WriteLocalPosition();
}

void RectTransform::SetAnchorMax(const Vector2& value)
{
    UpdateLayout();
    anchorMax = value;
    WriteLocalPosition();
}

void RectTransform::SetPivot(const Vector2& value)
{
    UpdateLayout();
    pivot = value;
    WriteLocalPosition();
}

void RectTransform::SetSizeDelta(const Vector2& value)
{
    UpdateLayout();
    sizeDelta = value;
    WriteLocalPosition();
}

Vector2 RectTransform::AnchoredPosition() const
{
    UpdateLayout();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& value)
{
    UpdateLayout();
    anchoredPosition = value;
    WriteLocalPosition();
}

Rect RectTransform::GetRect() const
{
    if (const Canvas* canvas = RootCanvasOn(gameObject())) {
        const Vector2 size = canvas->Size();
        return Rect(size * -0.5f, size);
    }
    const Rect parent = ParentLocalRect();
    // Anchors 0 and 1 across a parent 400 wide with a sizeDelta of -20 give a width of 380; a
    // pivot of 0.5 then puts the left edge at -190.
    const Vector2 size = Vector2::Scale(anchorMax - anchorMin, parent.Size()) + sizeDelta;
    return Rect(-Vector2::Scale(pivot, size), size);
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const
{
    UpdateLayout();
    const Rect r = GetRect();
    const Vector2 local[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i)
        out[i] = Vector2(transform().TransformPoint(Vector3(local[i].x, local[i].y, 0.0f)));
    return out;
}

Rect RectTransform::ScreenRect() const
{
    const auto corners = ScreenCorners();
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    // Looks at each corner, since in a rotated element corner 0 need not be the lowest.
    for (const Vector2& c : corners) {
        low = Vector2::Min(low, c);
        high = Vector2::Max(high, c);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const
{
    // Tested in local units, so a rotated element is hit by its real shape and not by its
    // ScreenRect box.
    return GetRect().Contains(ScreenToLocalPoint(screenPoint));
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screenPoint) const
{
    UpdateLayout();
    return Vector2(transform().InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f)));
}

Canvas* RectTransform::GetCanvas() const
{
    Canvas* found = nullptr;
    // Goes on to the top without stopping at a match, so the outermost canvas replaces a nested
    // one.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>())
            found = canvas;
    return found;
}

void RectTransform::UpdateLayout() const
{
    // The nearest laid-out ancestor first (it does the same above itself): from the root down, allocating
    // nothing, as the UI does this for every element every frame.
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (const RectTransform* rect = t->gameObject().GetComponent<RectTransform>()) {
            rect->UpdateLayout();
            break;
        }
    SyncSelf();
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = transform().Parent();
    // Looks at the direct parent alone: below a plain object the element is placed against the
    // screen, even with a RectTransform higher up.
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const
{
    if (const RectTransform* parent = ParentRect())
        return parent->GetRect();
    // Outside any laid-out parent the element is placed against the screen in pixels.
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

Vector2 RectTransform::AnchorReference() const
{
    const Rect parent = ParentLocalRect();
    // With a parent from -200 to 200 and anchors 0.25 and 0.75, low is -100 and high 100; a pivot
    // of 0.5 gives 0, a pivot of 1 gives 100.
    const Vector2 low = parent.Min() + Vector2::Scale(anchorMin, parent.Size());
    const Vector2 high = parent.Min() + Vector2::Scale(anchorMax, parent.Size());
    return low + Vector2::Scale(high - low, pivot);
}

void RectTransform::SyncSelf() const
{
    if (const Canvas* canvas = RootCanvasOn(gameObject())) {
        canvas->PlaceOnScreen();
        return;
    }
    const Vector2 local(transform().LocalPosition());
    // Before the first write the local position says nothing, so the anchored position stands.
    // Later a mismatch means a direct move: local 30 with reference 10 becomes anchored 20. A
    // resized parent leaves local equal to `written`, so the element follows its anchors.
    if (hasWritten && !(local == written))
        anchoredPosition = local - AnchorReference();
    WriteLocalPosition();
}

void RectTransform::WriteLocalPosition() const
{
    if (RootCanvasOn(gameObject()))
        return;
    const Vector2 target = AnchorReference() + anchoredPosition;
    const Vector3& local = transform().LocalPosition();
    // Touches the Transform on a difference only, and keeps z, which layout does not govern.
    if (!(Vector2(local) == target))
        transform().SetLocalPosition(Vector3(target.x, target.y, local.z));
    written = target;
    hasWritten = true;
}

ENGINE_REGISTER_TYPE(RectTransform);

} // namespace engine::ui
