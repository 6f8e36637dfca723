#pragma once

#include "engine/core/GameObject.h"
#include "src/input/ControlPanel.h"

#include <vector>

namespace Game::GlobalComponent {

// A panel made of alternative sub-panels (walking and flying on foot); one of them is shown at a time.
class SubPanelsController final : public ControlPanel {
public:
    static void Declare(engine::Declaration<SubPanelsController>& d);

    std::vector<engine::Ref<engine::GameObject>> ControlPanels;

    // Shows sub-panel `index` instead of the current one; an index out of range or the current one does nothing.
    void OnOpen(int index);
    // Opening the controller itself, by scheme or not, leaves its sub-panels as they are.
    void OnOpen(Game::GlobalComponent::ControlsType) {}
    using ControlPanel::OnOpen;
    int CurrentPanelIndex() const { return currentPanelIndex; }

private:
    static void SetShown(engine::GameObject* panel, bool shown);

    int currentPanelIndex = 0;
};

} // namespace Game::GlobalComponent
