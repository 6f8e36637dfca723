/*
 * Maps each controls type to its panel and moves the open state from one panel to another. Awake
 * builds the map and opens the panel that the menu manager's first-open chain leads to. A later
 * switch looks up the target, checks that it can be shown, closes the old panel, opens the new one
 * and records it as active. The map's references can outlive their panels, so a lookup may give
 * null as well as throw.
 */
#include "src/input/ControlsPanelManager.h"

#include "engine/core/Log.h"
#include "src/core/GameManager.h"
#include "src/core/NotInitializedException.h"
#include "src/input/SubPanel.h"
#include "src/input/SubPanelsController.h"
#include "src/ui/MenuPanelManager.h"

#include <stdexcept>
#include <string>

namespace Game::GlobalComponent {

namespace {
std::string TypeText(ControlsType type) { return std::to_string(static_cast<int>(type)); }
} // namespace

ControlsPanelManager* ControlsPanelManager::Find()
{
    // The scene is searched only while no manager is registered, and a hit is kept. A manager
    // found this way before its Awake has an empty map, so SwitchPanel would throw.
    if (!instance)
        if (engine::GameObject* object = engine::GameObject::Find(ObjectPath))
            instance = object->GetComponent<ControlsPanelManager>();
    return instance.Get();
}

ControlsPanelManager& ControlsPanelManager::Instance()
{
    if (!Find())
        throw NotInitializedException("ControlsPanelManager");
    return *instance;
}

void ControlsPanelManager::Awake()
{
    instance = this;
    SetUpPanels();
    // Relies on a MenuPanelManager on this object; with none the walk has no start and throws.
    ControlPanel& first = GetControlPanel(GetComponent<UI::MenuPanelManager>());
    activePanel = first;
    // Only the widgets are opened here; unlike SwitchPanel, this does not ask the menu panel
    // manager to show the panel.
    first.OnOpen();
}

void ControlsPanelManager::SetUpPanels()
{
    panels.clear();
    for (ControlPanel* panel : gameObject().GetComponentsInChildren<ControlPanel>(true)) {
        // Sub-panels turn up in the same search. Skipping them keeps them from claiming a type or
        // clashing with the panel that serves it.
        if (dynamic_cast<SubPanel*>(panel))
            continue;
        // On a duplicate, emplace keeps the first panel, which is how the message can name both.
        if (!panels.emplace(panel->GetPanelType(), panel).second)
            throw std::invalid_argument("Two control panels serve the controls type " + TypeText(panel->GetPanelType()) +
                                        ": \"" + panels[panel->GetPanelType()]->gameObject().Name() + "\" and \"" +
                                        panel->gameObject().Name() + "\"");
    }
}

ControlPanel* ControlsPanelManager::PanelOf(ControlsType type) const
{
    auto it = panels.find(type);
    if (it == panels.end())
        throw std::out_of_range("There is no control panel for the controls type " + TypeText(type));
    return it->second.Get();
}

void ControlsPanelManager::SwitchPanel(ControlsType type)
{
    ControlPanel* next = PanelOf(type);
    // A panel destroyed since the set-up is not switched to.
    if (!next || activePanel.Get() == next)
        return;
    // Checked before anything closes, so a switch that cannot happen leaves the open panel as it was.
    if (!panelManager)
        panelManager = GetComponent<UI::MenuPanelManager>();
    engine::Animator* animator = next->GetPanelAnimator();
    if (!panelManager || !animator)
        throw std::logic_error("The control panel \"" + next->gameObject().Name() +
                               "\" cannot be shown: it needs an Animator and a MenuPanelManager beside the manager");
    // Empty when the open panel has been destroyed; the switch then goes ahead without a close.
    if (activePanel)
        activePanel->OnClose();
    panelManager->OpenPanel(*animator);
    next->OnOpen();
    // Set last, so ActivePanel() still gives the old panel while the new one is opening.
    activePanel = next;
}

void ControlsPanelManager::SwitchSubPanel(ControlsType type, int subPanelIndex)
{
    SwitchPanel(type);
    // Runs even when SwitchPanel returned early, so the sub-panel can change within a panel that
    // is already open.
    if (auto* controller = dynamic_cast<SubPanelsController*>(activePanel.Get()))
        controller->OnOpen(subPanelIndex);
}

engine::Transform& ControlsPanelManager::GetControlPanel(ControlsType type)
{
    SetUpPanels();
    // Just rebuilt, so every panel in the map exists.
    return PanelOf(type)->transform();
}

ControlPanel& ControlsPanelManager::GetControlPanel(UI::MenuPanelManager* manager)
{
    const engine::GameObject* last = manager ? &manager->gameObject() : nullptr;
    // Goes down one level per turn. If the first-open object has no ControlPanel but has a
    // manager, that manager's own first-open object is tried next; the first panel met ends the
    // walk.
    while (manager) {
        engine::Animator* first = manager->FirstOpen.Get();
        if (!first)
            break;
        // Remembered so that the warning can name the object where the chain stopped.
        last = &first->gameObject();
        if (ControlPanel* panel = first->GetComponent<ControlPanel>())
            return *panel;
        manager = first->GetComponent<UI::MenuPanelManager>();
    }
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Warning("Check \"{}\" for a ControlPanel or MenuPanelManager component",
                             last ? last->Name() : std::string("(none)"));
    throw std::invalid_argument("Can't find ControlPanel component or MenuPanelManager");
}

ENGINE_REGISTER_TYPE(ControlsPanelManager);

} // namespace Game::GlobalComponent
