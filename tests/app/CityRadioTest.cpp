// The radio of the parked car, played as a scripted run: getting in switches it on with its panel, N and B
// move one station each when released, getting out switches it off.
#include "app/CityReplay.h"

#include "src/audio/BackgroundMusic.h"
#include "src/audio/RadioManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

// The script's frames: in the car after the walk to its door, then N held, released, B held, released.
constexpr int Seated = 32 + 480, HoldFrames = 20, ReleaseFrames = 10;

TEST(CityRadioTest, TheCarsRadioPlaysWhileTheHeroDrivesAndTheKeysChangeTheStation)
{
    CityReplay replay("CityCarRadio");
    auto* radio = Game::Audio::RadioManager::Instance();
    auto* music = Game::Audio::BackgroundMusic::Instance();
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(music, nullptr);
    engine::AudioSource* source = music->GetAudioSource();
    ASSERT_NE(source, nullptr);
    const engine::GameObject* panel = radio->RadioPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());

    replay.Play(Seated);
    ASSERT_TRUE(Game::Character::PlayerInteractionsManager::Instance()->inVehicle);
    EXPECT_TRUE(radio->IsPlay());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(source->IsPlaying());
    const int first = radio->CurrentRadioIndex();
    const int count = radio->m_Stations->Count();
    ASSERT_GE(count, 2);

    replay.Play(HoldFrames);
    EXPECT_EQ(radio->CurrentRadioIndex(), first) << "switched while N was held";
    replay.Play(ReleaseFrames);
    EXPECT_EQ(radio->CurrentRadioIndex(), (first + 1) % count);
    replay.Play(HoldFrames + ReleaseFrames);
    EXPECT_EQ(radio->CurrentRadioIndex(), first);
    EXPECT_TRUE(source->IsPlaying());

    replay.Play();
    ASSERT_TRUE(replay.Finished());
    EXPECT_FALSE(Game::Character::PlayerInteractionsManager::Instance()->inVehicle);
    EXPECT_FALSE(radio->IsPlay());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(source->IsPlaying());
}

// Sitting still in the car, with nothing pressed, the radio stays on its station; and every run of the script
// finds the same station on getting in, however long it lasts, so runs stopped at different frames (one
// screenshot each) agree on it.
TEST(CityRadioTest, SittingStillTheRadioKeepsItsStationAndEveryRunTunesTheSameOne)
{
    std::string tuned;
    int station = -1;
    {
        CityReplay replay("CityCarSitStill");
        auto* radio = Game::Audio::RadioManager::Instance();
        ASSERT_NE(radio, nullptr);
        replay.Play(Seated);
        ASSERT_TRUE(radio->IsPlay());
        station = radio->CurrentRadioIndex();
        tuned = radio->RadioNameText->GetText();
        EXPECT_FALSE(tuned.empty());
        while (!replay.Finished()) {
            replay.Play(1);
            ASSERT_EQ(radio->CurrentRadioIndex(), station) << "after " << replay.Trace().size() << " frames";
        }
        EXPECT_EQ(radio->RadioNameText->GetText(), tuned);
    }
    CityReplay shorter("CityCarSitStill");
    auto* radio = Game::Audio::RadioManager::Instance();
    ASSERT_NE(radio, nullptr);
    shorter.Play(Seated + 60);
    ASSERT_TRUE(radio->IsPlay());
    EXPECT_EQ(radio->CurrentRadioIndex(), station);
    EXPECT_EQ(radio->RadioNameText->GetText(), tuned);
}

} // namespace
} // namespace app
