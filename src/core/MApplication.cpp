/*
 * Keeps the screen awake and holds the menu's shared values behind static accessors, each of which
 * goes through instance().
 */
#include "src/core/MApplication.h"

#include "engine/platform/Screen.h"

namespace Game {

MApplication::MApplication() { engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep); }

MApplication& MApplication::instance()
{
    static MApplication application;
    return application;
}

// Get() hands out a reference after any reset for a new run, so the setters can assign through it.
int MApplication::CurrentLevel() { return instance().currentLevel.Get(); }
void MApplication::CurrentLevel(int level) { instance().currentLevel.Get() = level; }
Constants::MenuState MApplication::MenuState() { return instance().menuState.Get(); }
void MApplication::MenuState(Constants::MenuState state) { instance().menuState.Get() = state; }

} // namespace Game
