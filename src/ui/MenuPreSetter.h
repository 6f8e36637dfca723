#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

class MenuPanelManager;

// Readies the menu as its scene starts, before its panels open: time runs again, and a menu left for the
// level list opens on it.
class MenuPreSetter final : public engine::Component {
public:
    engine::Ref<Game::UI::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::Animator> LevelsPanel;

    void Awake() override;

    static void Declare(engine::Declaration<MenuPreSetter>& d);
};

} // namespace Game::UI
