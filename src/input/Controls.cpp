#include "src/input/Controls.h"

#include "engine/input/VirtualInput.h"
#include "src/input/ControlsPanelManager.h"

namespace Game::GlobalComponent {

float Controls::GetAxis(const std::string& name) { return engine::VirtualInput::GetAxis(name); }

bool Controls::GetButton(const std::string& name) { return engine::VirtualInput::GetButton(name); }

bool Controls::GetButtonDown(const std::string& name) { return engine::VirtualInput::GetButtonDown(name); }

bool Controls::GetButtonUp(const std::string& name) { return engine::VirtualInput::GetButtonUp(name); }

// --- Control panels ---

void Controls::SetControlsByType(ControlsType type) { ControlsPanelManager::Instance().SwitchPanel(type); }

void Controls::SetControlsSubPanel(ControlsType type, int subPanelIndex)
{
    ControlsPanelManager::Instance().SwitchSubPanel(type, subPanelIndex);
}

} // namespace Game::GlobalComponent
