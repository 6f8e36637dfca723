/*
 * Exercises pausing and screenshots. Pausing stores the time scale, stops game time and mutes the
 * effects group; resuming undoes all of it. These tests run on a temporary profile store and step
 * a Runtime by hand, so time moves only when they say so. The screenshot tests fix the zone,
 * clock, window size and save directory, which together determine the exact file name to look for.
 */
#include "src/core/GameplayUtils.h"

#include "BaseProfileTestStore.h"
#include "DateTimeTestZone.h"
#include "FixedClock.h"
#include "src/audio/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

using Game::DateTime;
using Game::DateTimeKind;
using Game::GameplayUtils;

namespace {

// The sound settings read the profile when first used.
class GameplayUtilsTest : public BaseProfileTestStore {
protected:
    engine::Runtime runtime;
};

TEST_F(GameplayUtilsTest, PauseRemembersTheTimeScaleOnceAndResumeRestoresIt)
{
    engine::Time::SetTimeScale(0.5f);
    GameplayUtils::PauseGame();
    EXPECT_TRUE(GameplayUtils::OnPause());
    // A second pause must not store the scale again: it is no longer the 0.5 from before the first
    // pause, and resuming would then fail to bring that back.
    GameplayUtils::PauseGame();
    GameplayUtils::ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(GameplayUtilsTest, ResumeWithoutAPauseRunsAtFullSpeed)
{
    engine::Time::SetTimeScale(0.25f);
    GameplayUtils::ResumeGame();
    // With no pause to undo, resuming sets 1 and does not keep the current 0.25.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // Very slow is still running: a scale of 0.001 must not be taken for a pause.
    engine::Time::SetTimeScale(0.001f);
    EXPECT_FALSE(GameplayUtils::OnPause());
}

// While paused, game time stands still and game sounds are silent; menus' sounds and music play on.
TEST_F(GameplayUtilsTest, APauseStopsGameTimeAndSilencesGameSoundsUntilResumed)
{
    Game::Audio::SoundManager& sounds = Game::Audio::SoundManager::instance();
    // Read before the pause, as the level that effects must return to and that the interface group
    // must hold throughout.
    const float volume = sounds.GetSoundValue();
    runtime.Step(0.1f);
    const float before = engine::Time::Now();
    GameplayUtils::PauseGame();
    runtime.Step(0.1f);
    // Exact equality is intended: a paused step adds nothing at all to game time, not merely a
    // small amount.
    EXPECT_EQ(engine::Time::Now(), before);
    EXPECT_TRUE(sounds.GameSoundMuted());
    EXPECT_EQ(engine::Audio::Volume(engine::AudioGroup::Effects), 0.0f);
    EXPECT_EQ(engine::Audio::Volume(engine::AudioGroup::Interface), volume);

    GameplayUtils::ResumeGame();
    runtime.Step(0.1f);
    EXPECT_GT(engine::Time::Now(), before);
    EXPECT_FALSE(sounds.GameSoundMuted());
    EXPECT_EQ(engine::Audio::Volume(engine::AudioGroup::Effects), volume);
}

// A run that ended paused leaves nothing behind: the next starts unmuted, with 1 to resume to.
TEST_F(GameplayUtilsTest, EachRunStartsUnpausedAndUnmuted)
{
    engine::Time::SetTimeScale(0.5f);
    GameplayUtils::PauseGame();
    {
        // A new Runtime begins while the pause is still in force, so a remembered 0.5 or a
        // leftover mute would show up here.
        engine::Runtime next;
        EXPECT_FALSE(Game::Audio::SoundManager::instance().GameSoundMuted());
        GameplayUtils::ResumeGame();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST(ScreenshotNameTest, TheHourIsOnTheTwentyFourHourClock)
{
    struct Case {
        DateTime at;
        const char* name;
    };
    // The first two rows differ only by twelve hours and would share a name on a twelve-hour
    // clock. The last shows midnight as 00 and single digits padded to two.
    const Case cases[] = {
        {DateTime(2021, 3, 2, 15, 4, 5), "screen-1920x1080-210302-150405.png"},
        {DateTime(2021, 3, 2, 3, 4, 5), "screen-1920x1080-210302-030405.png"},
        {DateTime(2009, 12, 31, 0, 0, 9), "screen-1920x1080-091231-000009.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameplayUtils::ScreenshotFileName(c.at, 1920, 1080), c.name);
}

// A window (made first, so it outlives the renderer) drawing one frame of an empty, cleared view.
class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest()
    {
        // Screenshots go to this directory, so it is set before any test body runs. The destructor
        // resets it while the temporary directory still exists, as members are destroyed after its
        // body.
        engine::Paths::SetSaveDirectory(save.Path());
        runtime.AddSystem(std::make_unique<engine::Renderer>(), engine::Renderer::Phases);
    }
    ~ScreenshotTest() override { engine::Paths::SetSaveDirectory({}); }

    TempDirectory save;
    // Must be declared before the clock: the clock converts its local start time to UTC when
    // constructed, using this zone. 15:04:05 becomes 12:04:05 UTC and reads as 15:04:05 again in
    // the file name.
    DateTimeTestZone zone{"<+03>-3"};
    FixedClock clock{DateTime(2021, 3, 2, 15, 4, 5, 0, DateTimeKind::Local)};
    engine::Window window{engine::WindowSettings{"screenshot test", 160, 120, true, false}};
    engine::Runtime runtime;
};

TEST_F(ScreenshotTest, IsWrittenToTheSaveDirectoryUnderItsTimeAndScreenSize)
{
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // A frame has to be drawn before there is anything to capture; without it the screenshot
    // fails, as the last test shows.
    runtime.Step(1.0f / 60.0f);
    engine::LogCapture log;
    GameplayUtils::PerformScreenshot();
    const std::filesystem::path expected = save.Path() / "screen-160x120-210302-150405.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Screenshot saved to location: " + expected.string()));

    // One second later the name ends in 150406, so the second file does not replace the first. The
    // argument 2 leaves the size in the name at 160x120.
    clock.Advance(1);
    GameplayUtils::PerformScreenshot(2);
    EXPECT_TRUE(std::filesystem::is_regular_file(save.Path() / "screen-160x120-210302-150406.png"));
}

// Nothing drawn yet: the capture fails with its reason, and no file is announced as saved.
TEST_F(ScreenshotTest, AFailedCaptureIsNotReportedAsSaved)
{
    engine::LogCapture log;
    GameplayUtils::PerformScreenshot();
    // Exactly one error and no info line: the success message must depend on the file having been
    // written.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
    EXPECT_TRUE(std::filesystem::is_empty(save.Path()));
}

} // namespace
