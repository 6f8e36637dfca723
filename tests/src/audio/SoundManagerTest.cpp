// The sound settings: stored volumes, mutes, the listeners that hear them and the sources that follow them.
#include "src/audio/BaseSoundController.h"
#include "src/audio/SoundManager.h"

#include "tests/src/audio/SoundSettingsTest.h"

#include "src/core/BaseProfile.h"
#include "src/core/GameplayUtils.h"

#include <vector>

using namespace engine;
using Game::Audio::BaseDinamicSoundController;
using Game::Audio::BaseSoundController;
using Game::Audio::SoundManager;
using Game::Audio::SoundType;

namespace {

using SoundManagerProfileTest = BaseProfileTestStore;

TEST_F(SoundManagerProfileTest, AFreshProfileGivesFullVolumes)
{
    EXPECT_EQ(SoundManager().GetSoundValue(), 1.0f);
    EXPECT_EQ(SoundManager().GetMusicValue(), 1.0f);
    // Written to the profile and not through a manager. The next check builds a new SoundManager,
    // which has to read the stored 0.4 as it is made.
    Game::BaseProfile::SoundVolume(0.4f);
    EXPECT_FLOAT_EQ(SoundManager().GetSoundValue(), 0.4f);
}

// The sound settings with the values each listener list heard.
class SoundManagerTest : public SoundSettingsTest {
protected:
    // The base class has set 0.8 and 0.5 before this body runs, so those changes are not recorded
    // and the lists start empty.
    SoundManagerTest()
    {
        settings.SoundChanged += sound;
        settings.GameSoundChanged += gameSound;
        settings.MusicChanged += music;
    }
    // The settings are shared and outlive the test, while the listeners write into this object's
    // vectors. The base destructor sets the volumes once more after these members are gone, so a
    // listener still attached would write to destroyed memory.
    ~SoundManagerTest() override
    {
        settings.SoundChanged -= sound;
        settings.GameSoundChanged -= gameSound;
        settings.MusicChanged -= music;
    }

    // Comes back inactive, so a test can add a controller and set its fields before activating the
    // object applies them.
    AudioSource* Source(const char* name)
    {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<AudioSource>();
    }

    std::vector<float> soundHeard, gameSoundHeard, musicHeard;
    // Kept as members because the same delegate object is needed again to detach it.
    SoundManager::ValueChanged sound{[this](float v) { soundHeard.push_back(v); }};
    SoundManager::ValueChanged gameSound{[this](float v) { gameSoundHeard.push_back(v); }};
    SoundManager::ValueChanged music{[this](float v) { musicHeard.push_back(v); }};
};

TEST_F(SoundManagerTest, GameSoundMuteSilencesOnlyTheGameSoundListeners)
{
    settings.GameSoundMuted(true);
    // Muting tells the listeners too. Those values are dropped, so the lists below show exactly
    // one call each for the new volume.
    soundHeard.clear();
    gameSoundHeard.clear();
    settings.SetSoundValue(0.6f);
    EXPECT_EQ(soundHeard, std::vector<float>{0.6f});
    // The listeners are told what is to be heard, 0, while the stored volume is 0.6. That stored
    // value is what comes back on unmuting.
    EXPECT_EQ(gameSoundHeard, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(settings.GetSoundValue(), 0.6f);
    EXPECT_FLOAT_EQ(Game::BaseProfile::SoundVolume(), 0.6f);
    EXPECT_EQ(Audio::Volume(AudioGroup::Effects), 0.0f);
    EXPECT_FLOAT_EQ(Audio::Volume(AudioGroup::Interface), 0.6f);

    settings.GameSoundMuted(false);
    EXPECT_FLOAT_EQ(gameSoundHeard.back(), 0.6f);
    EXPECT_FLOAT_EQ(Audio::Volume(AudioGroup::Effects), 0.6f);
}

TEST_F(SoundManagerTest, MusicMuteTellsZeroAndKeepsTheStoredVolume)
{
    settings.MusicMuted(true);
    EXPECT_EQ(musicHeard, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(settings.GetMusicValue(), 0.5f);
    EXPECT_EQ(Audio::Volume(AudioGroup::Music), 0.0f);
    settings.MusicMuted(false);
    // Unmuting sends the stored 0.5 again, without anyone setting it.
    EXPECT_EQ(musicHeard, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(Audio::Volume(AudioGroup::Music), 0.5f);
    EXPECT_TRUE(soundHeard.empty());
}

TEST_F(SoundManagerTest, InterfaceMuteSilencesTheInterfaceSoundsOnly)
{
    settings.SoundMuted(true);
    EXPECT_EQ(soundHeard, std::vector<float>{0.0f});
    // The game sound listeners are told as well, but with their unchanged 0.8, since both kinds
    // share one volume and have separate mutes.
    EXPECT_EQ(gameSoundHeard, std::vector<float>{0.8f});
    EXPECT_EQ(Audio::Volume(AudioGroup::Interface), 0.0f);
    EXPECT_FLOAT_EQ(Audio::Volume(AudioGroup::Effects), 0.8f);
    // The fixture sets back the volumes but not the mutes, so a mute left on would carry over into
    // the next test through the shared settings.
    settings.SoundMuted(false);
}

TEST_F(SoundManagerTest, ByTypeTheMusicIsApartAndSoundAndGameSoundShareOneVolume)
{
    struct Case {
        SoundType type;
        float stored;
        SoundManager::ValueChangedList* list;
    };
    // The order matters: GameSound comes after Sound and overwrites the shared volume, 0.7 by 0.4,
    // which is checked after the loop.
    for (const Case& c : {Case{SoundType::Music, 0.3f, &settings.MusicChanged},
                          Case{SoundType::Sound, 0.7f, &settings.SoundChanged},
                          Case{SoundType::GameSound, 0.4f, &settings.GameSoundChanged}}) {
        settings.SetValueByType(c.stored, c.type);
        EXPECT_FLOAT_EQ(settings.GetValueByType(c.type), c.stored);
        const SoundManager::ValueChanged listener{[](float) {}};
        // The list itself comes back, not a copy, hence the comparison of addresses.
        EXPECT_EQ(&settings.AddValueChangeByType(c.type, listener), c.list);
        EXPECT_TRUE(c.list->Contains(listener));
        *c.list -= listener;
        EXPECT_FALSE(c.list->Contains(listener));
    }
    EXPECT_FLOAT_EQ(settings.GetValueByType(SoundType::Sound), 0.4f);
    EXPECT_FLOAT_EQ(Game::BaseProfile::MusicVolume(), 0.3f);
}

TEST_F(SoundManagerTest, AMusicSourceFollowsBothVolumesOnce)
{
    AudioSource* source = Source("Music");
    auto* controller = source->gameObject().AddComponent<BaseSoundController>();
    controller->VolumeEffect = 0.5f;
    controller->IsMusicPlayer = true;
    source->gameObject().SetActive(true);
    // 0.5 of its own × 0.8 sound × 0.5 music = 0.2. Heard multiplies the source's volume by its
    // group's, so music applied in both would give 0.1.
    EXPECT_FLOAT_EQ(Heard(*source), 0.2f);

    settings.SetSoundValue(0.4f);
    // 0.5 × 0.4 × 0.5 = 0.1.
    EXPECT_FLOAT_EQ(Heard(*source), 0.1f);
    settings.MusicMuted(true);
    EXPECT_EQ(Heard(*source), 0.0f);
    settings.MusicMuted(false);
    settings.SoundMuted(true);
    // The sound volume is a factor of a music source too, so muting the sound silences it although
    // the music is on.
    EXPECT_EQ(Heard(*source), 0.0f);
    settings.SoundMuted(false);
    EXPECT_FLOAT_EQ(Heard(*source), 0.1f);
}

TEST_F(SoundManagerTest, AGameSoundSourceMadeWhilePausedIsSilentUntilResumed)
{
    // The pause comes before the source is activated, so the controller can't rely on hearing the
    // change: it has to take up the muted state as it starts.
    Game::GameplayUtils::PauseGame();
    AudioSource* source = Source("Engine");
    auto* controller = source->gameObject().AddComponent<BaseSoundController>();
    controller->VolumeEffect = 0.5f;
    controller->IsInGameSound = true;
    source->gameObject().SetActive(true);
    EXPECT_EQ(source->Group(), AudioGroup::Effects);
    EXPECT_EQ(Heard(*source), 0.0f);
    Game::GameplayUtils::ResumeGame();
    // 0.5 × 0.8 = 0.4; the music volume has no part in a game sound.
    EXPECT_FLOAT_EQ(Heard(*source), 0.4f);
}

TEST_F(SoundManagerTest, OneShotsAreSilentWhileTheirKindIsMuted)
{
    struct Case {
        SoundType type;
        AudioGroup group;
    };
    for (const Case& c : {Case{SoundType::GameSound, AudioGroup::Effects}, Case{SoundType::Music, AudioGroup::Music},
                          Case{SoundType::Sound, AudioGroup::Interface}}) {
        // Each kind has its own way to be muted: pausing for the game sounds, the two calls below
        // for music and interface. All are on in every round, so the rounds differ just in the
        // kind played.
        Game::GameplayUtils::PauseGame();
        settings.MusicMuted(true);
        settings.SoundMuted(true);
        // The one-shot plays in the group of its kind, and that group is silent while the kind is muted.
        SoundManager::PlaySoundAtPosition(std::make_shared<AudioClip>(1, 1000, std::vector<std::int16_t>(500)), {},
                                          c.type);
        EXPECT_EQ(Audio::Volume(c.group), 0.0f);
        Game::GameplayUtils::ResumeGame();
        settings.MusicMuted(false);
        settings.SoundMuted(false);
        EXPECT_GT(Audio::Volume(c.group), 0.0f);
    }
}

TEST_F(SoundManagerTest, ADynamicControllerFollowsOnlyWhileEnabled)
{
    AudioSource* first = Source("First");
    AudioSource* second = Source("Second");
    auto* controller = first->gameObject().AddComponent<BaseDinamicSoundController>();
    controller->VolumeEffect = 0.5f;
    controller->IsMusicPlayer = true;
    // The empty reference stands for a source that isn't there; the controller has to pass over it
    // and still serve the others.
    controller->sources = {Ref<AudioSource>(first), Ref<AudioSource>(second), Ref<AudioSource>()};
    first->gameObject().SetActive(true);
    // The second source has no controller of its own and follows the one on the first object: 0.5
    // × 0.8 × 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Heard(*second), 0.2f);

    settings.SetSoundValue(0.4f);
    EXPECT_FLOAT_EQ(Heard(*first), 0.1f);
    EXPECT_FLOAT_EQ(Heard(*second), 0.1f);

    controller->SetEnabled(false);
    settings.SetSoundValue(1.0f);
    // Following the change would give 0.5 × 1.0 × 0.5 = 0.25; the disabled controller leaves the
    // source at its last level.
    EXPECT_FLOAT_EQ(Heard(*second), 0.1f);
    controller->SetEnabled(true);
    // Enabling catches up with the change missed meanwhile, without a new one being sent.
    EXPECT_FLOAT_EQ(Heard(*second), 0.25f);
}

TEST_F(SoundManagerTest, TheSettingsScreenResendsTheStoredVolumes)
{
    GameObject* screen = GameObject::Create("Settings");
    screen->AddComponent<Game::Audio::LocalSoundManager>();
    // The component sends the volumes once it runs, so it needs a frame before the lists are read.
    Frames(1);
    // One value for each list: they are sent although nothing changed, so that listeners can take
    // them up.
    EXPECT_EQ(soundHeard, std::vector<float>{0.8f});
    EXPECT_EQ(musicHeard, std::vector<float>{0.5f});
    screen->GetComponent<Game::Audio::LocalSoundManager>()->SetMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(Game::BaseProfile::MusicVolume(), 0.1f);
}

} // namespace
