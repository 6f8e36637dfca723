#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "src/core/ControlsType.h"

namespace engine {
class Animator;
}

namespace Game::GlobalComponent {

// The root of one control panel: the on-screen controls of one control scheme. Subclasses switch their own
// widgets on when the panel opens and off when it closes; the panel's object itself is shown and hidden by the
// menu panel manager through the panel's animator.
class ControlPanel : public engine::Component {
public:
    static void Declare(engine::Declaration<ControlPanel>& d);

    Game::GlobalComponent::ControlsType ControlsType = Game::GlobalComponent::ControlsType::None;

    Game::GlobalComponent::ControlsType GetPanelType() const { return ControlsType; }
    // The animator on the panel's object, taken on first use; null when it has none.
    engine::Animator* GetPanelAnimator();

    virtual void OnOpen() {}
    virtual void OnClose() {}

private:
    engine::Ref<engine::Animator> panelAnimator;
};

} // namespace Game::GlobalComponent
