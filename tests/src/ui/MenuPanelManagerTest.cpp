/*
 * Checks how the menu's panel manager opens, closes and toggles panels, using a small hierarchy
 * built by hand instead of a shipped scene. The fixture makes three panels under one root, names
 * the home panel as the first to open and runs a frame so that the manager starts. Tests then call
 * the manager and compare its current panel, each panel's active state and its "Open" animator
 * flag. These checks follow the calls with no frame between, so a change of panel has to be
 * complete when the call returns. The last tests cover the reset of the progress, the request to
 * quit and the opening sound.
 */
#include "src/ui/MenuPanelManager.h"

#include "src/core/BaseProfile.h"

#include "support/EngineTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

using namespace engine;
using Game::UI::MenuPanelManager;

namespace {

// A manager with a home panel, a settings panel and a shop panel; only the shop's animator has no controller.
class MenuPanelManagerTest : public EngineTest {
protected:
    MenuPanelManagerTest()
    {
        GameObject* root = GameObject::Create("Menu");
        // The root stays inactive until the panels and FirstOpen are in place, so that the manager
        // starts with its setup complete.
        root->SetActive(false);
        manager = root->AddComponent<MenuPanelManager>();
        home = AddPanel(root, "Home", true);
        settings = AddPanel(root, "Settings", true);
        shop = AddPanel(root, "Shop", false);
        manager->FirstOpen = home;
        root->SetActive(true);
        // Lets the manager start and open the home panel. The tests rely on home being open
        // already.
        Frame();
    }

    // Returns the animator, because the manager takes and reports panels by it. Without a
    // controller the animator has no "Open" flag to raise, and such a panel can only be shown or
    // hidden.
    static Animator* AddPanel(GameObject* root, const std::string& name, bool withController)
    {
        GameObject* panel = GameObject::Create(name);
        panel->transform().SetParent(&root->transform());
        auto* animator = panel->AddComponent<Animator>();
        if (withController)
            animator->SetController("Panel");
        return animator;
    }

    void Frame() { runtime.Step(0.02f); }

    MenuPanelManager* manager = nullptr;
    Animator* home = nullptr;
    Animator* settings = nullptr;
    Animator* shop = nullptr;
};

TEST_F(MenuPanelManagerTest, StartOpensTheFirstPanel)
{
    EXPECT_EQ(manager->GetCurrentPanel(), home);
    EXPECT_TRUE(home->GetBool(MenuPanelManager::AnimKey));
}

TEST_F(MenuPanelManagerTest, OpeningClosesTheOpenPanelAndPanelsWithoutControllerAreOnlyShown)
{
    manager->OpenPanel(*settings);
    EXPECT_FALSE(home->GetBool("Open"));
    EXPECT_FALSE(home->gameObject().ActiveSelf());
    EXPECT_TRUE(settings->GetBool("Open"));
    EXPECT_EQ(manager->GetCurrentPanel(), settings);

    manager->OpenPanel(*shop);
    EXPECT_TRUE(shop->gameObject().ActiveSelf());
    // The flag stays false though the panel is open, so for a panel like this only the active
    // state tells.
    EXPECT_FALSE(shop->GetBool("Open"));
    EXPECT_FALSE(settings->gameObject().ActiveSelf());

    // Opening a panel closes the current one, so the case where both are the same needs care: the
    // panel must not end up hidden.
    manager->OpenPanel(*shop); // already open
    EXPECT_TRUE(shop->gameObject().ActiveSelf());
    EXPECT_EQ(manager->GetCurrentPanel(), shop);
}

TEST_F(MenuPanelManagerTest, SwitchTogglesBackToTheFirstPanel)
{
    // SwitchPanel opens a panel that is not current and otherwise goes back to FirstOpen. The
    // calls here lead from home to settings, home, shop and home again.
    manager->SwitchPanel(*settings);
    EXPECT_EQ(manager->GetCurrentPanel(), settings);
    EXPECT_TRUE(settings->gameObject().ActiveSelf());
    EXPECT_TRUE(settings->GetBool("Open")) << "the opened panel plays open";
    EXPECT_FALSE(home->gameObject().ActiveSelf());
    EXPECT_FALSE(home->GetBool("Open"));

    manager->SwitchPanel(*settings);
    EXPECT_EQ(manager->GetCurrentPanel(), home);
    EXPECT_TRUE(home->gameObject().ActiveSelf());
    EXPECT_TRUE(home->GetBool("Open")) << "the first panel toggled back to plays open too";
    EXPECT_FALSE(settings->gameObject().ActiveSelf());
    EXPECT_FALSE(settings->GetBool("Open"));

    manager->SwitchPanel(*shop);
    EXPECT_EQ(manager->GetCurrentPanel(), shop);
    EXPECT_TRUE(shop->gameObject().ActiveSelf()) << "a panel without a controller is only shown";
    manager->SwitchPanel(*shop);
    EXPECT_FALSE(shop->gameObject().ActiveSelf());
    EXPECT_EQ(manager->GetCurrentPanel(), home);
}

// A screen given up (the loading panel of a refused load) gives way to the first panel; any other open panel
// stays.
TEST_F(MenuPanelManagerTest, ReturningFromTheOpenPanelOpensTheFirstOne)
{
    manager->OpenPanel(*settings);
    // The shop is not the current panel, so giving it up changes nothing. The same call with
    // settings, which is current, leads home.
    manager->ReturnFrom(*shop);
    EXPECT_EQ(manager->GetCurrentPanel(), settings);
    manager->ReturnFrom(*settings);
    EXPECT_EQ(manager->GetCurrentPanel(), home);
    EXPECT_TRUE(home->GetBool("Open"));
    EXPECT_FALSE(settings->gameObject().ActiveSelf());
}

TEST_F(MenuPanelManagerTest, ClosingWithoutAFirstPanelLeavesNoneOpenAndThePanelOpensAgain)
{
    // Cleared only after the start, so home is still open at this point and is closed by opening
    // settings.
    manager->FirstOpen = nullptr;
    manager->OpenPanel(*settings);
    manager->SwitchPanel(*settings);
    EXPECT_EQ(manager->GetCurrentPanel(), nullptr);
    EXPECT_FALSE(settings->gameObject().ActiveSelf());
    // Closing must also forget the panel as the current one, so that this call opens it anew.
    manager->OpenPanel(*settings);
    EXPECT_EQ(manager->GetCurrentPanel(), settings);
    EXPECT_TRUE(settings->gameObject().ActiveSelf());
    EXPECT_TRUE(settings->GetBool("Open"));
}

TEST_F(MenuPanelManagerTest, ResetSavesClearsProgressAndKeepsTheSettings)
{
    // Locals are destroyed in reverse order, so the store goes before the directory that holds its
    // file.
    TempDirectory dir;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
    // The store must be in use before the profile is written, and it is detached at the end while
    // this local still exists.
    Preferences::Use(store);
    Game::BaseProfile::SkipTraining(true);
    Game::BaseProfile::SoundVolume(0.25f);
    manager->ResetSaves();
    EXPECT_FALSE(Game::BaseProfile::SkipTraining());
    EXPECT_FLOAT_EQ(Game::BaseProfile::SoundVolume(), 0.25f);
    Preferences::Detach();
}

TEST_F(MenuPanelManagerTest, ExitApplicationAsksTheRunToEnd)
{
    // Checked first, so that the request seen afterwards can only come from ExitApplication.
    EXPECT_FALSE(Application::QuitRequested());
    manager->ExitApplication();
    EXPECT_TRUE(Application::QuitRequested());
}

} // namespace

namespace {

// A manager with a sound of its own plays it as a panel opens; switched off, it stays silent.
TEST_F(MenuPanelManagerTest, OpeningAPanelPlaysTheManagersOwnSound)
{
    // Added after the manager has started, so a sound looked up only at the start would be missed.
    auto* sound = manager->gameObject().AddComponent<AudioSource>();
    sound->SetClip(Resources::Load<AudioClip>("Sounds/Tone"));
    sound->SetEnabled(false);
    manager->OpenPanel(*settings);
    EXPECT_FALSE(sound->IsPlaying());
    sound->SetEnabled(true);
    // Opens another panel than before, since settings is already the open one and would not count
    // as newly opened.
    manager->OpenPanel(*shop);
    EXPECT_TRUE(sound->IsPlaying());
}

} // namespace
