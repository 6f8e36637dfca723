/*
 * Runs in Awake because MenuPanelManager reads FirstOpen in its Start; set later, the level list
 * would not be the first panel opened.
 */
#include "src/ui/MenuPreSetter.h"

#include "src/core/MApplication.h"
#include "src/ui/MenuPanelManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeOf.h"

namespace Game::UI {

void MenuPreSetter::Awake()
{
    engine::Time::SetTimeScale(1.0f);
    if (MApplication::MenuState() != Constants::MenuState::Levels)
        return;
    if (MenuPanelManager && LevelsPanel)
        MenuPanelManager->FirstOpen = LevelsPanel;
    // The request is used up, so the next visit to the menu opens its usual panel.
    MApplication::MenuState(Constants::MenuState::None);
}

void MenuPreSetter::Declare(engine::Declaration<MenuPreSetter>& d)
{
    d.Field("MenuPanelManager", &MenuPreSetter::MenuPanelManager).Field("LevelsPanel", &MenuPreSetter::LevelsPanel);
}

ENGINE_REGISTER_TYPE(MenuPreSetter);

} // namespace Game::UI
