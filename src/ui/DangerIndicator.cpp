/*
 * Switches the danger overlay's panel through static calls that do nothing without an instance or
 * when the state already fits.
 */
#include "src/ui/DangerIndicator.h"

#include "engine/core/TypeOf.h"

namespace Game::UI {

void DangerIndicator::Activate()
{
    if (DangerIndicator* overlay = Instance(); overlay && !overlay->active)
        overlay->Show(true);
}

void DangerIndicator::Deactivate()
{
    if (DangerIndicator* overlay = Instance(); overlay && overlay->active)
        overlay->Show(false);
}

void DangerIndicator::Show(bool shown)
{
    active = shown;
    if (engine::GameObject* panel = Panel.Get())
        panel->SetActive(shown);
}

void DangerIndicator::Awake()
{
    instance = this;
    // Show is called directly because Deactivate would skip it: active may already be false while
    // the scene has the panel switched on.
    Show(false);
}

void DangerIndicator::Declare(engine::Declaration<DangerIndicator>& d) { d.Field("Panel", &DangerIndicator::Panel); }

ENGINE_REGISTER_TYPE(Game::UI::DangerIndicator);

} // namespace Game::UI
