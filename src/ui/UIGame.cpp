/*
 * Runs the in-game screen: it passes pausing and resuming on to GameplayUtils, writes values into
 * the HUD and handles the end of a level. Pause and Resume are static and work without a screen,
 * while the rest acts on the screen's own references, many of which may be empty. Complete stops
 * the game, opens the end panel and, after a win, updates the stored levels; the shared completed
 * flag lets it run once until the next Awake clears it.
 */
#include "src/ui/UIGame.h"

#include "src/core/Constants.h"
#include "src/core/DateTime.h"
#include "src/core/DevelopmentTools.h"
#include "src/core/GameplayUtils.h"
#include "src/core/MApplication.h"
#include "src/ui/AchievementPanel.h"
#include "src/ui/MenuPanelManager.h"
#include "src/ui/UniversalYesNoPanel.h"
#include "src/ui/levels/LevelsProfile.h"
#include "src/ui/levels/WinnerStarsController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeOf.h"
#include "engine/input/Input.h"
#include "engine/platform/Process.h"

#include <fmt/format.h>

namespace Game::UI {

namespace {

void PlaySoundOf(const engine::Animator& panel)
{
    if (auto* sound = panel.gameObject().GetComponent<engine::AudioSource>())
        sound->Play();
}

} // namespace

void UIGame::Awake()
{
    // A scene entered from a paused one starts running.
    Resume();
    // The flag is static and would otherwise carry the last level's end into this scene.
    completed.Get() = false;
    instance = this;
}

void UIGame::Pause()
{
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::Resume()
{
    // The toast belongs to the registered screen; without one, the game still resumes.
    if (UIGame* screen = Instance(); screen && screen->achievementPanel)
        screen->achievementPanel->Resume();
    GameplayUtils::ResumeGame();
}

void UIGame::ExitInMenu()
{
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog)
        return;
    dialog->DisplayOffer("Exit game", "Are you sure?", engine::Delegate<>::Bound(*this, [this] {
        // Raised before the wait begins, so its handlers have the whole of ExitDelay to work in.
        OnExitInMenu.Invoke();
        StartRoutine(GoToMenu());
    }));
}

// Waits on real time, so the wait ends while the game stands paused; the frames keep coming meanwhile.
engine::Routine UIGame::GoToMenu()
{
    co_await engine::WaitForSecondsRealtime(ExitDelay);
    engine::SceneManager::LoadScene(std::string{engine::EnumName(Constants::Scenes::Menu)});
}

void UIGame::Complete(bool won, int starsCount)
{
    // The first result stands: a loss reported after a win, or a second win, changes nothing.
    if (completed.Get())
        return;
    completed.Get() = true;
    GameplayUtils::PauseGame();
    const engine::Ref<engine::Animator>& panel = won ? WinPanel : LoosePanel;
    if (PanelManager && panel)
        PanelManager->OpenPanel(*panel);
    // The panel's own sound plays even when there is no manager to open the panel.
    if (panel)
        PlaySoundOf(*panel);
    if (!won)
        return;
    if (WinPanel)
        if (auto* stars = WinPanel->gameObject().GetComponent<WinnerStarsController>())
            stars->SetStarts(starsCount);

    const int level = MApplication::CurrentLevel();
    LevelInfo info = LevelsProfile::GetLevelInfo(level);
    // Only a better result is written. A win with 2 stars raises a stored 1 to 2 but leaves a
    // stored 3 alone.
    if (info.StarsCount < starsCount) {
        info.StarsCount = starsCount;
        LevelsProfile::SetLevelInfo(level, info);
    }
    // A next level that is already open is not written again, since that would reset its stars to
    // 0 when this level is replayed.
    if (!LevelsProfile::GetLevelInfo(level + 1).IsAvailable)
        LevelsProfile::SetLevelInfo(level + 1, LevelInfo{0, true});
}

void UIGame::SetProgress(float value)
{
    if (ProgeressBar)
        ProgeressBar->SetValue(value);
}

void UIGame::SetHP(float value)
{
    if (HpBar)
        HpBar->SetValue(value);
}

void UIGame::SetTime(const DateTime& time)
{
    // Milliseconds are cut to tenths, not rounded: 1 minute, 5 seconds and 987 milliseconds shows
    // as "01:05.9".
    if (Timer)
        Timer->SetText(fmt::format("{:02}:{:02}.{}", time.Minute(), time.Second(), time.Millisecond() / 100));
}

void UIGame::SetScore(int score)
{
    if (Score)
        Score->SetText(std::to_string(score));
}

void UIGame::Update()
{
    // Without the development tools the keys below are never read.
    if constexpr (!DevelopmentToolsBuilt)
        return;
    if (engine::Input::GetKeyDown(ScreenshotKey))
        GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
    if (engine::Input::GetKeyDown(PauseKey))
        engine::Process::BreakIntoDebugger();
}

void UIGame::Declare(engine::Declaration<UIGame>& d)
{
    d.Field("ScreenshotKey", &UIGame::ScreenshotKey)
        .Field("PauseKey", &UIGame::PauseKey)
        .Field("HDScreenshots", &UIGame::HDScreenshots)
        .Field("PanelManager", &UIGame::PanelManager)
        .Field("achievementPanel", &UIGame::achievementPanel)
        .Field("PausePanel", &UIGame::PausePanel)
        .Field("LoosePanel", &UIGame::LoosePanel)
        .Field("WinPanel", &UIGame::WinPanel)
        .Field("Timer", &UIGame::Timer)
        .Field("Score", &UIGame::Score)
        .Field("ProgeressBar", &UIGame::ProgeressBar)
        .Field("HpBar", &UIGame::HpBar)
        .Field("WaitingPanel", &UIGame::WaitingPanel)
        .Operation("Pause", &UIGame::Pause)
        .Operation("Resume", &UIGame::Resume)
        .Operation("ExitInMenu", &UIGame::ExitInMenu)
        .Operation("Win", &UIGame::Win)
        .Operation("Loose", &UIGame::Loose);
}

ENGINE_REGISTER_TYPE(UIGame);

} // namespace Game::UI
