/*
 * Swaps two look controls around a press and holds a set of virtual buttons meanwhile. Pressing
 * disables the touch pad, enables the aim pad and hands it the same pointer event; release, focus
 * change and disabling undo this through ShowLookPad. The aim pad is switched only by its enabled
 * state, which also registers and removes its axes.
 */
#include "src/input/LookControlsSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/VirtualInput.h"
#include "src/input/JoyPad.h"
#include "src/input/TouchPad.h"

namespace Game::GlobalComponent {

void LookControlsSwitcher::Declare(engine::Declaration<LookControlsSwitcher>& d)
{
    d.Field("TouchPad", &LookControlsSwitcher::TouchPad)
        .Field("JoyPad", &LookControlsSwitcher::JoyPad)
        .Field("InputButtons", &LookControlsSwitcher::InputButtons);
}

void LookControlsSwitcher::Awake()
{
    if (!TouchPad)
        if (engine::Transform* parent = transform().Parent())
            TouchPad = parent->gameObject().GetComponentInChildren<Game::GlobalComponent::TouchPad>(true);
    if (!JoyPad)
        JoyPad = GetComponent<Game::GlobalComponent::JoyPad>();
    // Only the first missing pad is named, so with both absent the log mentions TouchPad alone.
    const char* missing = !TouchPad ? "TouchPad" : !JoyPad ? "JoyPad" : nullptr;
    if (missing) {
        engine::Log::Error("Can't find {}", missing);
        SetEnabled(false);
    }
}

void LookControlsSwitcher::Start()
{
    // Called from here as well as from the pad's own Start, so a pad that is still disabled gets
    // its reference point. A second call changes nothing once that point is set.
    if (JoyPad)
        JoyPad->FirstFrameSetUp();
}

void LookControlsSwitcher::OnEnable()
{
    if (JoyPad)
        JoyPad->ResetJoypadPosition();
}

void LookControlsSwitcher::OnDisable()
{
    // Awake disables this component when a pad is missing, so this can run without one.
    if (!TouchPad || !JoyPad)
        return;
    ShowLookPad();
    JoyPad->ResetJoyPad();
    SetButtons(false);
}

void LookControlsSwitcher::OnApplicationFocus(bool)
{
    ShowLookPad();
    JoyPad->ResetJoyPad();
    SetButtons(false);
}

void LookControlsSwitcher::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    TouchPad->SetEnabled(false);
    // Enabling comes before the forwarded press: it registers the axes and measures the screen,
    // both of which the pad's next Update relies on.
    JoyPad->SetEnabled(true);
    JoyPad->OnPointerDown(eventData);
    SetButtons(true);
}

void LookControlsSwitcher::OnPointerUp(engine::ui::PointerEventData& eventData)
{
    ShowLookPad();
    JoyPad->OnPointerUp(eventData);
    SetButtons(false);
}

void LookControlsSwitcher::ShowLookPad()
{
    JoyPad->SetEnabled(false);
    TouchPad->SetEnabled(true);
}

void LookControlsSwitcher::SetButtons(bool pressed) const
{
    // Releases are sent for every name even when no press came before, as on a focus change.
    for (const std::string& name : InputButtons) {
        if (pressed)
            engine::VirtualInput::SetButtonDown(name);
        else
            engine::VirtualInput::SetButtonUp(name);
    }
}

ENGINE_REGISTER_TYPE(LookControlsSwitcher);

} // namespace Game::GlobalComponent
