// The privacy gate of the first scene and the menu's privacy notice, on the shipped scenes.
#include "src/core/privacy/PrivacyPolicyManager.h"
#include "src/core/privacy/PrivacyViewController.h"

#include "BaseProfileTestStore.h"
#include "src/audio/SoundManager.h"
#include "src/core/BaseProfile.h"
#include "src/core/MApplication.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

using Game::BaseProfile;
using Game::PrivacyViewController;
using Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager;
using engine::SceneManager;

namespace {

// Used directly on the store in these tests, to check that the acceptance is kept apart from the
// profile's own prefixed keys.
constexpr const char* AcceptedKey = "PrivacyPolicyAcceptedKey";

// The saved data comes from the base fixture and the runtime from this one, so a test can replace
// the runtime while the data stays.
class PrivacyTest : public BaseProfileTestStore {
protected:
    PrivacyTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
    }
    // These settings are static and would otherwise reach the next test. The body runs before the
    // members are destroyed, so the runtime still exists here.
    ~PrivacyTest() override
    {
        engine::Paths::SetDataDirectory({});
        engine::Device::SetOperatingSystemLevel(std::nullopt);
        engine::Device::SetBackgroundHook({});
        engine::Device::SetLauncher({});
    }

    static std::string ActiveScene() { return SceneManager::GetActiveScene().Name(); }
    // A failed assertion ends only this helper, not the calling test, so a wrong path shows up
    // here first and then in the checks that follow the click.
    static void Click(const std::string& path)
    {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Click();
    }
    void Frames(int count) { runtime->StepFrames(count, 0.02f); }
    // A new start of the game on the same saved data.
    void Restart()
    {
        // The old runtime must be gone before the new one is built. Assigning directly would
        // construct the second while the first was still alive.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(PrivacyTest, AFirstStartWaitsAtTheGateAndAcceptingIsKeptForLaterStarts)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("Privacy").IsValid());
    // Several frames without a click, to show that the gate doesn't let the player through by
    // itself.
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Privacy");

    Click("Canvas/Panel/AcceptButton");
    // The click only starts the change of scene; the menu is active after the next frame.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Menu");
    // A plain integer of its own, outside the profile's keys and not a value text.
    EXPECT_EQ(store.GetInt(AcceptedKey, 0), 1);
    EXPECT_FALSE(store.HasKey(std::string(BaseProfile::SerializationPrefix) + AcceptedKey));

    Restart();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Privacy").IsValid());
    // No click this time: the stored acceptance alone leads on to the menu.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Menu");

    // A new game's progress reset leaves the acceptance alone.
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_EQ(store.GetInt(AcceptedKey, 0), 1);
}

TEST_F(PrivacyTest, OnlyTheStoredIntegerOnePassesTheGate)
{
    // Each case writes its value with a plain function, which works because the lambdas capture
    // nothing.
    struct Case {
        const char* name;
        void (*store)(engine::PreferencesStore&);
        bool passes;
    };
    const Case cases[] = {
        {"1", [](engine::PreferencesStore& s) { s.SetInt(AcceptedKey, 1); }, true},
        {"0", [](engine::PreferencesStore& s) { s.SetInt(AcceptedKey, 0); }, false},
        {"2", [](engine::PreferencesStore& s) { s.SetInt(AcceptedKey, 2); }, false},
        {"the text 1", [](engine::PreferencesStore& s) { s.SetString(AcceptedKey, "1"); }, false},
        {"the float 1", [](engine::PreferencesStore& s) { s.SetFloat(AcceptedKey, 1.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store isn't emptied between cases, so each write has to replace the previous value
        // under the same key, even one of another type. The first case passes, which makes a
        // leftover value visible in the later ones.
        c.store(store);
        Restart();
        ASSERT_TRUE(SceneManager::LoadSceneNow("Privacy").IsValid());
        Frames(1);
        EXPECT_EQ(ActiveScene(), c.passes ? "Menu" : "Privacy");
        // The preference reader must agree with the gate: 2, the text and the float all read as
        // false.
        EXPECT_EQ(PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool(AcceptedKey), c.passes);
    }
}

TEST_F(PrivacyTest, CloseQuitsBelowLevelTwentySixAndGoesToTheBackgroundFromIt)
{
    int backgrounded = 0;
    engine::Device::SetBackgroundHook([&] { ++backgrounded; });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Privacy").IsValid());

    // The higher level comes first because it must be shown not to ask for a quit, which can't be
    // checked once the other branch has asked for one.
    engine::Device::SetOperatingSystemLevel(26);
    Click("Canvas/Panel/CloseButton");
    EXPECT_EQ(backgrounded, 1);
    EXPECT_FALSE(engine::Application::QuitRequested());
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Privacy"); // still waiting when the player comes back
    EXPECT_FALSE(store.HasKey(AcceptedKey));

    engine::Device::SetOperatingSystemLevel(25);
    Click("Canvas/Panel/CloseButton");
    EXPECT_TRUE(engine::Application::QuitRequested());
    // Still 1 from the first click, so on the lower level the button quits and doesn't also go to
    // the background.
    EXPECT_EQ(backgrounded, 1);
}

TEST_F(PrivacyTest, ThePolicyButtonOpensThePolicyAddressAndNothingElse)
{
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a program: it keeps the arguments and reports success, so no browser
    // opens during the test.
    engine::Device::SetLauncher([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Privacy").IsValid());
    PrivacyPolicyManager* gate = engine::FindObjectOfType<PrivacyPolicyManager>();
    ASSERT_NE(gate, nullptr);
    Click("Canvas/Panel/PolicyButton");
    ASSERT_EQ(started.size(), 1u);
    // Compared with the component's own link, so the test holds whatever address the scene
    // carries.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", gate->policyLink}));

    // An address that names a local file must not reach the launcher. The count below stays at 1
    // and the refusal leaves one warning.
    gate->policyLink = "file:///etc/passwd";
    engine::LogCapture log;
    Click("Canvas/Panel/PolicyButton");
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Accepting leads to the menu, whose New game (once the question is answered) leads into the city.
TEST_F(PrivacyTest, TheMenuAfterTheGateStartsTheGame)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("Privacy").IsValid());
    Click("Canvas/Panel/AcceptButton");
    Frames(1);
    ASSERT_EQ(ActiveScene(), "Menu");
    Click("Canvas/Main/NewGameButton");
    Click("Canvas/YesNoDialog/Content/Box/YesButton");
    // 100 frames of 0.02 s give the change to the city two seconds to finish.
    Frames(100);
    EXPECT_EQ(ActiveScene(), "Game");
}

class PrivacyNoticeTest : public PrivacyTest {
protected:
    // The true includes inactive objects; the notice is switched off in most of the cases and
    // would otherwise not be found.
    static PrivacyViewController* Notice() { return engine::FindObjectOfType<PrivacyViewController>(true); }
    static bool MusicMuted() { return Game::Audio::SoundManager::instance().MusicMuted(); }
    void OpenMenu(bool benchmarked, bool confirmed)
    {
        // Both values are stored before the menu is loaded, since the notice decides from them as
        // the scene starts.
        BaseProfile::StoreValue(benchmarked, "PerformanceDetected");
        BaseProfile::StoreValue(confirmed, PrivacyViewController::ConfirmedKey);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Menu").IsValid());
        Frames(1);
        ASSERT_NE(Notice(), nullptr);
    }
};

TEST_F(PrivacyNoticeTest, StaysOffUntilTheBenchmarkHasRunAndOnceConfirmed)
{
    struct Case {
        bool benchmarked;
        bool confirmed;
        bool shown;
    };
    // All four combinations: the notice shows only when the benchmark has run and nothing is
    // confirmed yet.
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "benchmarked " << c.benchmarked << ", confirmed " << c.confirmed);
        // A new runtime for each case, so that music muted by a shown notice can't carry over into
        // the next one.
        Restart();
        OpenMenu(c.benchmarked, c.confirmed);
        EXPECT_EQ(Notice()->gameObject().ActiveSelf(), c.shown);
        EXPECT_EQ(MusicMuted(), c.shown);
        EXPECT_EQ(Notice()->m_CanvasGroup->Alpha(), c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(Notice()->m_CanvasGroup->Interactable(), c.shown);
    }
}

// Confirming hides the notice at once; the music comes back once the accept sound has played in real time,
// a pause notwithstanding.
TEST_F(PrivacyNoticeTest, ConfirmingIsStoredAndTheMusicReturnsAfterTheAcceptSound)
{
    OpenMenu(true, false);
    PrivacyViewController* notice = Notice();
    ASSERT_TRUE(notice->m_AcceptSound);
    const float length = notice->m_AcceptSound->Length();
    // The frame count below takes two off the length of the sound. At 0.1 s that still leaves
    // three frames to step.
    ASSERT_GT(length, 0.1f);
    // Game time stands still from here, so a wait measured in game time would never end.
    engine::Time::SetTimeScale(0.0f);

    Click("Canvas/PrivacyNotice/Panel/ConfirmButton");
    EXPECT_TRUE(BaseProfile::GetValue<bool>(PrivacyViewController::ConfirmedKey));
    EXPECT_EQ(notice->m_CanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(notice->m_CanvasGroup->Interactable());
    // A sound of 1 s, for example, takes 50 frames: after 48 the music is still muted, and four
    // more pass the end. The margin of two frames on each side absorbs rounding.
    Frames(static_cast<int>(length / 0.02f) - 2);
    EXPECT_TRUE(MusicMuted());
    EXPECT_TRUE(notice->gameObject().ActiveSelf());
    Frames(4);
    EXPECT_FALSE(MusicMuted());
    EXPECT_FALSE(notice->gameObject().ActiveSelf());

    Restart();
    // Passes on the value that the click stored, so this start depends on what was really saved.
    OpenMenu(true, BaseProfile::GetValue<bool>(PrivacyViewController::ConfirmedKey));
    EXPECT_FALSE(Notice()->gameObject().ActiveSelf());
}

TEST_F(PrivacyNoticeTest, LeavingTheMenuWhileTheNoticeIsUpGivesTheMusicBack)
{
    OpenMenu(true, false);
    ASSERT_TRUE(MusicMuted());
    // The notice goes away with its scene, without a click on confirm, and must release the music
    // on that path too.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Privacy").IsValid());
    EXPECT_FALSE(MusicMuted());
}

// Needs no scene or saved profile, so it builds a runtime of its own instead of using the fixture.
TEST(MApplicationTest, StartsAtLevelOneWithNoMenuStateAndKeepsTheScreenOn)
{
    engine::Runtime runtime;
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 1);
    EXPECT_EQ(Game::MApplication::MenuState(), Game::Constants::MenuState::None);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
    // The same name reads without an argument and writes with one. The new values differ from the
    // starting ones, so the reads below can't pass by default.
    Game::MApplication::CurrentLevel(4);
    Game::MApplication::MenuState(Game::Constants::MenuState::Levels);
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 4);
    EXPECT_EQ(Game::MApplication::MenuState(), Game::Constants::MenuState::Levels);
}

} // namespace
