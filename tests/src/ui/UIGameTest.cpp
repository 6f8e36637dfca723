// The in-game screen of the game's interface template: pause and resume by the pause button and the back key,
// the exit to the menu after its question, and the end of a level with its stars.
#include "src/ui/UIGame.h"

#include "tests/src/ui/MenuSceneTest.h"

#include "src/core/DateTime.h"
#include "src/core/MApplication.h"
#include "src/ui/MenuPanelManager.h"
#include "src/ui/UniversalYesNoPanel.h"
#include "src/ui/levels/LevelsProfile.h"
#include "src/ui/localization/LocalizationManager.h"

#include "engine/core/Resources.h"
#include "engine/ui/Text.h"

using namespace Game;
using namespace Game::UI;

namespace {

class UIGameTest : public testkit::ShippedContentTest {
protected:
    static constexpr const char* Dialog = "UI/Canvas/YesNoDialog/Content";

    UIGameTest()
    {
        engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Managers/Localization"));
        MakeScreen();
    }
    // The interface as the city holds it, in place of any made before.
    void MakeScreen()
    {
        if (engine::GameObject* before = engine::GameObject::Find("UI"))
            engine::Object::Destroy(before);
        Frame();
        engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/UI"))->SetName("UI");
        Frame();
        screen = UIGame::Instance();
    }
    ~UIGameTest() override
    {
        UIGame::OnPausePanelOpen.Clear();
        UIGame::OnExitInMenu.Clear();
    }

    static engine::Animator* OpenPanel() { return Find("UI/Canvas").GetComponent<MenuPanelManager>()->GetCurrentPanel(); }
    static engine::Animator* Panel(const std::string& path) { return Find(path).GetComponent<engine::Animator>(); }

    UIGame* screen = nullptr;
};

// The pause button opens the pause panel; its handlers (the saves) run while the game still runs, then time
// and game sounds stop; Resume goes back to the game's panel and time runs again.
TEST_F(UIGameTest, ThePauseButtonAnnouncesThePauseBeforeTimeStopsAndResumeGoesOn)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(OpenPanel(), Panel("UI/Canvas/Game"));
    std::vector<float> timeScaleSeen;
    UIGame::OnPausePanelOpen += [&timeScaleSeen] { timeScaleSeen.push_back(engine::Time::TimeScale()); };

    Click("UI/Canvas/Game/PauseButton");
    EXPECT_EQ(timeScaleSeen, std::vector<float>{1.0f}) << "announced once, before the time stops";
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(OpenPanel(), screen->PausePanel.Get());
    EXPECT_FALSE(Shown("UI/Canvas/Game"));

    const float paused = engine::Time::Now();
    Seconds(1.0f);
    EXPECT_EQ(engine::Time::Now(), paused) << "game time stands still";

    Click("UI/Canvas/Pause/ResumeButton");
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_EQ(OpenPanel(), Panel("UI/Canvas/Game"));
}

TEST_F(UIGameTest, TheBackKeyPausesAndThenResumes)
{
    PressBack();
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(OpenPanel(), screen->PausePanel.Get()) << "one press pauses and no more";
    PressBack();
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_EQ(OpenPanel(), Panel("UI/Canvas/Game"));
}

// "Exit game" asks; on Yes the exit is announced, and half a second of real time later (the game still
// paused) the menu is the scene. On No the pause panel stays.
TEST_F(UIGameTest, ExitGameAsksThenAnnouncesAndGoesToTheMenu)
{
    int announced = 0;
    UIGame::OnExitInMenu += [&announced] { ++announced; };
    Click("UI/Canvas/Game/PauseButton");
    Click("UI/Canvas/Pause/ExitButton");
    ASSERT_TRUE(Shown(Dialog));
    EXPECT_EQ(Find("UI/Canvas/YesNoDialog/Content/Box/Header/Text").GetComponent<engine::ui::Text>()->GetText(),
              Localization::LocalizationManager::Instance()->Translate("EXIT GAME"));
    Click("UI/Canvas/YesNoDialog/Content/Box/NoButton");
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(OpenPanel(), screen->PausePanel.Get());
    EXPECT_TRUE(GameplayUtils::OnPause()) << "the question left the pause as it found it";

    Click("UI/Canvas/Pause/ExitButton");
    Click("UI/Canvas/YesNoDialog/Content/Box/YesButton");
    EXPECT_EQ(announced, 1);
    Seconds(UIGame::ExitDelay - 2 * Step);
    EXPECT_NE(ActiveScene(), "Menu");
    Seconds(4 * Step);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_FALSE(GameplayUtils::OnPause()) << "the menu runs";
}

TEST_F(UIGameTest, ALevelEndsOnceASecondEndDoesNothing)
{
    screen->Loose();
    EXPECT_TRUE(UIGame::IsCompleted());
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(OpenPanel(), screen->LoosePanel.Get());
    screen->Win();
    EXPECT_EQ(OpenPanel(), screen->LoosePanel.Get()) << "a win after the loss opens nothing";
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(2).IsAvailable) << "nor stores anything";
}

// A new screen (a new scene) starts running and uncompleted.
TEST_F(UIGameTest, ANewScreenResumesTheGameAndStartsUncompleted)
{
    screen->Win();
    ASSERT_TRUE(UIGame::IsCompleted());
    MakeScreen();
    EXPECT_FALSE(UIGame::IsCompleted());
    EXPECT_FALSE(GameplayUtils::OnPause());
}

// A win never lowers the stars of its level and opens the next one with none, unless it is open already.
TEST_F(UIGameTest, AWinKeepsTheBestStarsAndOpensTheNextLevel)
{
    struct Case {
        int storedStars;
        int nextStars; // -1: the next level is not open yet
        int starsAfter;
        int nextStarsAfter;
    };
    for (const Case c : {Case{0, -1, 2, 0}, Case{3, -1, 3, 0}, Case{1, 2, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.storedStars << " stars stored, next " << c.nextStars);
        MakeScreen();
        MApplication::CurrentLevel(4);
        LevelsProfile::SetLevelInfo(4, LevelInfo{c.storedStars, true});
        LevelsProfile::SetLevelInfo(5, c.nextStars < 0 ? LevelInfo{} : LevelInfo{c.nextStars, true});
        screen->Win();
        EXPECT_EQ(OpenPanel(), screen->WinPanel.Get());
        EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount, c.starsAfter);
        EXPECT_TRUE(LevelsProfile::GetLevelInfo(5).IsAvailable);
        EXPECT_EQ(LevelsProfile::GetLevelInfo(5).StarsCount, c.nextStarsAfter);
        for (int star = 1; star <= 3; ++star)
            EXPECT_EQ(Shown("UI/Canvas/Win/Stars/Star" + std::to_string(star)), star <= 2) << star;
    }
}

TEST_F(UIGameTest, TheSettersFillWhatTheScreenHas)
{
    screen->Timer = engine::GameObject::Create("Timer")->AddComponent<engine::ui::Text>();
    screen->SetTime(DateTime(2024, 1, 1, 0, 1, 5, 370));
    EXPECT_EQ(screen->Timer->GetText(), "01:05.3");
    screen->Score = engine::GameObject::Create("Score")->AddComponent<engine::ui::Text>();
    screen->SetScore(1250);
    EXPECT_EQ(screen->Score->GetText(), "1250");
    // The template has no progress or health slider: setting them does nothing.
    screen->SetProgress(0.5f);
    screen->SetHP(0.5f);
}

} // namespace
