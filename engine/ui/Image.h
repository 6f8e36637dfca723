#pragma once

#include "engine/core/EnumNames.h"

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiVertex.h"

#include <string>
#include <vector>

namespace engine::ui {

ENGINE_ENUM(ImageType, Simple = 0, Filled = 1);
// Horizontal origins: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
ENGINE_ENUM(FillMethod, Horizontal = 0, Vertical = 1, Radial360 = 4);

// A rectangle of colour, textured with a sprite when one is named. A filled image shows only `fillAmount`
// of itself, cut straight across or swept around its centre, as progress bars and reload indicators do.
class Image final : public Graphic {
public:
    static void Declare(Declaration<Image>& d);

    // The texture's name under assets/ without extension ("UI/Joystick" reads assets/UI/Joystick.png);
    // empty for a plain colour.
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string value) { sprite = std::move(value); }
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }

    // Triangles covering the visible part of `rect` (local units), tinted `tint`.
    void BuildMesh(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const;

private:
    void BuildLinearFill(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const;
    void BuildRadialFill(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const;

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
};

} // namespace engine::ui
