#include "src/ui/MenuPanelManager.h"

#include "src/core/BaseProfile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"

namespace Game::UI {

namespace {
const int OpenId = engine::Animator::StringToHash(MenuPanelManager::AnimKey);
}

void MenuPanelManager::Declare(engine::Declaration<MenuPanelManager>& d)
{
    d.Field("FirstOpen", &MenuPanelManager::FirstOpen);
}

void MenuPanelManager::Start()
{
    // A panel opened before the scene started stays open.
    if (FirstOpen && !_currentPanelAnimator)
        OpenPanel(*FirstOpen);
}

void MenuPanelManager::OpenPanel(engine::Animator& panel)
{
    if (_currentPanelAnimator.Get() == &panel)
        return;
    CloseCurrent();
    Show(panel);
}

void MenuPanelManager::SwitchPanel(engine::Animator& panel)
{
    const bool closing = _currentPanelAnimator.Get() == &panel;
    CloseCurrent();
    engine::Animator* next = closing ? FirstOpen.Get() : &panel;
    // Without a first panel nothing is open now, so the closed one can be opened again.
    _currentPanelAnimator = nullptr;
    if (next)
        Show(*next);
}

void MenuPanelManager::ReturnFrom(engine::Animator& panel)
{
    if (_currentPanelAnimator.Get() != &panel)
        return;
    CloseCurrent();
    _currentPanelAnimator = nullptr;
    if (FirstOpen)
        Show(*FirstOpen);
}

void MenuPanelManager::ResetSaves() { BaseProfile::ClearBaseProfileWithoutSystemSettings(); }

void MenuPanelManager::ExitApplication() { engine::Application::Quit(); }

void MenuPanelManager::CloseCurrent()
{
    engine::Animator* current = _currentPanelAnimator.Get();
    if (!current)
        return;
    SetOpen(*current, false);
    current->gameObject().SetActive(false);
}

// The opened panel's animation plays open, whichever way it was reached; the manager's own sound, when it has
// one switched on, marks the opening.
void MenuPanelManager::Show(engine::Animator& panel)
{
    panel.gameObject().SetActive(true);
    SetOpen(panel, true);
    _currentPanelAnimator = panel;
    if (engine::AudioSource* sound = GetComponent<engine::AudioSource>(); sound && sound->IsActiveAndEnabled())
        sound->Play();
}

void MenuPanelManager::SetOpen(engine::Animator& panel, bool open)
{
    if (panel.IsInitialized() && panel.HasController())
        panel.SetBool(OpenId, open);
}

ENGINE_REGISTER_TYPE(MenuPanelManager);

} // namespace Game::UI
