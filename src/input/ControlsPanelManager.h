#pragma once

#include "engine/core/GameObject.h"
#include "src/input/ControlPanel.h"

#include <map>

namespace Game::UI {
class MenuPanelManager;
}

namespace Game::GlobalComponent {

// Owns the control panels of the game canvas and shows one of them at a time, through the menu panel manager
// on the same object. Panels are found once among the object's children (inactive ones included); one
// scheme has at most one panel.
class ControlsPanelManager final : public engine::Component {
public:
    static constexpr const char* ObjectPath = "UI/Canvas/Game/Controls";

    // The registered manager, else the one on the object at ObjectPath; throws NotInitializedException when
    // there is none.
    static ControlsPanelManager& Instance();
    // The same manager, or none (a scene without on-screen controls).
    static ControlsPanelManager* Find();

    void Awake() override;

    // Throws std::out_of_range for a scheme without a panel, std::logic_error (with the open panel left open)
    // when the panel has no animator or there is no menu panel manager; switching to the open panel or to a
    // destroyed one does nothing.
    void SwitchPanel(ControlsType type);
    // Switches to the panel, then, when it holds sub-panels, shows sub-panel `subPanelIndex`.
    void SwitchSubPanel(ControlsType type, int subPanelIndex);
    // Finds the panels again and returns the transform of the one for `type` (throws like SwitchPanel).
    engine::Transform& GetControlPanel(ControlsType type);
    // The first control panel reached through the first-open panels of `manager` and the managers below it.
    // Throws std::invalid_argument when the chain ends without one.
    static ControlPanel& GetControlPanel(UI::MenuPanelManager* manager);
    // Throws std::invalid_argument when two panels serve the same scheme.
    void SetUpPanels();

    ControlPanel* ActivePanel() const { return activePanel.Get(); }

private:
    // The panel of `type`, null when it was destroyed; throws std::out_of_range for a scheme without one.
    ControlPanel* PanelOf(ControlsType type) const;

    static inline engine::Ref<ControlsPanelManager> instance;
    engine::Ref<ControlPanel> activePanel;
    std::map<ControlsType, engine::Ref<ControlPanel>> panels;
    engine::Ref<UI::MenuPanelManager> panelManager;
};

} // namespace Game::GlobalComponent
