// One-shot sounds at places in the world: chosen by kind, by name or given as a clip, played by pooled sound
// objects at the manager's level under the game-sound settings.
#include "src/audio/PointSoundManager.h"

#include "tests/src/audio/SoundSettingsTest.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/core/GameplayUtils.h"
#include "src/core/PoolManager.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace engine;
using Game::Audio::PointSoundManager;
using Game::Audio::TypeOfSound;

namespace {

// A silent clip with 1000 samples to the second, so 0.5 gives 500. Only its length and identity
// matter to the tests.
std::shared_ptr<AudioClip> Clip(float seconds)
{
    return std::make_shared<AudioClip>(1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000.0f)));
}

// A manager at level 0.5 beside the pool, with three hit clips, a horn and two clips named "Door", under a
// game-sound volume of 0.8.
class PointSoundManagerTest : public SoundSettingsTest {
protected:
    PointSoundManagerTest()
    {
        GameObject* managers = GameObject::Create("Managers");
        // The object stays inactive while its components are filled in, because the manager goes
        // through its clip list when it wakes. Activating it earlier would wake it with no
        // templates or clips.
        managers->SetActive(false);
        pool = managers->AddComponent<Game::GlobalComponent::PoolManager>();
        sounds = managers->AddComponent<PointSoundManager>();
        sounds->pointSound = Resources::LoadPrototype("Prefabs/PointSound");
        sounds->SamplePointSound3D = Resources::LoadPrototype("Prefabs/PointSound3D");
        sounds->Volume = 0.5f;
        for (int i = 0; i < 3; ++i)
            Add("Hit", hits[i], TypeOfSound::hit);
        Add("Horn", horn, TypeOfSound::Klaxon);
        Add("Door", firstDoor, TypeOfSound::None);
        Add("Door", lastDoor, TypeOfSound::None);
        managers->SetActive(true);
    }

    // Needs `sounds` to be set. Each clip gets its own volume of 0.5, which multiplies the
    // manager's level.
    void Add(const char* name, const std::shared_ptr<AudioClip>& clip, TypeOfSound type)
    {
        PointSoundManager::AudioClipConfig config;
        config.name = name;
        config.clip = clip;
        config.volume = 0.5f;
        config.type = type;
        sounds->AudioClips.push_back(config);
    }

    // The sources of the sound objects out of the pool now.
    std::vector<AudioSource*> Playing() const
    {
        // The pool fills at most the eight places offered and returns how many it used. A test
        // with more sounds out has to ask the pool for its count instead.
        std::vector<AudioSource*> playing(8, nullptr);
        playing.resize(static_cast<std::size_t>(pool->GetItemInUse<AudioSource>(std::span<AudioSource*>(playing))));
        return playing;
    }

    Game::GlobalComponent::PoolManager* pool = nullptr;
    PointSoundManager* sounds = nullptr;
    std::shared_ptr<AudioClip> hits[3] = {Clip(0.5f), Clip(0.5f), Clip(0.5f)};
    std::shared_ptr<AudioClip> horn = Clip(0.5f), firstDoor = Clip(0.5f), lastDoor = Clip(0.5f);
};

TEST_F(PointSoundManagerTest, AKindPlaysOneOfItsClipsAndAnUnconfiguredKindNothing)
{
    for (int i = 0; i < 12; ++i)
        sounds->PlaySoundAtPoint({1, 2, 3}, TypeOfSound::hit);
    std::vector<AudioSource*> playing = Playing();
    ASSERT_EQ(playing.size(), 8u) << "the first eight of twelve";
    std::vector<const AudioClip*> heard;
    for (AudioSource* source : playing) {
        EXPECT_TRUE(source->Clip() == hits[0] || source->Clip() == hits[1] || source->Clip() == hits[2]);
        EXPECT_EQ(source->transform().Position(), Vector3(1, 2, 3));
        if (std::find(heard.begin(), heard.end(), source->Clip().get()) == heard.end())
            heard.push_back(source->Clip().get());
    }
    // With an even choice among three clips, all eight would be the same only once in 2187 runs.
    EXPECT_GT(heard.size(), 1u) << "a random one each time";

    LogCapture log;
    // 30 frames of 0.02 s are 0.6 s, longer than the 0.5 s clips, so every sound object is back
    // before the kind without clips is tried.
    Frames(30); // every clip has played
    sounds->PlaySoundAtPoint({}, TypeOfSound::Fail);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong type"));
    EXPECT_TRUE(Playing().empty());
}

// Warm before the first sound: a street's horns and hits overlapping take no new sound object.
TEST_F(PointSoundManagerTest, TheSoundPoolsAreFilledBeforeTheFirstSound)
{
    // One frame is enough to fill both pools with 16 objects each.
    Frames(1);
    const int made = pool->TotalItemsCount;
    EXPECT_EQ(pool->GetConfig(*sounds->pointSound)->Wrapper()->transform().ChildCount(), 16);
    EXPECT_EQ(pool->GetConfig(*sounds->SamplePointSound3D)->Wrapper()->transform().ChildCount(), 16);
    // No frame passes between these, so all 16 horns overlap and use up the filled pool exactly.
    // An unchanged total shows that none was made on demand.
    for (int i = 0; i < 16; ++i)
        sounds->PlaySoundAtPoint({}, TypeOfSound::Klaxon);
    EXPECT_EQ(pool->GetConfig(*sounds->pointSound)->ItemsInUse(), 16);
    EXPECT_EQ(pool->TotalItemsCount, made);
}

TEST_F(PointSoundManagerTest, ByNameTheLastConfigurationWins)
{
    sounds->PlaySoundAtPoint({}, std::string("Door"));
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0]->Clip(), lastDoor);

    LogCapture log;
    // Names are matched by case: this one is refused with an error, and the sound still out is the
    // earlier Door.
    sounds->PlaySoundAtPoint({}, std::string("door"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong sound name"));
    EXPECT_EQ(Playing().size(), 1u);
}

TEST_F(PointSoundManagerTest, SoundsFollowTheGameSoundVolumeAndFallSilentWhilePaused)
{
    sounds->PlaySoundAtPoint({}, TypeOfSound::Klaxon);
    // Manager level 0.5 times game-sound volume 0.8 is 0.4; the horn's own 0.5 brings what is
    // heard to 0.2.
    EXPECT_FLOAT_EQ(sounds->CurrentVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Heard(*Playing()[0]), 0.2f);

    Game::GameplayUtils::PauseGame();
    EXPECT_EQ(sounds->CurrentVolume(), 0.0f);
    // A sound may start during the pause and still takes an object from the pool, but it has to be
    // as silent as the one already out.
    sounds->PlaySoundAtPoint({}, TypeOfSound::Klaxon);
    for (AudioSource* source : Playing())
        EXPECT_EQ(Heard(*source), 0.0f);

    Game::GameplayUtils::ResumeGame();
    sounds->PlaySoundAtPoint({}, TypeOfSound::Klaxon);
    EXPECT_FLOAT_EQ(sounds->CurrentVolume(), 0.4f);
    // No frame has passed, so all three horns are still out, and the one started during the pause
    // must also have come up to full level.
    for (AudioSource* source : Playing())
        EXPECT_FLOAT_EQ(Heard(*source), 0.2f);
}

TEST_F(PointSoundManagerTest, ASoundObjectIsOutOfThePoolForItsClipsLength)
{
    sounds->PlaySoundAtPoint({}, Clip(2.5f), 1.0f);
    // The clip ends at frame 125, 2.5 s / 0.02 s. One frame before that the object is still out;
    // at frame 126, 2.52 s, it has to be back.
    Frames(124); // 2.48 s
    EXPECT_EQ(Playing().size(), 1u);
    Frames(2);
    EXPECT_TRUE(Playing().empty());
}

// A configuration without a clip is left out when the manager wakes, with its place in the list.
TEST_F(PointSoundManagerTest, AConfigurationWithoutAClipIsSkippedWithItsIndex)
{
    GameObject* other = GameObject::Create("OtherSounds");
    // Inactive until the list is complete, as in the fixture, so that the skipping happens when it
    // is activated below.
    other->SetActive(false);
    auto* manager = other->AddComponent<PointSoundManager>();
    manager->pointSound = sounds->pointSound;
    const std::pair<const char*, bool> configs[] = {{"Horn", true}, {"Silent", false}, {"Door", true}, {"Mute", false}};
    for (const auto& [name, withClip] : configs) {
        PointSoundManager::AudioClipConfig config;
        config.name = name;
        config.clip = withClip ? Clip(0.5f) : nullptr;
        config.type = TypeOfSound::Klaxon;
        manager->AudioClips.push_back(config);
    }
    LogCapture log;
    other->SetActive(true);
    // Exactly these two messages, so leaving the 3D template unset logs nothing.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Point sound 1 (\"Silent\") has no clip and is skipped"));
    // The index is the place in the list as configured: Mute is reported as 3, not as 2 after
    // Silent has gone.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Point sound 3 (\"Mute\") has no clip and is skipped"));
    ASSERT_EQ(manager->AudioClips.size(), 2u);
    EXPECT_EQ(manager->AudioClips[0].name, "Horn");
    EXPECT_EQ(manager->AudioClips[1].name, "Door");
}

TEST_F(PointSoundManagerTest, CustomAnd3DSoundsUseTheirTemplatesAtTheManagersLevel)
{
    GameObject* custom = Resources::LoadPrototype("Prefabs/PointSound3D");
    struct Case {
        const char* form;
        GameObject* expected;
    };
    // A null template falls back to the ordinary point sound. Each case names the template whose
    // pool must have supplied the object.
    for (const Case& c : {Case{"custom", custom}, Case{"custom without a template", sounds->pointSound.Get()},
                          Case{"3D", sounds->SamplePointSound3D.Get()}}) {
        const std::string form = c.form;
        const std::shared_ptr<AudioClip> clip = Clip(0.5f);
        if (form == "3D")
            sounds->Play3DSoundOnPoint({4, 0, 0}, clip);
        else
            sounds->PlayCustomClipAtPoint({4, 0, 0}, clip, form == "custom" ? custom : nullptr);
        ASSERT_EQ(Playing().size(), 1u) << c.form;
        AudioSource* source = Playing()[0];
        EXPECT_EQ(source->Clip(), clip) << c.form;
        EXPECT_EQ(pool->GetConfig(*c.expected)->ItemsInUse(), 1) << c.form;
        // Clips passed in directly have no configured volume, so only the manager's 0.5 * 0.8
        // applies.
        EXPECT_FLOAT_EQ(Heard(*source), 0.4f) << c.form;
        // Lets the 0.5 s clip end; otherwise the next case would find two sounds out.
        Frames(30);
    }
    // Without a clip no object is taken from the pool at all.
    sounds->PlayCustomClipAtPoint({}, nullptr, nullptr);
    EXPECT_TRUE(Playing().empty());
}

} // namespace
