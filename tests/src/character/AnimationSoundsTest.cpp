// Sounds played when an animation state begins: a given clip, or one of a kind of the point sound manager's,
// where the animator stands.
#include "src/character/looks/AnimationSounds.h"

#include "support/EngineTest.h"
#include "support/ManagersRoot.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "src/audio/PointSoundManager.h"

#include <memory>
#include <vector>

using namespace engine;
using Game::Audio::PointSoundManager;
using Game::Audio::TypeOfSound;

namespace {

class AnimationSoundsTest : public EngineTest {
protected:
    AnimationSoundsTest()
    {
        ManagersRoot managers;
        sounds = managers.Add<PointSoundManager>();
        sounds->pointSound = Resources::LoadPrototype("Prefabs/PointSound");
        PointSoundManager::AudioClipConfig landing;
        // landingClip is declared further down but already exists here: member initialisers run
        // before the constructor's body.
        landing.clip = landingClip;
        landing.type = TypeOfSound::HardLanding;
        sounds->AudioClips.push_back(landing);
        // The managers wake after the prototype and the clip list are in place.
        managers.Wake();

        GameObject* figure = GameObject::Create("Figure");
        figure->transform().SetPosition({3, 0, 4});
        animator = figure->AddComponent<Animator>();
        animator->SetController("Animation/Sounds");
        // Lets the animator enter its first state, so that the triggers set by the tests cause a
        // real change of state.
        Frames(1);
    }

    // The clips of the sound objects playing now, and where they play.
    struct Playing {
        const AudioClip* clip;
        Vector3 at;
    };
    // Searches all audio sources in the scene for those playing. The order of the result says
    // nothing about which sound started first.
    static std::vector<Playing> PlayingNow()
    {
        std::vector<Playing> playing;
        for (AudioSource* source : FindObjectsOfType<AudioSource>())
            if (source->IsPlaying())
                playing.push_back({source->Clip().get(), source->transform().Position()});
        return playing;
    }

    // Long enough to be still playing when the second sound starts, so the test can count two at
    // once; being silent does not stop a source from counting as playing.
    std::shared_ptr<AudioClip> landingClip =
        std::make_shared<AudioClip>(1, 8000, std::vector<std::int16_t>(8000, 0)); // 1 s of silence
    PointSoundManager* sounds = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimationSoundsTest, EnteringAStatePlaysItsSoundOnceWhereTheAnimatorStands)
{
    EXPECT_TRUE(PlayingNow().empty());
    // The trigger takes effect when the animator next updates, hence the single frame before
    // looking.
    animator->SetTrigger("Land");
    Frames(1);
    std::vector<Playing> playing = PlayingNow();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, landingClip.get());
    EXPECT_EQ(playing[0].at, Vector3(3, 0, 4));
    Frames(5); // staying in the state plays nothing more
    EXPECT_EQ(PlayingNow().size(), 1u);

    // Moved before the second state, so that a sound placed at the animator's old position would
    // be noticed.
    animator->transform().SetPosition({-2, 1, 0});
    animator->SetTrigger("Climb");
    Frames(1);
    playing = PlayingNow();
    ASSERT_EQ(playing.size(), 2u);
    // Loading the clip by name gives the same object the state plays, which is why comparing
    // pointers works.
    const std::shared_ptr<AudioClip> tone = Resources::Load<AudioClip>("Sounds/Tone");
    ASSERT_NE(tone, nullptr);
    // The tone may be either entry, so its position is taken from whichever one holds it; the
    // check below makes sure that one does.
    EXPECT_EQ(playing[1].clip == tone.get() ? playing[1].at : playing[0].at, Vector3(-2, 1, 0));
    EXPECT_TRUE(playing[0].clip == tone.get() || playing[1].clip == tone.get());
}

TEST_F(AnimationSoundsTest, AKindWithoutClipsIsReportedAndPlaysNothing)
{
    // The state still asks for a hard landing, but no clip of that kind is left to choose.
    sounds->AudioClips.clear();
    LogCapture log;
    animator->SetTrigger("Land");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong type"));
    EXPECT_TRUE(PlayingNow().empty());
}

TEST(AnimationSoundsSettings, TheSoundKindAndTheClipComeFromTheBehavioursSettings)
{
    struct Case {
        const char* kind;
        TypeOfSound expected;
        bool reported;
    };
    // A name that is no known kind and a setting that is absent end the same way: None, with one
    // error logged.
    for (const Case c : {Case{"HardLanding", TypeOfSound::HardLanding, false}, Case{"Fail", TypeOfSound::Fail, false},
                         Case{"Splash", TypeOfSound::None, true}, Case{"", TypeOfSound::None, true}}) {
        StateBehaviourSettings settings;
        // The empty kind stands for a missing setting, so nothing is stored for it.
        if (*c.kind)
            settings.Set("soundType", c.kind);
        Game::Character::PlaySoundTypeOnAnimation behaviour;
        LogCapture log;
        // The text says where the behaviour sits, and it is put in front of the error, as the last
        // check of this test shows.
        behaviour.Configure(settings, "controller X: state \"Land\"");
        EXPECT_EQ(behaviour.soundType, c.expected) << c.kind;
        EXPECT_EQ(log.Count(LogLevel::Error), c.reported ? 1 : 0) << c.kind;
    }
    Game::Character::PlaySoundOnAnimation withoutClip;
    LogCapture log;
    withoutClip.Configure(StateBehaviourSettings{}, "controller X: state \"Climb\"");
    EXPECT_EQ(withoutClip.sound, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "controller X: state \"Climb\": PlaySoundOnAnimation has no \"sound\""));
}

} // namespace
