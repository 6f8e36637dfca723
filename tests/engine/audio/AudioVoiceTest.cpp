#include "engine/audio/AudioTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class AudioVoices : public AudioTest {};

// Two voices for three sources: the lowest priority gives way, then the quietest, then the one started last.
TEST_F(AudioVoices, TheLowestPriorityThenTheQuietestGivesWay)
{
    struct Wish {
        int priority;
        float volume;
    };
    struct Case {
        const char* name;
        Wish wishes[3];
        int givesWay;
    };
    const Case cases[] = {
        {"priority", {{0, 0.2f}, {256, 1.0f}, {128, 0.5f}}, 1},
        {"volume", {{128, 1.0f}, {128, 0.5f}, {128, 0.2f}}, 2},
        {"priority before volume", {{10, 0.1f}, {20, 1.0f}, {10, 0.9f}}, 1},
        {"equal: the last started", {{128, 1.0f}, {128, 1.0f}, {128, 1.0f}}, 2},
    };
    for (const Case& c : cases) {
        Runtime own; // each case in a fresh world
        Audio().SetVoiceCount(2);
        AudioSource* sources[3];
        for (int i = 0; i < 3; ++i) {
            sources[i] = &Source("Source" + std::to_string(i), {}, Tone(1.0f));
            sources[i]->SetPriority(c.wishes[i].priority);
            sources[i]->SetVolume(c.wishes[i].volume);
            sources[i]->Play();
        }
        own.Step(0.1f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sources[i]->HasVoice(), i != c.givesWay) << c.name << ", source " << i;
        EXPECT_TRUE(sources[c.givesWay]->IsPlaying()) << c.name << ": it plays on in silence";
    }
}

TEST_F(AudioVoices, ASoundThatGaveWayIsHeardAgainWhenAVoiceFreesAndKeptTime)
{
    Audio().SetVoiceCount(1);
    AudioSource& loud = Source("Loud", {}, Tone(0.35f));
    AudioSource& quiet = Source("Quiet", {}, Tone(1.0f));
    quiet.SetVolume(0.3f);
    loud.Play();
    quiet.Play();
    Frames(2, 0.1f);
    EXPECT_TRUE(loud.HasVoice());
    EXPECT_FALSE(quiet.HasVoice());
    Frames(3, 0.1f); // the loud one ends
    EXPECT_FALSE(loud.IsPlaying());
    EXPECT_TRUE(quiet.HasVoice());
    EXPECT_NEAR(quiet.Time(), 0.4f, 1e-4f);

    // A louder newcomer takes the voice; the holder does not keep it against a better rank.
    loud.Play();
    Frames(1, 0.1f);
    EXPECT_TRUE(loud.HasVoice());
    EXPECT_FALSE(quiet.HasVoice());
}

// With a listener on the main camera, distance fades spatial sources: a near one is heard louder in the mix.
class AudioMix : public AudioTest {
protected:
    AudioMix()
    {
        Audio().SetOutput(AudioOutput::Memory);
        GameObject* camera = GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        listener = &camera->transform();
    }
    // The mix of the next 50 ms.
    float Heard() { return Loudness(Audio().Render(AudioSystem::MixFrequency / 20)); }

    Transform* listener = nullptr;
};

TEST_F(AudioMix, APlayingClipIsHeardAndAStoppedOneIsNot)
{
    AudioSource& source = Source("Radio", {}, Tone(1.0f));
    source.Play();
    Frames(1, 0.02f);
    EXPECT_TRUE(Audio().DeviceOpen());
    EXPECT_GT(Heard(), 0.05f);
    source.Stop();
    Frames(1, 0.02f);
    EXPECT_LT(Heard(), 0.001f);
}

// Clips come and go by the hundred (a new one is often made where a dead one lay, and the dead are forgotten
// as the list fills): each is heard with its own samples, loud or quiet.
TEST_F(AudioMix, EachClipPlayedIsHeardWithItsOwnSamplesAsClipsComeAndGo)
{
    AudioSource& source = Source("Horn");
    float loud = 0.0f;
    for (int i = 0; i < 150; ++i) {
        const float amplitude = i % 3 == 0 ? 1.0f : 0.25f;
        source.SetClip(Tone(0.5f, amplitude));
        source.Play();
        Frames(1, 0.02f);
        const float heard = Heard();
        if (i == 0)
            loud = heard;
        ASSERT_GT(loud, 0.05f);
        EXPECT_NEAR(heard, amplitude * loud, 0.1f * loud) << "clip " << i;
    }
}

TEST_F(AudioMix, AFarSpatialSourceIsQuieterThanANearOneAndTheListenerDistanceCounts)
{
    AudioSource& source = Source("Siren", {0, 0, 2}, Tone(1.0f));
    source.SetSpatialBlend(1.0f);
    source.SetLoop(true);
    source.Play();
    Frames(1, 0.02f);
    const float near = Heard();
    source.transform().SetPosition({0, 0, 60});
    Frames(1, 0.02f);
    Heard(); // the move fades in over the next samples
    const float far = Heard();
    EXPECT_GT(near, 0.05f);
    EXPECT_LT(far, near / 10.0f);
    listener->SetPosition({0, 0, 58});
    Frames(1, 0.02f);
    Heard();
    EXPECT_NEAR(Heard(), near, near * 0.1f);

    source.SetSpatialBlend(0.0f); // not spatial: the distance does not count
    listener->SetPosition({0, 0, -100});
    Frames(1, 0.02f);
    Heard();
    EXPECT_GT(Heard(), near);
}

TEST_F(AudioMix, GroupVolumesScaleTheirSourcesAndMasterScalesAll)
{
    AudioSource& effect = Source("Shot", {}, Tone(1.0f));
    AudioSource& click = Source("Click", {}, Tone(1.0f));
    click.SetGroup(AudioGroup::Interface);
    effect.SetLoop(true);
    click.SetLoop(true);
    effect.Play();
    Frames(1, 0.02f);
    Heard();
    const float alone = Heard();
    Audio::SetVolume(AudioGroup::Effects, 0.0f);
    Frames(1, 0.02f);
    Heard();
    EXPECT_LT(Heard(), 0.001f);
    click.Play();
    Frames(1, 0.02f);
    Heard();
    EXPECT_NEAR(Heard(), alone, alone * 0.1f);
    Audio::SetVolume(AudioGroup::Master, 0.0f);
    EXPECT_FLOAT_EQ(Audio::Volume(AudioGroup::Master), 0.0f);
    Frames(1, 0.02f);
    Heard();
    EXPECT_LT(Heard(), 0.001f);
}

// Without a sound card the game asks for the device all the same and plays on.
TEST_F(AudioVoices, TheDeviceOutputPlaysWithOrWithoutASoundCard)
{
    LogCapture log;
    Audio().SetOutput(AudioOutput::Device);
    AudioSource& source = Source("Radio", {}, Tone(0.5f));
    source.Play();
    Frames(2, 0.1f);
    EXPECT_TRUE(Audio().DeviceOpen());
    EXPECT_TRUE(source.HasVoice());
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(Audio().Render(100).empty());
}

} // namespace
