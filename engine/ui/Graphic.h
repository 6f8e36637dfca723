#pragma once

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"

#include <string>

namespace engine::ui {

class RectTransform;

// Something drawn in a canvas over its object's RectTransform: an image or a text. Graphics draw in hierarchy
// order (later ones on top) and, when they are raycast targets, are what pointers hit.
// Its colour is animatable: clips key "color.r", "color.g", "color.b" and "color.a" (the alpha), so a panel or
// a bar can fade and flash; an animator in unscaled time keeps them moving while the game is paused.
class Graphic : public Component, public AnimatedProperties {
public:
    static void Declare(Declaration<Graphic>& d);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Null when the object has none (then the graphic is neither drawn nor hit).
    RectTransform* GetRectTransform() const;

    float* AnimatedFloat(const std::string& property) override;

    // The canvases' list of graphics hears of it.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;

private:
    Color color = Color::White();
    bool raycastTarget = true;
};

} // namespace engine::ui
