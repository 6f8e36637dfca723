// The scene controller's delay on game time, the menu state it leaves only when it loads without the loading
// screen, and the menu's start that reads that state.
#include "src/ui/LoadSceneController.h"

#include "src/core/MApplication.h"
#include "src/ui/AsyncSceneLoader.h"
#include "src/ui/MenuPanelManager.h"
#include "src/ui/MenuPreSetter.h"

#include "support/EngineTest.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace Game;
using namespace Game::UI;
using Constants::MenuState;

namespace {

// Starts each test in the scene Extra with a controller that has no loader; a test that needs one
// calls MakeController again.
class LoadSceneControllerTest : public EngineTest {
protected:
    static constexpr float Step = 0.02f;

    LoadSceneControllerTest() { MakeController(false); }
    // The time scale is static, so it is restored here even after a failed check; otherwise a
    // paused test would freeze the next one.
    ~LoadSceneControllerTest() override { engine::Time::SetTimeScale(1.0f); }

    static std::string Scene() { return engine::SceneManager::GetActiveScene().Name(); }
    // Rounds to the nearest frame: 0.2 s at 0.02 s is 10 frames, and the added half stops a
    // quotient just under 10 from being cut to 9.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Step + 0.5f), Step); }

    // A controller for the city, in a scene of its own, that would leave the menu on its level list.
    void MakeController(bool withLoader)
    {
        // Leaves the previous case's scene before anything is created. Otherwise the city could
        // still be active from the case before and the check for it would pass without a load.
        engine::SceneManager::LoadSceneNow("Extra");
        // Cleared so that a state found later was set by this controller and not by an earlier
        // case.
        MApplication::MenuState(MenuState::None);
        controller = engine::GameObject::Create("Flow")->AddComponent<LoadSceneController>();
        controller->SceneToLoad = Constants::Scenes::Game;
        controller->MenuState = MenuState::Levels;
        controller->Delay = 0.2f;
        if (withLoader)
            controller->Loader = controller->gameObject().AddComponent<AsyncSceneLoader>();
    }

    // Points into the scene made last; each MakeController call replaces it.
    LoadSceneController* controller = nullptr;
};

TEST_F(LoadSceneControllerTest, TheMenuStateIsLeftOnlyByALoadWithoutTheLoadingScreen)
{
    struct Case {
        bool withLoader;
        MenuState left;
    };
    for (const Case c : {Case{false, MenuState::Levels}, Case{true, MenuState::None}}) {
        SCOPED_TRACE(c.withLoader ? "with a loader" : "without a loader");
        MakeController(c.withLoader);
        controller->Load();
        // Covers the controller's delay, the loader's own start delay and five frames of margin.
        // The case without a loader waits just as long, though it needs less.
        Seconds(0.2f + AsyncSceneLoader::StartDelay + 5 * Step);
        EXPECT_EQ(Scene(), "Game");
        EXPECT_EQ(MApplication::MenuState(), c.left);
    }
}

TEST_F(LoadSceneControllerTest, TheDelayIsGameTimeSoAPausedGameWaits)
{
    engine::Time::SetTimeScale(0.0f);
    controller->Load();
    // Five times the delay in frames, yet no game time passes, so the scene must not change.
    Seconds(1.0f);
    EXPECT_EQ(Scene(), "Extra");
    engine::Time::SetTimeScale(1.0f);
    // The full delay is still due after the pause: 0.2 s and two frames of margin make 12 frames.
    Seconds(controller->Delay + 2 * Step);
    EXPECT_EQ(Scene(), "Game");
}

class MenuPreSetterTest : public EngineTest {
protected:
    // The panel hangs under the root, so it stays inactive in the hierarchy until the test
    // activates the root.
    static engine::Animator* AddPanel(engine::GameObject& root, const char* name)
    {
        engine::GameObject* panel = engine::GameObject::Create(name);
        panel->transform().SetParent(&root.transform());
        return panel->AddComponent<engine::Animator>();
    }
};

// The menu left for the level list opens on it, once; time runs again whatever the scene before left.
TEST_F(MenuPreSetterTest, TheLevelsStateOpensTheLevelListOnceAndTimeRuns)
{
    // The None case is the control: the same menu must open on its first panel when no state was
    // left.
    for (const MenuState state : {MenuState::Levels, MenuState::None}) {
        SCOPED_TRACE(engine::EnumName(state));
        engine::SceneManager::LoadSceneNow("Extra");
        // Stands in for a scene that was left while paused.
        engine::Time::SetTimeScale(0.0f);
        MApplication::MenuState(state);
        engine::GameObject* root = engine::GameObject::Create("Menu");
        // Kept inactive until the manager and both panels are wired, as the start reads them.
        root->SetActive(false);
        auto* manager = root->AddComponent<MenuPanelManager>();
        engine::Animator* home = AddPanel(*root, "Home");
        engine::Animator* levels = AddPanel(*root, "Levels");
        manager->FirstOpen = home;
        auto* preSetter = root->AddComponent<MenuPreSetter>();
        preSetter->MenuPanelManager = manager;
        preSetter->LevelsPanel = levels;
        root->SetActive(true);
        Frames(1);
        EXPECT_EQ(manager->GetCurrentPanel(), state == MenuState::Levels ? levels : home);
        // The state is used up, so the next visit to the menu opens on the first panel.
        EXPECT_EQ(MApplication::MenuState(), MenuState::None);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

} // namespace
