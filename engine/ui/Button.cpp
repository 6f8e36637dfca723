/*
 * A left click and a call from code both go through Click, so its one check of the active state
 * and the canvas groups guards them alike.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Button::Declare(Declaration<Button>& d)
{
    d.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

// Walks the parents on every call, so nothing is cached.
bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::Click()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
    onClickListeners.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left)
        Click();
}

ENGINE_REGISTER_TYPE(Button);

} // namespace engine::ui
