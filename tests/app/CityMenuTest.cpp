// The game as a player starts it from the menu: New game and Yes, the loading bar, the city; pausing with the
// back key, Resume, pausing with the pause button, and Exit game back to the menu.
#include "app/CityReplay.h"

#include "src/audio/SoundManager.h"
#include "src/core/BaseProfile.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/ui/AsyncSceneLoader.h"
#include "src/ui/LoadSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The script's moments, in frames at 60 a second (a click lands as its button is let go): Yes answers the
// new-game question at frame 34, the back key pauses at 214, Resume at 288, the pause button pauses at 360,
// Yes to "Exit game" at 404.
constexpr int NewGameYes = 34, BackPause = 214, Resumed = 288, ButtonPause = 360, ExitYes = 404;

bool Shown(const char* path)
{
    const engine::GameObject* object = engine::GameObject::Find(path);
    return object && object->ActiveInHierarchy();
}

int FirstInScene(const std::vector<TracedFrame>& trace, const std::string& scene, std::size_t from = 0)
{
    return FirstFrame(trace, from, [&scene](const TracedFrame& frame) { return frame.scene == scene; });
}

TEST(CityMenuTest, ANewGameFromTheMenuPausesResumesAndExitsToTheMenu)
{
    CityReplay replay("MenuNewGamePauseExit", "Menu");
    replay.Play(NewGameYes - 2);
    EXPECT_TRUE(Shown("Canvas/YesNoDialog/Content")) << "New game asks first";
    const float delay = engine::GameObject::Find("Menu")->GetComponent<Game::UI::LoadSceneController>()->Delay;

    replay.Play(4);
    EXPECT_TRUE(Shown("Canvas/Loading")) << "Yes shows the loading panel";
    EXPECT_FALSE(Shown("Canvas/YesNoDialog/Content"));

    auto trace = replay.Play(BackPause - NewGameYes - 2);
    // A gain below the save step waits for a save point; the pause panel is one.
    Game::PlayerInfoManager& info = Game::PlayerInfoManager::Instance();
    info.ChangeInfoValue(Game::PlayerInfoType::Money, 1, false);
    const int money = info.GetInfoValue(Game::PlayerInfoType::Money);
    trace = replay.Play(2);
    const int inCity = FirstInScene(trace, "Game");
    ASSERT_GE(inCity, 0) << "the city never came";
    const int loaderFrames = static_cast<int>((delay + Game::UI::AsyncSceneLoader::StartDelay) / CityReplay::Frame);
    EXPECT_GE(inCity, NewGameYes + loaderFrames) << "the city came before the loader's delay";
    EXPECT_LE(inCity, NewGameYes + loaderFrames + 10);

    // Paused by the back key: the pause panel shows, game time and game sounds stop.
    EXPECT_TRUE(Shown("UI/Canvas/Pause"));
    EXPECT_TRUE(Game::Audio::SoundManager::instance().GameSoundMuted());
    EXPECT_EQ(Game::BaseProfile::ResolveValue(Game::PlayerInfoManager::SavedKey(Game::PlayerInfoType::Money), -1), money)
        << "the pause panel stored the player's values";
    trace = replay.Play(Resumed - BackPause - 4);
    EXPECT_EQ(trace[BackPause + 2].time, trace.back().time) << "the trace's time stood still";
    EXPECT_EQ(trace.back().scene, "Game");

    replay.Play(10);
    EXPECT_FALSE(Shown("UI/Canvas/Pause"));
    EXPECT_FALSE(Game::Audio::SoundManager::instance().GameSoundMuted()) << "Resume gives the sounds back";
    trace = replay.Play(ButtonPause - Resumed - 7);
    EXPECT_GT(trace[ButtonPause - 2].time, trace[Resumed + 2].time) << "Resume let time run";
    EXPECT_TRUE(Shown("UI/Canvas/Pause")) << "the pause button pauses too";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    trace = replay.Play(ExitYes - ButtonPause - 4);
    EXPECT_TRUE(Shown("UI/Canvas/YesNoDialog/Content")) << "Exit game asks first";
    trace = replay.Play();
    const int inMenu = FirstInScene(trace, "Menu", static_cast<std::size_t>(inCity));
    ASSERT_GE(inMenu, 0) << "the menu never came back";
    EXPECT_GE(inMenu, ExitYes + 29) << "half a second after Yes";
    EXPECT_EQ(trace.back().scene, "Menu");
    EXPECT_TRUE(Shown("Canvas/Main"));
}

} // namespace
} // namespace app
