#pragma once

#include "src/core/PerRun.h"

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game {
class DateTime;
}

namespace Game::UI {

class AchievementPanel;
class MenuPanelManager;

// The in-game screen; its object is the root of the HUD and of the on-screen controls. It pauses and resumes
// the game, leaves for the main menu after asking, and shows the end of a level (won with stars, or lost).
class UIGame : public engine::Component {
public:
    // How long the exit to the menu waits after announcing itself, so that what saves on it has done so.
    static constexpr float ExitDelay = 0.5f;

    // The registered screen; none before the scene registers it.
    static UIGame* Instance() { return instance.Get(); }

    // Raised when the player leaves the level for the main menu.
    static inline engine::Event<> OnExitInMenu;
    // Raised when a panel that stops the game opens, before the game pauses; its handlers save what the
    // player has.
    static inline engine::Event<> OnPausePanelOpen;

    // Development builds: a screenshot, and a stop in the attached debugger.
    engine::KeyCode ScreenshotKey = engine::KeyCode::Keypad0;
    engine::KeyCode PauseKey = engine::KeyCode::KeypadPeriod;
    bool HDScreenshots = false;

    engine::Ref<MenuPanelManager> PanelManager;
    engine::Ref<AchievementPanel> achievementPanel;
    engine::Ref<engine::Animator> PausePanel;
    engine::Ref<engine::Animator> LoosePanel;
    engine::Ref<engine::Animator> WinPanel;
    engine::Ref<engine::ui::Text> Timer;
    engine::Ref<engine::ui::Text> Score;
    engine::Ref<engine::ui::Slider> ProgeressBar;
    engine::Ref<engine::ui::Slider> HpBar;
    // Shown by the adverts while one is on its way.
    engine::Ref<engine::GameObject> WaitingPanel;

    // Raises OnPausePanelOpen, then pauses the game.
    static void Pause();
    // Closes the achievement toast, then resumes the game.
    static void Resume();

    // Asks "Exit game" / "Are you sure?"; on yes raises OnExitInMenu and goes to the menu.
    void ExitInMenu();
    void Win() { Complete(true, 2); }
    void Loose() { Complete(false, 0); }
    // The level's end, once per scene: the game stops and the win or lose panel opens; a win stores the
    // level's stars (never fewer than before) and opens the next level.
    void Complete(bool won, int starsCount);
    static bool IsCompleted() { return completed.Get(); }

    void SetProgress(float value);
    void SetHP(float value);
    // The timer shows minutes, seconds and tenths ("mm:ss.f").
    void SetTime(const DateTime& time);
    void SetScore(int score);

    void Awake() override;
    void Update() override;

    static void Declare(engine::Declaration<UIGame>& d);

private:
    engine::Routine GoToMenu();

    static inline engine::Ref<UIGame> instance;
    static inline PerRun<bool> completed{false};
};

} // namespace Game::UI
