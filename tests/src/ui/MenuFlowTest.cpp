// The main menu of the shipped "Menu" scene: a new game after its question, the saved game, quitting after
// its question, the settings, the back key, and a scene that cannot load.
#include "tests/src/ui/MenuSceneTest.h"

#include "src/core/BaseProfile.h"
#include "src/core/Constants.h"
#include "src/core/MApplication.h"
#include "src/ui/AsyncSceneLoader.h"
#include "src/ui/LoadSceneController.h"
#include "src/ui/MenuPanelManager.h"
#include "src/ui/UniversalYesNoPanel.h"
#include "src/ui/localization/LocalizationManager.h"

#include "support/ScopedLocale.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace Game;
using namespace Game::UI;

namespace {

// Plays the menu as a player would, by clicking buttons and letting frames pass, and reads the
// result from the shown panels, the active scene and the stored profile. The constructor leaves
// the menu open with one frame run, so a test can click at once.
class MenuFlowTest : public testkit::MenuSceneTest {
protected:
    MenuFlowTest()
    {
        OpenMenu();
        // Both components sit on the scene's "Menu" object, so they can be looked up only after
        // OpenMenu has loaded it. The tests use the two pointers only while "Menu" is the active
        // scene.
        controller = Find("Menu").GetComponent<LoadSceneController>();
        loader = Find("Menu").GetComponent<AsyncSceneLoader>();
    }

    static std::string Header() { return Find("Canvas/YesNoDialog/Content/Box/Header/Text").GetComponent<engine::ui::Text>()->GetText(); }
    static std::string Message() { return Find("Canvas/YesNoDialog/Content/Box/Message").GetComponent<engine::ui::Text>()->GetText(); }
    // Asks the LocalizationManager for the expected text, so a comparison with it holds in
    // whichever language is current.
    static std::string Tr(const std::string& key) { return Localization::LocalizationManager::Instance()->Translate(key); }
    static float Bar() { return Find("Canvas/Loading/Bar").GetComponent<engine::ui::Slider>()->Value(); }
    // Panels are known by their Animator, so OpenPanel and Panel are compared as pointers: equal
    // means the very same panel.
    static engine::Animator* OpenPanel() { return Find("Canvas").GetComponent<MenuPanelManager>()->GetCurrentPanel(); }
    static engine::Animator* Panel(const std::string& path) { return Find(path).GetComponent<engine::Animator>(); }

    LoadSceneController* controller = nullptr;
    AsyncSceneLoader* loader = nullptr;
};

TEST_F(MenuFlowTest, OpensOnTheMainPanelWithTimeRunning)
{
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Main"));
    for (const char* hidden : {"Canvas/Settings", "Canvas/Loading", Dialog})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// "Yes" clears the progress (the language stays), the loading panel shows its bar for the controller's delay
// and the loader's half second, and then the city is the scene.
TEST_F(MenuFlowTest, ANewGameAsksThenClearsTheProgressAndLoadsTheCityBehindTheBar)
{
    // This flag stands for the progress: called with an argument it stores the value, without one
    // it reads it back. It has to be true beforehand, or its being false after Yes would prove
    // nothing.
    BaseProfile::SkipTraining(true);
    // Chosen before the reset, so that there is a language setting for the reset to spare.
    Localization::LocalizationManager::Instance()->ChangeLanguage(Localization::LanguageType::En);

    Click("Canvas/Main/NewGameButton");
    ASSERT_TRUE(Shown(Dialog));
    EXPECT_EQ(Header(), Tr("START A NEW GAME?"));
    EXPECT_EQ(Message(), Tr("All progress will be lost."));
    EXPECT_TRUE(GameplayUtils::OnPause()) << "the question stops the game";
    EXPECT_TRUE(BaseProfile::SkipTraining()) << "nothing is cleared before the answer";

    Click(Yes);
    EXPECT_FALSE(Shown(Dialog));
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FALSE(BaseProfile::SkipTraining()) << "the progress is cleared";
    EXPECT_TRUE(BaseProfile::HasKey(Localization::LocalizationManager::CurrentLanguageKey)) << "the language stays";
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Loading"));
    EXPECT_FALSE(Shown("Canvas/Main"));

    const float wait = controller->Delay + AsyncSceneLoader::StartDelay;
    // The two waits run one after the other: loading begins once the controller's delay is over,
    // and the scene change then still waits for StartDelay.
    Seconds(controller->Delay);
    EXPECT_TRUE(loader->loading);
    EXPECT_NEAR(Bar(), AsyncSceneLoader::BarLead, 1e-5f) << "the bar shows a little before the load starts";
    // Stops two frames short of the whole wait: with a StartDelay of 0.5 that is 0.46 seconds, or
    // 23 frames. The ten frames after it pass the moment with eight to spare, so a frame of
    // rounding does not decide the test.
    Seconds(wait - controller->Delay - 2 * Step);
    EXPECT_EQ(ActiveScene(), "Menu") << "the city waits for the delays";
    Seconds(10 * Step);
    EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(MenuFlowTest, NoLeavesTheProgressAndTheMenuAsTheyWere)
{
    BaseProfile::SkipTraining(true);
    Click("Canvas/Main/NewGameButton");
    Click(No);
    EXPECT_FALSE(Shown(Dialog));
    EXPECT_TRUE(BaseProfile::SkipTraining());
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Main"));
    EXPECT_FALSE(GameplayUtils::OnPause());
    // Three seconds are 150 frames. A check made right after the click would miss a load begun by
    // mistake, since that would still be waiting out its delays.
    Seconds(3.0f);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(MenuFlowTest, ContinueLoadsTheCityWithoutAQuestionOrAReset)
{
    BaseProfile::SkipTraining(true);
    Click("Canvas/Main/ContinueButton");
    EXPECT_FALSE(Shown(Dialog));
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Loading"));
    EXPECT_TRUE(BaseProfile::SkipTraining());
    Seconds(controller->Delay + AsyncSceneLoader::StartDelay + 10 * Step);
    EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(MenuFlowTest, ExitAsksAndQuitsOnlyOnYes)
{
    ScopedLocale russian("ru_RU.UTF-8");
    Localization::LocalizationManager::Instance()->ChangeLanguage(Localization::LanguageType::Ru);
    Click("Canvas/Main/ExitButton");
    // The texts are written out here instead of taken from Tr, so a missing or changed Russian
    // translation fails the test.
    EXPECT_EQ(Header(), "ВЫЙТИ ИЗ ИГРЫ");
    EXPECT_EQ(Message(), "Вы уверены?");
    Click(No);
    EXPECT_FALSE(engine::Application::QuitRequested());
    // The question is asked again after a No, so the first answer must leave the button and the
    // dialog fit for use. Quitting only raises a request, which is why the test can go on and read
    // it.
    Click("Canvas/Main/ExitButton");
    Click(Yes);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// Back answers what opened last: the main panel's Exit asks, the dialog's No answers, the settings close.
TEST_F(MenuFlowTest, TheBackKeyAnswersThePanelOpenedLast)
{
    PressBack();
    ASSERT_TRUE(Shown(Dialog)) << "back on the main panel asks to quit";
    PressBack();
    EXPECT_FALSE(Shown(Dialog)) << "back on the question says no";
    EXPECT_FALSE(engine::Application::QuitRequested());

    Click("Canvas/Main/SettingsButton");
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Settings"));
    EXPECT_TRUE(Shown("Canvas/Settings/LanguageView")) << "the settings hold the language";
    PressBack();
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Main"));
    // The main panel answers the back key with the quit question, so the press that closes the
    // settings must not reach it as well.
    EXPECT_FALSE(Shown(Dialog)) << "one press closes one panel";
}

// The engine refuses a scene without a file and says so; the menu stays, its loading panel gone again.
TEST_F(MenuFlowTest, AControllerNamingAMissingSceneStaysInTheMenuWithTheLoadingPanelHidden)
{
    controller->SceneToLoad = Constants::Scenes::PerformanceDetecting;
    // The capture has to exist before the click, so that it is listening when the refusal is
    // logged.
    engine::LogCapture log;
    Click("Canvas/Main/ContinueButton");
    // Waits just as long as the test of ContinueButton that ends in the city, so the load has been
    // tried and refused by now.
    Seconds(controller->Delay + AsyncSceneLoader::StartDelay + 10 * Step);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Loading must be reset and the panel given up, or the second click below could not bring the
    // loading panel back.
    EXPECT_FALSE(loader->loading);
    EXPECT_FALSE(Shown("Canvas/Loading"));
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Main"));
    Click("Canvas/Main/ContinueButton");
    EXPECT_EQ(OpenPanel(), Panel("Canvas/Loading")) << "the menu can try again";
}

} // namespace
