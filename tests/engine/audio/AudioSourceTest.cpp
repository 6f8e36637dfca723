/*
 * Checks the life of a playing source as frames go by: start, pitch, loop, one-shots, delay,
 * pause, time scale and disabling. The tests make a source with the Source helper and a generated
 * Tone, then advance the world with Frames and read Time, IsPlaying, HasVoice and the number of
 * voices in use. A clip begins on the first frame after Play, so n frames of 0.1 s leave it at (n
 * - 1) * 0.1 s. The expected times below rest on that rule.
 */
#include "engine/audio/AudioTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class AudioSources : public AudioTest {};

// A clip starts at the frame that plays it and runs on with the frames, faster with a higher pitch.
TEST_F(AudioSources, ReportIsPlayingAndTimeAsTheFramesGoBy)
{
    AudioSource& source = Source("Radio", {}, Tone(1.0f));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_TRUE(source.HasVoice());
    Frames(4, 0.1f);
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
    // Two frames at double pitch add 2 * 0.1 * 2 = 0.4 s to the 0.4 s already played.
    source.SetPitch(2.0f);
    Frames(2, 0.1f);
    EXPECT_NEAR(source.Time(), 0.8f, 1e-4f);
    source.SetTime(0.25f);
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    // From 0.25 s, four frames at pitch 2 would reach 1.05 s of a clip that lasts 1 s. A clip that
    // ran out reads as time 0.
    Frames(4, 0.1f); // past the end
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(Audio().VoicesInUse(), 0);
}

TEST_F(AudioSources, ALoopingClipWrapsAndPlaysOnUntilStopped)
{
    AudioSource& source = Source("Engine", {}, Tone(0.5f));
    source.SetLoop(true);
    source.Play();
    // The first frame starts the clip and seven advance it; 0.7 s in a clip of 0.5 s wraps to 0.2
    // s.
    Frames(8, 0.1f); // 0.7 s of play
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSources, AOneShotDoesNotStopTheClipAndStopEndsBoth)
{
    AudioSource& source = Source("Hero", {}, Tone(1.0f));
    source.Play();
    Frames(3, 0.1f);
    source.PlayOneShot(Tone(0.15f), 0.5f);
    source.PlayOneShot(Tone(0.15f));
    Frames(1, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
    // One voice for the clip and one for each one-shot, though all come from the same source.
    EXPECT_EQ(Audio().VoicesInUse(), 3);
    Frames(2, 0.1f); // the one-shots end
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Audio().VoicesInUse(), 1);

    source.PlayOneShot(Tone(0.5f));
    Frames(1, 0.1f);
    EXPECT_EQ(Audio().VoicesInUse(), 2);
    // The checks follow with no frame between, so Stop must free the voices at once.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio().VoicesInUse(), 0);
}

TEST_F(AudioSources, ANewClipStopsTheOneThatPlays)
{
    AudioSource& source = Source("Hero", {}, Tone(1.0f));
    source.Play();
    Frames(2, 0.1f);
    source.SetClip(Tone(1.0f));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Frames(2, 0.1f);
    // The new clip starts from zero; carried on from the old one, it would stand at 0.3 s.
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
}

// A delay counts from the frame of the call; a scheduled start keeps to the audio clock.
TEST_F(AudioSources, DelayedAndScheduledStartsWaitTheirTime)
{
    AudioSource& delayed = Source("Delayed", {}, Tone(1.0f));
    AudioSource& scheduled = Source("Scheduled", {}, Tone(1.0f));
    delayed.PlayDelayed(0.25f);
    scheduled.PlayScheduled(Audio::Clock() + 0.45);
    EXPECT_TRUE(delayed.IsPlaying());
    EXPECT_TRUE(scheduled.IsPlaying());
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(delayed.Time(), 0.0f);
    EXPECT_FALSE(delayed.HasVoice());
    // Four frames have passed, so 0.3 s since the starting frame less the delay of 0.25 s leaves
    // 0.05 s.
    Frames(1, 0.1f);
    EXPECT_NEAR(delayed.Time(), 0.05f, 1e-4f);
    EXPECT_TRUE(delayed.HasVoice());
    EXPECT_FLOAT_EQ(scheduled.Time(), 0.0f);
    Frames(3, 0.1f); // the clock at 0.7 s
    // A scheduled start is measured on the clock, so 0.7 - 0.45 = 0.25 s has been played.
    EXPECT_NEAR(scheduled.Time(), 0.25f, 1e-4f);

    scheduled.PlayScheduled(Audio::Clock() - 1.0); // a time gone by: from now
    Frames(2, 0.1f);
    // Play runs from the clock at the call, so both frames count, and the missed second is not
    // skipped over.
    EXPECT_NEAR(scheduled.Time(), 0.2f, 1e-4f);
}

TEST_F(AudioSources, PauseHoldsTheClipAndItsOneShotsUntilUnPause)
{
    AudioSource& source = Source("Hero", {}, Tone(1.0f));
    source.Play();
    source.PlayOneShot(Tone(1.0f));
    Frames(3, 0.1f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Frames(5, 0.1f);
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    EXPECT_EQ(Audio().VoicesInUse(), 0);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Frames(2, 0.1f);
    // Resuming costs no starting frame: both frames count, from 0.2 s to 0.4 s.
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
    EXPECT_EQ(Audio().VoicesInUse(), 2);
}

// A paused game (time scale 0) holds the game's sounds; music and the interface play on.
TEST_F(AudioSources, TimeScaleZeroHoldsGameSoundsButNotTheInterfaceOrMusic)
{
    AudioSource& shot = Source("Shot", {}, Tone(1.0f));
    AudioSource& click = Source("Click", {}, Tone(1.0f));
    AudioSource& music = Source("Music", {}, Tone(1.0f));
    click.SetGroup(AudioGroup::Interface);
    music.SetGroup(AudioGroup::Music);
    for (AudioSource* s : {&shot, &click, &music})
        s->Play();
    Frames(2, 0.1f);
    Time::SetTimeScale(0.0f);
    Frames(3, 0.1f);
    EXPECT_NEAR(shot.Time(), 0.1f, 1e-4f);
    EXPECT_TRUE(shot.IsPlaying());
    // A held sound gives up its voice but still reports that it is playing.
    EXPECT_FALSE(shot.HasVoice());
    EXPECT_NEAR(click.Time(), 0.4f, 1e-4f);
    EXPECT_NEAR(music.Time(), 0.4f, 1e-4f);
    Time::SetTimeScale(0.5f); // slowed, not paused: sounds play at their own speed
    Frames(1, 0.1f);
    // A frame of 0.1 s adds the full 0.1 s at half time scale.
    EXPECT_NEAR(shot.Time(), 0.2f, 1e-4f);
    EXPECT_TRUE(shot.HasVoice());
}

// Pooled objects are deactivated on return: their sources fall silent and stay so when taken again.
TEST_F(AudioSources, DisablingStopsTheSourceAndADisabledSourceDoesNotPlay)
{
    AudioSource& source = Source("Pooled", {}, Tone(1.0f));
    source.Play();
    source.PlayOneShot(Tone(1.0f));
    Frames(2, 0.1f);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio().VoicesInUse(), 0);
    source.gameObject().SetActive(true);
    Frames(1, 0.1f);
    EXPECT_FALSE(source.IsPlaying());

    // The object is active here; it is the component alone that is switched off, and that is
    // enough to refuse Play.
    source.SetEnabled(false);
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on \"Pooled\": cannot play while it is not enabled on an active object"));
}

TEST_F(AudioSources, AClipPlayedAtAPointPlaysOnceWithoutAnObject)
{
    AudioSource::PlayClipAtPoint(Tone(0.3f), {5, 0, 0}, 0.8f);
    Frames(1, 0.1f);
    EXPECT_EQ(Audio().VoicesInUse(), 1);
    // Three frames after the starting one bring the clip to its end at 0.3 s, and its voice is
    // freed.
    Frames(3, 0.1f);
    EXPECT_EQ(Audio().VoicesInUse(), 0);
}

TEST_F(AudioSources, SourcesWithoutAClipDoNothing)
{
    AudioSource& source = Source("Empty");
    source.Play();
    source.PlayOneShot(nullptr);
    AudioSource::PlayClipAtPoint(nullptr, {});
    // A frame is run so that a start still waiting would show up as a voice.
    Frames(1, 0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio().VoicesInUse(), 0);
}

} // namespace
