#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

// Shows one panel of a canvas at a time. A panel is an object with an animator: opening sets the animator's
// bool "Open" and shows the object, closing clears it and hides the object. An animator that is not initialised
// or has no controller is left alone; its panel is only shown or hidden. Each switch plays the sound source on
// the manager's object, when it has an active one.
class MenuPanelManager final : public engine::Component {
public:
    static constexpr const char* AnimKey = "Open";

    static void Declare(engine::Declaration<MenuPanelManager>& d);

    // The panel shown first.
    engine::Ref<engine::Animator> FirstOpen;

    void Start() override;

    // Closes the open panel and opens `panel`; nothing when it is already the open one.
    void OpenPanel(engine::Animator& panel);
    // A toggle for buttons: the open panel closes back to FirstOpen, any other panel opens.
    void SwitchPanel(engine::Animator& panel);
    // When `panel` is the open one, FirstOpen opens in its place (a screen given up, such as a refused load).
    void ReturnFrom(engine::Animator& panel);
    engine::Animator* GetCurrentPanel() const { return _currentPanelAnimator.Get(); }
    // The progress reset of a new game; the settings and the language stay.
    void ResetSaves();
    // Ends the run after this frame.
    void ExitApplication();

private:
    void CloseCurrent();
    void Show(engine::Animator& panel);
    static void SetOpen(engine::Animator& panel, bool open);

    engine::Ref<engine::Animator> _currentPanelAnimator;
};

} // namespace Game::UI
