/*
 * Scrolls by changing the content's anchored position: drags and wheel turns both become a
 * canvas-unit delta for ScrollBy, which holds the result within ScrollRange. Drags come in through
 * OnDrag, while Update polls the wheel. Without a viewport the range is zero, so ScrollBy puts the
 * content back at rest on the enabled axes.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void ScrollRect::Declare(Declaration<ScrollRect>& d)
{
    d.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

Vector2 ScrollRect::ScrollRange() const
{
    const RectTransform* c = content.Get();
    const RectTransform* v = viewport.Get();
    if (!c || !v)
        return {};
    const Vector2 inner = c->GetRect().Size();
    const Vector2 outer = v->GetRect().Size();
    // Content 300 high in a viewport of 200 can move 100. Content that fits gives 0, as a negative
    // range would put the clamp's bounds in the wrong order.
    return {std::max(0.0f, inner.x - outer.x), std::max(0.0f, inner.y - outer.y)};
}

void ScrollRect::ScrollBy(const Vector2& delta)
{
    RectTransform* c = content.Get();
    if (!c)
        return;
    const Vector2 range = ScrollRange();
    Vector2 at = c->AnchoredPosition();
    // An axis that is switched off keeps its position, whatever the delta.
    if (horizontal)
        at.x = std::clamp(at.x + delta.x, -range.x, 0.0f);
    if (vertical)
        at.y = std::clamp(at.y + delta.y, 0.0f, range.y);
    c->SetAnchoredPosition(at);
}

float ScrollRect::PixelsPerUnit() const
{
    const RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // The lower bound keeps OnDrag from dividing by zero. At a factor of 2, a drag of 10 pixels
    // moves the content 5 units.
    return canvas ? std::max(canvas->ScaleFactor(), 1e-6f) : 1.0f;
}

void ScrollRect::OnDrag(PointerEventData& eventData) { ScrollBy(eventData.delta / PixelsPerUnit()); }

void ScrollRect::Update()
{
    const Vector2 wheel = Input::MouseScrollDelta();
    const RectTransform* v = viewport.Get();
    if ((wheel.x == 0.0f && wheel.y == 0.0f) || !v)
        return;
    const Vector3 mouse = Input::MousePosition();
    if (!v->ContainsScreenPoint(Vector2(mouse.x, mouse.y)))
        return;
    // The wheel turned forward (up) shows what lies above.
    ScrollBy(Vector2(wheel.x, -wheel.y) * scrollSensitivity);
}

ENGINE_REGISTER_TYPE(ScrollRect);

} // namespace engine::ui
