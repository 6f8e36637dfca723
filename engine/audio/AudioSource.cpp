/*
 * Turns calls on a source into requests to the current runtime's audio system, which does the
 * playing. Play, PlayDelayed and PlayScheduled meet in Begin, which keeps the slot index it gets
 * back; one-shots are only counted. The system updates `sound` and `oneShots` itself when a sound
 * stops or runs out, so nothing here polls for the end.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_TYPE(engine::AudioSource);

void AudioSource::SetClip(std::shared_ptr<AudioClip> value)
{
    if (value == clip)
        return;
    // StopSound sets `sound` back to -1, so IsPlaying is false at once.
    if (AudioSystem* system = AudioSystem::Current(); system && sound >= 0)
        system->StopSound(sound);
    clip = std::move(value);
}

bool AudioSource::IsPlaying() const { return sound >= 0 && !paused; }

float AudioSource::Time() const
{
    const AudioSystem* system = AudioSystem::Current();
    return system && sound >= 0 ? system->SoundAt(sound).time : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    if (AudioSystem* system = AudioSystem::Current(); system && sound >= 0)
        system->Seek(sound, seconds);
}

bool AudioSource::HasVoice() const
{
    const AudioSystem* system = AudioSystem::Current();
    return system && sound >= 0 && system->SoundAt(sound).voice >= 0;
}

bool AudioSource::CanPlay() const
{
    if (IsActiveAndEnabled())
        return AudioSystem::Current() != nullptr;
    Log::Warning("{}: cannot play while it is not enabled on an active object", Describe());
    return false;
}

void AudioSource::Begin(float delay, const double* startAt)
{
    // The clip is tested first because CanPlay logs a warning: a source without a clip stays
    // quiet.
    if (!clip || !CanPlay())
        return;
    AudioSystem& system = *AudioSystem::Current();
    // StartSound does not look for an earlier clip of this source; left alone, the old one would
    // play on with no index leading to it.
    if (sound >= 0)
        system.StopSound(sound);
    paused = false;
    sound = system.StartSound(clip, this, true, 1.0f, delay);
    // A past time becomes now: with the clock at 10 and a start at 8, Advance would otherwise skip
    // 2 seconds into the clip.
    if (startAt)
        system.Schedule(sound, std::max(*startAt, Audio::Clock()));
}

void AudioSource::Play() { Begin(0.0f); }

void AudioSource::PlayDelayed(float delay) { Begin(std::max(delay, 0.0f)); }

void AudioSource::PlayScheduled(double time) { Begin(0.0f, &time); }

void AudioSource::Stop()
{
    paused = false;
    if (AudioSystem* system = AudioSystem::Current(); system && (sound >= 0 || oneShots > 0))
        system->StopAllOf(*this);
}

// With nothing playing the flag stays false, since a one-shot started under it would be held from
// the outset.
void AudioSource::Pause() { paused = sound >= 0 || oneShots > 0; }

void AudioSource::UnPause() { paused = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    if (!oneShot || !CanPlay())
        return;
    AudioSystem::Current()->StartSound(std::move(oneShot), this, false, volumeScale, 0.0f);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume, AudioGroup group)
{
    if (AudioSystem* system = AudioSystem::Current(); system && clip)
        system->PlayAtPoint(std::move(clip), position, volume, group);
}

void AudioSource::OnEnable()
{
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Declare(Declaration<AudioSource>& d)
{
    // The playback state (`sound`, `oneShots`, `paused`) is left out: it describes only what the
    // running audio system is doing.
    d.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("priority", &AudioSource::priority)
        .Field("group", &AudioSource::group);
}

} // namespace engine
