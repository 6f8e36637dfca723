#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

// An on/off element: a tap flips it, its `graphic` (a check mark) shows while it is on, and its listeners hear
// every change. Nothing happens on a tap while it is not interactable, disabled, or under a group that is
// not interactable.
class Toggle final : public Component, public IPointerClickHandler {
public:
    static void Declare(Declaration<Toggle>& d);

    bool IsOn() const { return isOn; }
    // Tells the listeners when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Event<bool>& OnValueChanged() { return onValueChanged; }
    bool IsInteractable() const;

    void Awake() override { ShowGraphic(); }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowGraphic();

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;
    bool isOn = false;
    bool interactable = true;
};

} // namespace engine::ui
