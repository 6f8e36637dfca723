// Sounds in the city, played as scripted runs: a kick, punches and a hard landing each sound where they happen,
// from the pool of sound objects, which all go back once their clips have played; the weapon panel's pause
// silences the game sounds; and the run's analytics record holds its start with the install id and nothing
// else that could tell who plays.
#include "app/CityReplay.h"

#include "src/audio/PointSoundManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/abilities/SuperLandingAbility.h"
#include "src/core/PoolManager.h"
#include "src/core/privacy/PrivacyPolicyManager.h"
#include "src/services/analytics/AnalyticsServiceAdapter.h"
#include "src/services/analytics/InstallId.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <span>

namespace app {
namespace {

using Game::GlobalComponent::PoolManager;

int SoundObjectsOut()
{
    const auto* pool = PoolManager::Instance().GetConfig("PointSound");
    return pool ? pool->ItemsInUse() : 0;
}

// Plays the rest of the script and tells how many sound objects were out at most, and the place of the first
// one seen, which must be where the blow or the landing happened.
struct Heard {
    int most = 0;
    std::optional<engine::Vector3> at;
};

Heard PlayListening(CityReplay& replay)
{
    Heard heard;
    std::array<engine::AudioSource*, 64> sources{};
    while (!replay.Finished()) {
        replay.Play(1);
        heard.most = std::max(heard.most, SoundObjectsOut());
        if (heard.at)
            continue;
        const int n = PoolManager::Instance().GetItemInUse(std::span<engine::AudioSource*>(sources));
        for (int i = 0; i < n && !heard.at; ++i)
            if (sources[static_cast<std::size_t>(i)]->gameObject().Name().starts_with("PointSound"))
                heard.at = sources[static_cast<std::size_t>(i)]->transform().Position();
    }
    return heard;
}

// South of a street bin, facing it: K kicks it loose with the kick's sound at the bin. (The target box is a fixed
// body, which a kick does not take.)
TEST(CitySoundsTest, AKickSoundsAtTheBinFromThePoolAndGivesItsSoundObjectBack)
{
    CityReplay replay("CityKick");
    replay.PlaceHero({-40.8f, 0.2f, -16.1f}, 0.0f);
    replay.Play(40);
    EXPECT_EQ(SoundObjectsOut(), 0);
    const engine::GameObject* bin = engine::GameObject::Find("StreetProps/Bin 84");
    ASSERT_NE(bin, nullptr);
    const engine::Vector3 standing = bin->transform().Position();
    const Heard heard = PlayListening(replay);
    EXPECT_GE(heard.most, 1) << "the kick made no sound";
    ASSERT_TRUE(heard.at);
    EXPECT_LT(engine::Vector3::Distance(*heard.at, standing), 1.5f);
    EXPECT_EQ(SoundObjectsOut(), 0) << "a sound object stayed out of the pool";
}

// Within a blow of the target box: the punches sound at the box.
TEST(CitySoundsTest, PunchesAtTheTargetBoxSoundThereAndTheirSoundObjectsGoBack)
{
    CityReplay replay("CityPunches");
    replay.PlaceHero({-42.0f + 2.6f * 0.7071f, 0.15f, -45.0f + 2.6f * 0.7071f}, 45.0f);
    const engine::GameObject* box = engine::GameObject::Find("TargetBox");
    ASSERT_NE(box, nullptr);
    const Heard heard = PlayListening(replay);
    EXPECT_GE(heard.most, 1) << "the punches made no sound";
    ASSERT_TRUE(heard.at);
    EXPECT_LT(engine::Vector3::Distance(*heard.at, box->transform().Position() + engine::Vector3(0, 1, 0)), 1.5f);
    EXPECT_EQ(SoundObjectsOut(), 0) << "a sound object stayed out of the pool";
}

// Off a roof onto a kiosk with superhero landings on: the hard landing sounds where the hero lands.
TEST(CitySoundsTest, AHardLandingSoundsWhereTheHeroLands)
{
    using Game::Character::Abilities::SuperLandingAbility;
    CityReplay replay("CityFall");
    replay.PlaceHero({177, 16.2f, 119}, 0);
    replay.Play(1);
    Game::Character::CharacterController::AnimationController* motor = Game::Character::PlayerInteractionsManager::Player()->Motor();
    ASSERT_NE(motor, nullptr);
    SuperLandingAbility::SetEnabled(true, *motor);
    const Heard heard = PlayListening(replay);
    SuperLandingAbility::SetEnabled(false, *motor);
    EXPECT_GE(heard.most, 1) << "the landing made no sound";
    ASSERT_TRUE(heard.at);
    const engine::Vector3 landed = replay.Trace().back().position;
    EXPECT_LT(engine::Vector3::Distance(*heard.at, landed), 3.0f);
    EXPECT_EQ(SoundObjectsOut(), 0);
}

// Tab opens the weapon panel, which pauses the game: game sounds, new ones too, are heard at 0 until it closes.
TEST(CitySoundsTest, TheWeaponPanelsPauseSilencesTheGameSounds)
{
    CityReplay replay("CityWeaponPanel");
    replay.Play(20);
    EXPECT_GT(engine::Audio::Volume(engine::AudioGroup::Effects), 0.0f);
    replay.Play(13);
    EXPECT_EQ(engine::Audio::Volume(engine::AudioGroup::Effects), 0.0f);
    ASSERT_NE(Game::Audio::PointSoundManager::Instance(), nullptr);
    EXPECT_EQ(Game::Audio::PointSoundManager::Instance()->CurrentVolume(), 0.0f);
}

// A player past the privacy gate: the record in the save directory starts with the run's start under the
// install id; besides that id and the fixed sign-up method it holds nothing about the player or the device.
TEST(CitySoundsTest, TheRunsRecordHoldsItsStartWithTheInstallIdAndNothingElseIdentifying)
{
    TempDirectory saves;
    {
        engine::PreferencesStore store;
        ASSERT_TRUE(store.Open(saves.Path() / "preferences.sqlite").Ok());
        store.SetInt(Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager::DefaultAcceptedKey, 1);
    }
    engine::Paths::SetSaveDirectory(saves.Path());
    std::string installId;
    {
        CityReplay replay("CityKick", "Game", saves.Path());
        replay.PlaceHero({-40.8f, 0.2f, -16.1f}, 0.0f);
        replay.Play();
        installId = Game::Analytics::InstallId::Get();
    }
    engine::Paths::SetSaveDirectory({});

    std::ifstream record(saves.Path() / Game::Analytics::AnalyticsServiceAdapter::RecordFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(record, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::vector<std::string>> members = {{"time", "install", "property", "value"}, {"time", "install", "event"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto document = engine::DataDocument::Parse(lines[i]);
        ASSERT_TRUE(document) << lines[i];
        std::vector<std::string> keys = document->Root().Keys();
        std::vector<std::string> expected = members[i];
        std::sort(keys.begin(), keys.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected) << lines[i];
        EXPECT_EQ(document->Root()["install"].AsString(), installId);
    }
    EXPECT_NE(lines[0].find(R"("property":"sign_up_method","value":"local")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("event":"T_Session_start")"), std::string::npos) << lines[1];
}

} // namespace
} // namespace app
