// The radio in vehicles: stations that go on as if they had kept playing, switched by the "Radio" control,
// through the music source of the background music.
#include "src/audio/BackgroundMusic.h"
#include "src/audio/RadioManager.h"
#include "src/audio/RadioSeat.h"

#include "support/EngineTest.h"
#include "support/ManagersRoot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Text.h"
#include "src/vehicles/VehicleController.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using Game::Audio::BackgroundMusic;
using Game::Audio::MusicList;
using Game::Audio::RadioManager;
using Game::Audio::RadioStation;

namespace {

// The hero's seat as the music asks it after the quest countdown's clip.
class Seat : public Component, public Game::Audio::IRadioSeat {
public:
    // Set straight on the component between rounds, so the next call that asks the seat gets the
    // new answer.
    bool withRadio = false;
    bool SeatedWithRadio() const override { return withRadio; }
    static void Declare(Declaration<Seat>&) {}
};

// The radio plays through the background music's `source`, so the tests check what it plays by
// reading that one source. Each test fills the stations it needs with clips first; the station
// list is shared with the radio, so no further hand-over is needed.
class RadioTest : public EngineTest {
protected:
    RadioTest()
    {
        ManagersRoot hud("Hud");
        feed = &hud.AddMessageFeed("Lines");
        panel = &hud.Child("RadioPanel");
        hud.Wake();

        GameObject* musicObject = GameObject::Create("Music");
        // The object stays inactive until the quest clip is set, so BackgroundMusic wakes with its
        // fields in place. The radio's object below is built the same way.
        musicObject->SetActive(false);
        source = musicObject->AddComponent<AudioSource>();
        music = musicObject->AddComponent<BackgroundMusic>();
        music->TimeQuestClip = Clip(30.0f);
        musicObject->SetActive(true);

        GameObject* radioObject = GameObject::Create("Radio");
        radioObject->SetActive(false);
        radio = radioObject->AddComponent<RadioManager>();
        stations = Resources::Load<MusicList>("Config/TestRadioStations");
        radio->m_Stations = stations;
        radio->RadioPanel = panel;
        radio->RadioNameText = panel->AddComponent<ui::Text>();
        radioObject->SetActive(true);
        // One frame runs before the test body, so game time is already slightly above zero when a
        // test starts.
        Frames(1);
    }
    ~RadioTest() override { VirtualInput::Reset(); }

    // A silent clip of `seconds`, at a low rate to stay small.
    static std::shared_ptr<AudioClip> Clip(float seconds)
    {
        // One channel at 1000 Hz, filled with zeros: 200 s takes 200,000 samples, where 44,100 Hz
        // would need 8.82 million.
        return std::make_shared<AudioClip>(1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000.0f)));
    }

    // Game time goes by in frames of 0.25 s.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }

    // Returns a reference into the list the radio holds, so clips or times written here are what
    // the radio sees at its next switch.
    RadioStation& Station(int index) { return (*stations)[index]; }

    // Tunes a station by switching to it from the one before.
    void TuneTo(int index)
    {
        // The radio may come on at some other station, so the loop steps forward, wrapping past
        // the last, until the index fits. `index` must be one of the stations, or the loop would
        // not end.
        radio->EnableRadio();
        while (radio->CurrentRadioIndex() != index)
            radio->NextStation();
    }

    // Reads the text off the message objects themselves, in the order the feed holds them; the
    // last entry is taken as the newest.
    std::vector<std::string> FeedLines() const
    {
        std::vector<std::string> texts;
        for (const auto& line : feed->ShowedMessages())
            texts.push_back(line->GetComponent<ui::Text>()->GetText());
        return texts;
    }

    Game::UI::InGameLogManager* feed = nullptr;
    GameObject* panel = nullptr;
    AudioSource* source = nullptr;
    BackgroundMusic* music = nullptr;
    RadioManager* radio = nullptr;
    MusicList* stations = nullptr;
};

TEST_F(RadioTest, EnteringShowsThePanelAndPlaysAStationLeavingStopsIt)
{
    Station(0).AudioClips = {Clip(200.0f), Clip(150.0f)};
    Station(1).AudioClips = {Clip(200.0f)};
    Station(2).AudioClips = {Clip(200.0f)};
    EXPECT_FALSE(panel->ActiveSelf());

    // No frame runs between this call and the checks, so the panel and the source have to change
    // within EnableRadio itself. The same goes for DisableRadio below.
    radio->EnableRadio();
    EXPECT_TRUE(radio->IsPlay());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Group(), AudioGroup::Music);

    radio->DisableRadio();
    EXPECT_FALSE(radio->IsPlay());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RadioTest, DisablingTheVehicleEngineSwitchesTheRadioOff)
{
    // All three stations get a clip, so the source has something to play whichever one comes on.
    Station(0).AudioClips = Station(1).AudioClips = Station(2).AudioClips = {Clip(200.0f)};
    auto* controller = GameObject::Create("Car")->AddComponent<Game::Vehicle::VehicleController>();
    radio->EnableRadio();
    // The car is not handed the radio by the test, so DisableEngine has to reach it by itself.
    controller->DisableEngine();
    EXPECT_FALSE(radio->IsPlay());
    EXPECT_FALSE(source->IsPlaying());
}

// A station left 10 s into a 200 s clip: tuned again while that clip would still play, it resumes where it
// would be; after it would have ended, another clip starts at a random place.
struct ResumeCase {
    float awaySeconds;
    bool sameClip;
    float position; // expected position when the same clip resumes
};

class RadioResumeTest : public RadioTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(RadioResumeTest, TunedAgainTheStationGoesOnAsIfItHadKeptPlaying)
{
    const ResumeCase c = GetParam();
    const auto left = Clip(200.0f);
    const auto other = Clip(120.0f);
    // With two clips, "another clip" than `left` can only be `other`, which makes the random
    // choice certain.
    Station(0).AudioClips = {left, other};
    Station(1).AudioClips = {Clip(300.0f)};
    Station(2).AudioClips = {Clip(300.0f)};
    // Another station is tuned first, so that enabling station 0 later is a real switch.
    TuneTo(1);
    RadioStation& station = Station(0);
    // The state of a station that has been left is written by hand: already tuned once, on clip 0,
    // left now at 10 s. Without StationEnabled it would count as tuned for the first time, which
    // FirstTuneStartsAnotherClipAtTheTimeSinceTheStart covers.
    station.StationEnabled = true;
    station.CurrentClipIndex = 0;
    station.LastTime = Time::FixedTime();
    station.LastClipTime = 10.0f;

    Wait(c.awaySeconds);
    radio->EnableStation(station);

    if (c.sameClip) {
        EXPECT_EQ(source->Clip(), left);
        // 30 s away gives 10 + 30 = 40 s. The slack of 0.1 s allows for the time being counted in
        // steps.
        EXPECT_NEAR(source->Time(), c.position, 0.1f);
    } else {
        EXPECT_EQ(source->Clip(), other);
        EXPECT_GE(source->Time(), 0.0f);
        // The start is random, so only its range is checked: with an offset of 1.5 s, between 0
        // and 118.5 s of the 120 s clip.
        EXPECT_LE(source->Time(), 120.0f - RadioManager::ClipOffset);
    }
    EXPECT_TRUE(source->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Away, RadioResumeTest,
                         ::testing::Values(ResumeCase{30.0f, true, 40.0f}, ResumeCase{250.0f, false, 0.0f},
                                           // 10 + 189 + 1.5 passes the end less the offset: the clip counts as over.
                                           ResumeCase{189.0f, false, 0.0f}));

TEST_F(RadioTest, SwitchingAwayRecordsWhereTheStationStood)
{
    Station(0).AudioClips = Station(1).AudioClips = Station(2).AudioClips = {Clip(200.0f)};
    TuneTo(0);
    // Jumps to 10 s in the clip instead of waiting for it, so the clip position and the game time
    // differ and can't be mistaken for one another in the record.
    source->SetTime(10.0f);
    // Read before the switch with no frame in between, so the recorded LastTime can be compared
    // without slack.
    const float leftAt = Time::FixedTime();
    radio->NextStation();
    EXPECT_EQ(radio->CurrentRadioIndex(), 1);
    EXPECT_FLOAT_EQ(Station(0).LastTime, leftAt);
    EXPECT_NEAR(Station(0).LastClipTime, 10.0f, 0.1f);
}

TEST_F(RadioTest, FirstTuneStartsAnotherClipAtTheTimeSinceTheStart)
{
    const auto first = Clip(180.0f);
    const auto second = Clip(100.0f);
    Station(0).AudioClips = {first, second};
    // The fixture has already used some time, so this waits just what is left up to about 20 s of
    // game time.
    Wait(20.0f - Time::FixedTime());
    TuneTo(1); // a silent station
    radio->EnableStation(Station(0));
    // Leaving out clip 0 leaves the second as the one choice. It is 100 s long, so a start at
    // about 20 s fits without being cut back.
    EXPECT_EQ(source->Clip(), second);
    EXPECT_NEAR(source->Time(), Time::FixedTime(), 0.1f);
    EXPECT_TRUE(Station(0).StationEnabled);
}

TEST_F(RadioTest, AOneClipStationReplaysItsClipWhenItEnds)
{
    const auto only = Clip(3.0f);
    Station(0).AudioClips = Station(1).AudioClips = Station(2).AudioClips = {only};
    TuneTo(0);
    // 4 s runs past the end of the 3 s clip, so a source still playing, at a time below 3 s, must
    // have started it again.
    Wait(4.0f);
    EXPECT_EQ(source->Clip(), only);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), 3.0f);
}

TEST_F(RadioTest, AStationWithoutClipsIsSilentButNamedInTheFeedAndOnThePanel)
{
    Station(0).AudioClips = {Clip(200.0f)};
    Station(1).AudioClips = {Clip(200.0f)};
    TuneTo(1);
    // Station 2 was given no clips above. Moving on to it must stop station 1's clip and not keep
    // it sounding.
    radio->NextStation();
    // The silence must last: 3 s are twelve frames in which the radio could still start something
    // late.
    Wait(3.0f);
    EXPECT_EQ(radio->CurrentRadioIndex(), 2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(panel->GetComponent<ui::Text>()->GetText(), "Quiet");
    const std::vector<std::string> lines = FeedLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Quiet");
}

// The control moves one station when it is released, not while it is held.
struct ControlCase {
    float value;
    int expected; // station after release, from station 1
};

class RadioControlTest : public RadioTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(RadioControlTest, TheControlMovesOneStationOnRelease)
{
    Station(0).AudioClips = Station(1).AudioClips = Station(2).AudioClips = {Clip(200.0f)};
    // From the middle station both directions lead to a neighbour without wrapping, so each
    // direction has its own result.
    TuneTo(1);
    VirtualInput::SimulateAxis("Radio", GetParam().value);
    // Ten frames held would show a control that moves on press or repeats while held.
    Frames(10);
    EXPECT_EQ(radio->CurrentRadioIndex(), 1);
    VirtualInput::SimulateAxis("Radio", 0.0f);
    Frames(3);
    EXPECT_EQ(radio->CurrentRadioIndex(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, RadioControlTest, ::testing::Values(ControlCase{1.0f, 2}, ControlCase{-1.0f, 0}));

TEST_F(RadioTest, StationsWrapAroundBothWays)
{
    TuneTo(2);
    // From 2 the next is 0, and from 0 the one before is 2.
    radio->NextStation();
    EXPECT_EQ(radio->CurrentRadioIndex(), 0);
    radio->PrevStation();
    EXPECT_EQ(radio->CurrentRadioIndex(), 2);
}

TEST_F(RadioTest, ABlockedRadioDoesNothing)
{
    Station(0).AudioClips = Station(1).AudioClips = Station(2).AudioClips = {Clip(200.0f)};
    radio->BlockRadio = true;
    radio->EnableRadio();
    EXPECT_FALSE(radio->IsPlay());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(source->IsPlaying());
    // A press and release, which would otherwise change the station, must not start any sound
    // while the radio is blocked.
    VirtualInput::SimulateAxis("Radio", 1.0f);
    Frames(2);
    VirtualInput::SimulateAxis("Radio", 0.0f);
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RadioTest, TheTimedQuestClipTakesOverAndBlocksTheRadioUntilItStops)
{
    Station(0).AudioClips = Station(1).AudioClips = Station(2).AudioClips = {Clip(200.0f)};
    radio->EnableRadio();
    // The clip and the radio share one source: the radio is switched off and blocked first, so
    // that it can't replace the looping clip.
    music->PlayTimeQuestClip();
    EXPECT_FALSE(radio->IsPlay());
    EXPECT_TRUE(radio->BlockRadio);
    EXPECT_EQ(source->Clip(), music->TimeQuestClip);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());

    // Nobody drives: the radio stays off.
    music->StopTimeQuestClip();
    EXPECT_FALSE(radio->BlockRadio);
    EXPECT_FALSE(source->IsPlaying());
    // The loop must be taken back, or the radio's next clip on this source would repeat instead of
    // ending.
    EXPECT_FALSE(source->Loop());
    EXPECT_FALSE(radio->IsPlay());

    // The hero sits in a vehicle with a radio: it plays again once the clip stops; in one without, it stays off.
    Seat* seat = GameObject::Create("Hero")->AddComponent<Seat>();
    for (const bool withRadio : {true, false}) {
        seat->withRadio = withRadio;
        music->PlayTimeQuestClip();
        music->StopTimeQuestClip();
        EXPECT_EQ(radio->IsPlay(), withRadio);
        // Each round then starts with the radio off, so a playing radio can only be the work of
        // StopTimeQuestClip.
        radio->DisableRadio();
    }
}

TEST_F(RadioTest, AClipStartsNoLaterThanItsEndLessTheOffset)
{
    Station(0).AudioClips = {Clip(200.0f)};
    TuneTo(0);
    // A clip of no station, to show that TurnClipFromPlace plays the clip it is given.
    const auto clip = Clip(200.0f);
    struct Case {
        float offset;
        float low, high;
    };
    // For a 200 s clip the latest start is 200 - 1.5 = 198.5 s. An offset of 500 is cut to that,
    // -5 is raised to 0 and 50 is kept. Exactly 0 asks for a random place, so the whole range is
    // allowed.
    for (const Case c : {Case{500.0f, 198.5f, 198.5f}, Case{-5.0f, 0.0f, 0.0f}, Case{50.0f, 50.0f, 50.0f},
                         Case{0.0f, 0.0f, 198.5f}}) {
        radio->TurnClipFromPlace(clip, c.offset);
        EXPECT_EQ(source->Clip(), clip);
        EXPECT_GE(source->Time(), c.low - 0.01f) << c.offset;
        EXPECT_LE(source->Time(), c.high + 0.01f) << c.offset;
    }
}

TEST(RadioRandomIndex, DrawsAnotherIndexInTheRange)
{
    // The upper bound is exclusive and the third argument is the index to avoid. With one index
    // there is no other to give, so that one comes back; an empty range gives its lower bound.
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 1, 0), 0);
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 0, 0), 0);
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 2, 0), 1);
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 2, 1), 0);
    // Leaves 0, 1 and 3. A draw that ignored the excluded index would pass all fifty rounds less
    // than once in a million runs.
    for (int draw = 0; draw < 50; ++draw) {
        const int index = RadioManager::GetRandomIndex(0, 4, 2);
        EXPECT_NE(index, 2);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 4);
    }
}

} // namespace
