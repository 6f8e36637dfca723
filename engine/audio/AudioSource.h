#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {

// How a spatial source fades with distance d from the listener, between the minimum distance (full volume
// up to it) and the maximum (no further change beyond it). Logarithmic: min / d. Linear: from 1 at the
// minimum down to 0 at the maximum.
ENGINE_ENUM(AudioRolloffMode, Logarithmic, Linear);

// Plays a clip from its object, and one-shots beside it. Its settings are data fields like any component's;
// the playback (isPlaying, time) is run by the audio system, which shares its voices among all sources (see
// AudioSystem). Disabling the source stops it, so a pooled object comes back silent.
//
// spatialBlend 0 plays the clip as it is (no distance or direction), 1 fully from the object's position;
// between, the distance fade and the direction are mixed in by that fraction. priority is 0 (most
// important) to 256, 128 by default. Values out of range (volume 0..1, pitch 0..3, blend 0..1, priority
// 0..256, distances not below 0) are played as the nearest in range.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // A new clip stops the one playing; the one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> value);
    float Volume() const { return volume; }
    void SetVolume(float value) { volume = value; }
    float Pitch() const { return pitch; }
    // Scales both the speed and the frequency; played within 0..3.
    void SetPitch(float value) { pitch = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    // A muted source plays on in silence.
    void SetMute(bool value) { mute = value; }
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value) { spatialBlend = value; }
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value) { minDistance = value; }
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value) { maxDistance = value; }
    AudioRolloffMode RolloffMode() const { return rolloffMode; }
    void SetRolloffMode(AudioRolloffMode value) { rolloffMode = value; }
    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    AudioGroup Group() const { return group; }
    void SetGroup(AudioGroup value) { group = value; }

    // Whether the clip is playing or waiting for its delayed start; false while paused.
    bool IsPlaying() const;
    // Seconds into the clip: 0 when stopped or still waiting for its start.
    float Time() const;
    // Moves the playing (or paused) clip to that point; nothing when no clip plays.
    void SetTime(float seconds);
    // Whether the clip is being heard on one of the audio system's voices now.
    bool HasVoice() const;

    // Plays the clip from its start (again, when it already plays). Nothing without a clip; a warning when
    // the source is not enabled on an active object.
    void Play();
    // Plays the clip after `delay` seconds of the source's own time.
    void PlayDelayed(float delay);
    // Plays the clip from the moment the audio clock (Audio::Clock) reaches `time`; from now when it has.
    // Scheduled starts keep to the clock even while the game is paused.
    void PlayScheduled(double time);
    // Stops the clip and the one-shots.
    void Stop();
    // Holds the clip and the one-shots where they are, until UnPause (or Play, or Stop).
    void Pause();
    void UnPause();
    // Plays `oneShot` once beside the clip, at this source's volume times `volumeScale`; the clip goes on.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Plays the clip once at a world position, fully spatial, in `group`, at `volume`.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1.0f,
                                AudioGroup group = AudioGroup::Effects);

    // Plays the clip each time the source is enabled.
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<AudioSource>& d);

private:
    friend class AudioSystem;

    bool CanPlay() const;
    // Plays the clip after `delay`, or from the audio clock time `startAt` when given.
    void Begin(float delay, const double* startAt = nullptr);

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    int priority = 128;
    AudioGroup group = AudioGroup::Effects;

    int sound = -1;    // the audio system's slot of the clip playing
    int oneShots = 0;  // one-shots still playing
    bool paused = false;
};

} // namespace engine
