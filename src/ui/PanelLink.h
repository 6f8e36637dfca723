#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

class MenuPanelManager;

// What a button does to one panel of a canvas: wired in data as "Open" or "Switch", the panel named here.
class PanelLink final : public engine::Component {
public:
    engine::Ref<MenuPanelManager> Manager;
    engine::Ref<engine::Animator> Panel;

    void Open();
    void Switch();

    static void Declare(engine::Declaration<PanelLink>& d);
};

} // namespace Game::UI
