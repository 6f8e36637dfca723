#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeOf.h"
#include "engine/core/WiredCall.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

// A clickable element: a tap (press and release on it) runs the calls wired in data, then the listeners
// added in code. Nothing happens while it is not interactable, disabled, or under a group that is not
// interactable.
class Button final : public Component, public IPointerClickHandler {
public:
    static void Declare(Declaration<Button>& d);

    Event<>& OnClick() { return onClickListeners; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable here and allowed by every canvas group above.
    bool IsInteractable() const;

    // Does exactly what a tap does.
    void Click();
    void OnPointerClick(PointerEventData& eventData) override;

private:
    WiredCall onClick;
    Event<> onClickListeners;
    bool interactable = true;
};

} // namespace engine::ui
