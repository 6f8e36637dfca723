/*
 * Declares the panel's scheme field and caches the animator lookup.
 */
#include "src/input/ControlPanel.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game::GlobalComponent {

void ControlPanel::Declare(engine::Declaration<ControlPanel>& d) { d.Field("ControlsType", &ControlPanel::ControlsType); }

engine::Animator* ControlPanel::GetPanelAnimator()
{
    // A failed lookup is not remembered, so an animator added later is still found on the next
    // call.
    if (!panelAnimator)
        panelAnimator = GetComponent<engine::Animator>();
    return panelAnimator.Get();
}

ENGINE_REGISTER_TYPE(ControlPanel);

} // namespace Game::GlobalComponent
