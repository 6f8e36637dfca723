/*
 * Exposes a graphic's colour and raycast flag as declared fields, hands out pointers to the colour
 * channels, and marks the shared graphic list as changed on enable and disable.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Declare(Declaration<Graphic>& d)
{
    d.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

float* Graphic::AnimatedFloat(const std::string& property)
{
    // The pointer leads into `color` itself, so writing through it recolours the graphic.
    if (property == "color.r")
        return &color.r;
    if (property == "color.g")
        return &color.g;
    if (property == "color.b")
        return &color.b;
    if (property == "color.a")
        return &color.a;
    return nullptr;
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::OnEnable() { GraphicList::Changed(); }

void Graphic::OnDisable() { GraphicList::Changed(); }

} // namespace engine::ui
