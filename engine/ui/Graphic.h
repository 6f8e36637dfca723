#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"

namespace engine::ui {

class RectTransform;

// Something drawn in a canvas over its object's RectTransform: an image or a text. Graphics draw in hierarchy
// order (later ones on top) and, when they are raycast targets, are what pointers hit.
class Graphic : public Component {
public:
    static void Declare(Declaration<Graphic>& d);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Null when the object has none (then the graphic is neither drawn nor hit).
    RectTransform* GetRectTransform() const;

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
