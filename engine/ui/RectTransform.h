#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>

namespace engine::ui {

class Canvas;

// The layout box of an interface element, beside its object's Transform. Anchors are fractions of the parent
// rectangle; equal anchors pin a point, apart they stretch with the parent. The pivot (a fraction of the own
// rectangle) is the point placed `anchoredPosition` away from the anchor reference point and the centre of
// rotation and scale.
//
// The Transform stays the one place where the element is: its local position is the pivot's offset from the
// parent's pivot. Layout writes it from the anchored position; when code moves the Transform directly
// (dragging an element to a screen point), the anchored position follows from the new local position.
class RectTransform final : public Component {
public:
    static void Declare(Declaration<RectTransform>& d);

    const Vector2& AnchorMin() const { return anchorMin; }
    void SetAnchorMin(const Vector2& value);
    const Vector2& AnchorMax() const { return anchorMax; }
    void SetAnchorMax(const Vector2& value);
    const Vector2& Pivot() const { return pivot; }
    void SetPivot(const Vector2& value);
    // Size beyond the span of the anchors (the plain size when the anchors meet).
    const Vector2& SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);

    // The own rectangle in local units (canvas units unless scaled), relative to the pivot.
    Rect GetRect() const;
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> ScreenCorners() const;
    // The smallest pixel rectangle holding the corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // A screen pixel in the element's local units (relative to the pivot).
    Vector2 ScreenToLocalPoint(const Vector2& screenPoint) const;

    // The root canvas above (or on) this element; null outside any canvas.
    Canvas* GetCanvas() const;
    // Brings this element and the ones above it up to date: local positions from anchored positions.
    void UpdateLayout() const;

private:
    RectTransform* ParentRect() const;
    Rect ParentLocalRect() const;
    Vector2 AnchorReference() const;
    void SyncSelf() const;
    void WriteLocalPosition() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    mutable Vector2 anchoredPosition;
    // The local position layout last wrote; a different one means the Transform was moved by hand.
    mutable Vector2 written;
    mutable bool hasWritten = false;
};

} // namespace engine::ui
