#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class RectTransform;

// A scroll view: the content (anchored and pivoted at the viewport's top left) moves inside the viewport, which
// masks it, when the pointer drags it or the mouse wheel turns over it, and never further than the content
// reaches beyond the viewport. A press that becomes a drag is no tap of what lies under it.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Declare(Declaration<ScrollRect>& d);

    RectTransform* Content() const { return content.Get(); }
    RectTransform* Viewport() const { return viewport.Get(); }
    void SetContent(RectTransform* value) { content = value; }
    void SetViewport(RectTransform* value) { viewport = value; }
    void SetHorizontal(bool value) { horizontal = value; }
    void SetVertical(bool value) { vertical = value; }
    // Canvas units a notch of the wheel moves.
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    // Moves the content by `delta` canvas units (y up), held within its range.
    void ScrollBy(const Vector2& delta);
    // The furthest the content can move: right (negative x) and up (positive y) from its rest.
    Vector2 ScrollRange() const;

    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData&) override {}
    // The wheel, while the mouse is over the viewport.
    void Update() override;

private:
    float PixelsPerUnit() const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f;
};

} // namespace engine::ui
