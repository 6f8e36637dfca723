/*
 * Keeps an on/off state and mirrors it in the graphic's enabled flag; a click that passes the
 * checks goes through SetIsOn, which updates both before the listeners hear of it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Toggle::Declare(Declaration<Toggle>& d)
{
    d.Field("isOn", &Toggle::isOn).Field("interactable", &Toggle::interactable).Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool value)
{
    // Stops a listener that sets the same value again from starting another round of events.
    if (value == isOn)
        return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    isOn = value;
    ShowGraphic();
}

bool Toggle::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::ShowGraphic()
{
    // Without a graphic the state still changes; there is just nothing to show.
    if (Graphic* check = graphic.Get())
        check->SetEnabled(isOn);
}

ENGINE_REGISTER_TYPE(Toggle);

} // namespace engine::ui
