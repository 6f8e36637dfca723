#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

ENGINE_ENUM(CanvasScaleMode, ConstantPixelSize = 0, ScaleWithScreenSize = 1);

// The root of a screen-space overlay interface. Its rectangle is the whole screen in canvas units, so
// children laid out against a reference resolution keep their proportions on any screen. The canvas places
// its own transform so that world positions of the elements below it are screen pixels (origin bottom-left).
// Canvases draw in ascending `sortingOrder` (higher on top); a canvas below another canvas is part of it.
class Canvas final : public Component {
public:
    static void Declare(Declaration<Canvas>& d);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    CanvasScaleMode ScaleMode() const { return scaleMode; }
    void SetScaleMode(CanvasScaleMode value) { scaleMode = value; }
    // Used by ConstantPixelSize.
    void SetScaleFactor(float value) { scaleFactor = value; }
    const Vector2& ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const Vector2& value) { referenceResolution = value; }
    // 0 matches the reference width, 1 the height, in between blends them logarithmically.
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);

    // Pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;
    // True when no canvas sits above this one in the hierarchy.
    bool IsRootCanvas() const;
    // Puts the canvas object at the screen centre with the scale factor (done before every layout query).
    void PlaceOnScreen() const;

private:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;
};

} // namespace engine::ui
