/*
 * Keeps each playing sound in a slot and, once a frame, decides which of them are heard.
 * StartSound fills a slot and lists it in `live`; RunPhase then moves the sounds on, stops the
 * finished ones and lets ShareVoices hand out the voices. A slot and its voice point at each
 * other, as do a slot and its place in `live`, so both sides must change together. Time is kept
 * per sound, not read from the device, so a sound without a voice still moves on.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float MaxPitch = 3.0f;
constexpr int LowestPriority = 256;
// Sounds kept room for from the start: a city's engines, klaxons and steps start and stop without allocating.
constexpr std::size_t ReservedSounds = 256;

// The lists that hold at most one entry a sound slot, given room for every slot: they never grow as sounds come
// and go, only with the slots.
template <typename... Lists>
void ReserveAll(std::size_t slots, Lists&... lists)
{
    (lists.reserve(slots), ...);
}

// Effects (and sources left in the master group) are game sounds; music and the interface play through a pause.
bool FollowsGameTime(AudioGroup group) { return group == AudioGroup::Effects || group == AudioGroup::Master; }

// With a minimum of 1 and a maximum of 5, a distance of 2 gives 1 / 2 = 0.5 in logarithmic mode
// and 1 - 1 / 4 = 0.75 in linear.
float DistanceGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance)
{
    // The floor keeps nearest / d from becoming 0 / 0 at distance 0.
    const float nearest = std::max(minDistance, 1e-4f);
    // std::clamp needs its bounds in order, so a maximum below the minimum counts as equal to it;
    // linear mode then drops straight from 1 to 0 there.
    const float farthest = std::max(maxDistance, nearest);
    const float d = std::clamp(distance, nearest, farthest);
    if (mode == AudioRolloffMode::Linear)
        return farthest > nearest ? 1.0f - (d - nearest) / (farthest - nearest) : (distance <= nearest ? 1.0f : 0.0f);
    return nearest / d;
}

} // namespace

AudioSystem::AudioSystem()
{
    voices.assign(DefaultVoiceCount, -1);
    slots.reserve(ReservedSounds);
    ReserveAll(slots.capacity(), freeSlots, live, candidates, ended);
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current()
{
    if (!Runtime::Exists())
        return nullptr;
    // Looked up once per runtime: sources ask on every call.
    static std::uint64_t generation = 0;
    static AudioSystem* found = nullptr;
    Runtime& runtime = Runtime::Current();
    if (generation != runtime.Generation()) {
        found = runtime.FindSystem<AudioSystem>();
        generation = runtime.Generation();
    }
    return found;
}

void AudioSystem::SetOutput(AudioOutput value)
{
    if (value == output)
        return;
    CloseDevice();
    output = value;
}

void AudioSystem::SetVoiceCount(int count)
{
    // The device is opened for a fixed count of voices. Closing must come first: it uses the old
    // `voices` entries to find the sounds whose `voice` has to be cleared.
    CloseDevice();
    voices.assign(static_cast<std::size_t>(std::max(count, 1)), -1);
}

int AudioSystem::VoicesInUse() const
{
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](int sound) { return sound >= 0; }));
}

std::vector<float> AudioSystem::Render(int frames)
{
    if (output != AudioOutput::Memory || frames <= 0 || !EnsureDevice())
        return {};
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
    device->Render(mix.data(), frames);
    return mix;
}

void AudioSystem::SetVolume(AudioGroup group, float volume)
{
    volumes[static_cast<std::size_t>(group)] = Mathf::Clamp01(volume);
}

int AudioSystem::StartSound(std::shared_ptr<AudioClip> clip, AudioSource* owner, bool main, float volumeScale, float delay)
{
    int index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        // Growing `slots` can move the sounds, so a Sound reference does not outlast a StartSound
        // call.
        index = static_cast<int>(slots.size());
        slots.emplace_back();
        if (live.capacity() < slots.capacity())
            ReserveAll(slots.capacity(), freeSlots, live, candidates, ended);
    }
    Sound& sound = slots[static_cast<std::size_t>(index)];
    sound = Sound{};
    sound.clip = std::move(clip);
    sound.owner = owner;
    sound.main = main;
    sound.volumeScale = volumeScale;
    sound.delay = delay;
    sound.sequence = nextSequence++;
    sound.live = static_cast<int>(live.size());
    live.push_back(index);
    if (owner && !main)
        ++owner->oneShots;
    return index;
}

void AudioSystem::Schedule(int index, double startAt)
{
    Sound& sound = slots[static_cast<std::size_t>(index)];
    sound.scheduled = true;
    sound.startAt = startAt;
}

void AudioSystem::PlayAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume, AudioGroup group)
{
    // The point and group are written afterwards because StartSound resets the slot.
    const int index = StartSound(std::move(clip), nullptr, false, volume, 0.0f);
    slots[static_cast<std::size_t>(index)].point = position;
    slots[static_cast<std::size_t>(index)].pointGroup = group;
}

void AudioSystem::StopSound(int index)
{
    // Needs a slot in use, as a free one has no place in `live`. The slot may be reused by the
    // next StartSound, so the owner's index is cleared here too.
    Sound& sound = slots[static_cast<std::size_t>(index)];
    ReleaseVoice(sound);
    if (AudioSource* owner = sound.owner) {
        if (sound.main)
            owner->sound = -1;
        else
            --owner->oneShots;
        if (owner->sound < 0 && owner->oneShots == 0)
            owner->paused = false;
    }
    // The last entry fills the gap: stopping 4 in {4, 7, 9} leaves {9, 7}, and 9's `live` becomes
    // 0. The sound's own `live` is set to -1 afterwards, as it may itself be the last.
    const int at = sound.live;
    live[static_cast<std::size_t>(at)] = live.back();
    slots[static_cast<std::size_t>(live[static_cast<std::size_t>(at)])].live = at;
    live.pop_back();
    sound.live = -1;
    sound.owner = nullptr;
    sound.clip.reset();
    freeSlots.push_back(index);
}

void AudioSystem::StopAllOf(const AudioSource& owner)
{
    // Backwards: a removal moves the last sound, already visited, into the place left.
    for (std::size_t i = live.size(); i-- > 0;)
        if (slots[static_cast<std::size_t>(live[i])].owner == &owner)
            StopSound(live[i]);
}

void AudioSystem::Seek(int index, float time)
{
    Sound& sound = slots[static_cast<std::size_t>(index)];
    sound.time = std::clamp(time, 0.0f, sound.clip->Length());
    if (sound.voice >= 0 && device)
        device->Seek(sound.voice, sound.time);
}

void AudioSystem::RunPhase(FramePhase phase)
{
    if (phase != FramePhase::AfterLateUpdate)
        return;
    const float delta = Time::UnscaledDeltaTime();
    const bool gamePaused = Time::TimeScale() == 0.0f;
    if (device)
        device->BeginChanges();
    PlaceListener();
    // Collected first and stopped after the loop, because StopSound reorders `live`. Stopping them
    // before ShareVoices frees their voices for this same frame.
    ended.clear();
    for (int index : live)
        if (!Advance(slots[static_cast<std::size_t>(index)], delta, gamePaused))
            ended.push_back(index);
    for (int index : ended)
        StopSound(index);
    ShareVoices(gamePaused);
    if (device)
        device->EndChanges();
}

void AudioSystem::PlaceListener()
{
    // Without a main camera the listener stays where it last was.
    if (const Camera* camera = Camera::Main()) {
        listenerPosition = camera->transform().Position();
        listenerRotation = camera->transform().Rotation();
    }
}

AudioGroup AudioSystem::GroupOf(const Sound& sound) { return sound.owner ? sound.owner->group : sound.pointGroup; }

bool AudioSystem::Held(const Sound& sound, bool gamePaused) const
{
    const AudioGroup group = GroupOf(sound);
    return (sound.owner && sound.owner->paused) || (gamePaused && FollowsGameTime(group));
}

bool AudioSystem::Advance(Sound& sound, float delta, bool gamePaused)
{
    // Returning before `fresh` is cleared means a sound started while held still begins at its
    // first moment once released.
    if (Held(sound, gamePaused))
        return true;
    float step = sound.fresh ? 0.0f : delta;
    sound.fresh = false;
    if (sound.scheduled) {
        const double now = Audio::Clock();
        if (now < sound.startAt)
            return true;
        // Replaces the zero step of a fresh sound with the time since the start: a clock of 10.02
        // and a start at 10.00 give 0.02.
        step = static_cast<float>(now - sound.startAt);
        sound.scheduled = false;
    } else if (sound.delay > 0.0f) {
        // With 0.010 left and a frame of 0.016, `delay` falls to -0.006 and the clip starts 0.006
        // in.
        sound.delay -= step;
        if (sound.delay > 0.0f)
            return true;
        step = -sound.delay; // the part of the frame after the start
        sound.delay = 0.0f;
    }
    const float length = sound.clip->Length();
    if (length <= 0.0f)
        return false;
    const float pitch = sound.owner ? std::clamp(sound.owner->pitch, 0.0f, MaxPitch) : 1.0f;
    sound.time += step * pitch;
    if (sound.time >= length) {
        // `main` is set only by Begin, which passes its own source, so `owner` is not null here.
        if (!(sound.main && sound.owner->loop))
            return false;
        // Keeps the overshoot so the loop stays in time: 2.05 in a clip of 2 becomes 0.05.
        sound.time = std::fmod(sound.time, length);
    }
    return true;
}

Vector3 AudioSystem::PositionOf(const Sound& sound) const
{
    return sound.owner ? sound.owner->transform().Position() : sound.point;
}

float AudioSystem::GainOf(const Sound& sound) const
{
    const AudioSource* owner = sound.owner;
    // Silent but still a candidate: a muted source can hold a voice.
    if (owner && owner->mute)
        return 0.0f;
    const AudioGroup group = GroupOf(sound);
    // The master volume applies once to each group; a sound in the master group itself must not be
    // scaled by it twice.
    float gain = (owner ? Mathf::Clamp01(owner->volume) : 1.0f) * std::max(sound.volumeScale, 0.0f) *
                 volumes[static_cast<std::size_t>(AudioGroup::Master)] *
                 (group == AudioGroup::Master ? 1.0f : volumes[static_cast<std::size_t>(group)]);
    const float blend = owner ? Mathf::Clamp01(owner->spatialBlend) : 1.0f;
    if (blend > 0.0f) {
        const float distance = Vector3::Distance(PositionOf(sound), listenerPosition);
        const float fade = owner ? DistanceGain(owner->rolloffMode, owner->minDistance, owner->maxDistance, distance)
                                 : DistanceGain(AudioRolloffMode::Logarithmic, 1.0f, 500.0f, distance);
        // A fade of 0.2 at blend 0.5 gives 1 - 0.8 * 0.5 = 0.6.
        gain *= 1.0f + (fade - 1.0f) * blend;
    }
    return std::min(gain, 1.0f);
}

void AudioSystem::ShareVoices(bool gamePaused)
{
    candidates.clear();
    for (int index : live) {
        Sound& sound = slots[static_cast<std::size_t>(index)];
        // A held or waiting sound leaves its voice to others; its frozen `time` is where
        // StartVoice picks it up again.
        if (Held(sound, gamePaused) || Waiting(sound)) {
            ReleaseVoice(sound);
            continue;
        }
        sound.gain = GainOf(sound);
        const int priority = sound.owner ? std::clamp(sound.owner->priority, 0, LowestPriority) : LowestPriority / 2;
        candidates.push_back({index, priority, sound.gain, sound.voice >= 0, sound.sequence});
    }
    if (candidates.size() > voices.size()) {
        // `sequence` differs for each sound, so no two candidates tie and the choice is definite.
        // Preferring the holder of a voice keeps equal sounds from trading places.
        const auto ranksBefore = [](const Candidate& a, const Candidate& b) {
            if (a.priority != b.priority)
                return a.priority < b.priority;
            if (a.gain != b.gain)
                return a.gain > b.gain;
            if (a.holdsVoice != b.holdsVoice)
                return a.holdsVoice;
            return a.sequence < b.sequence;
        };
        const auto kept = candidates.begin() + static_cast<std::ptrdiff_t>(voices.size());
        // Only membership matters, so this partitions without a full sort: the best voices.size()
        // candidates come before `kept`, in no set order.
        std::nth_element(candidates.begin(), kept, candidates.end(), ranksBefore);
        for (auto it = kept; it != candidates.end(); ++it)
            ReleaseVoice(slots[static_cast<std::size_t>(it->sound)]);
        candidates.erase(kept, candidates.end());
    }
    // The cursor never has to go back or run off the end: the voices still held belong to
    // candidates, and there are no more candidates than voices.
    std::size_t free = 0;
    for (const Candidate& candidate : candidates) {
        Sound& sound = slots[static_cast<std::size_t>(candidate.sound)];
        if (sound.voice >= 0) {
            if (device)
                device->Update(sound.voice, SettingsOf(sound));
            continue;
        }
        while (voices[free] >= 0)
            ++free;
        StartVoice(sound, static_cast<int>(free));
    }
}

VoiceSettings AudioSystem::SettingsOf(const Sound& sound) const
{
    VoiceSettings settings;
    settings.gain = sound.gain;
    settings.pitch = sound.owner ? std::clamp(sound.owner->pitch, 0.0f, MaxPitch) : 1.0f;
    settings.loop = sound.main && sound.owner->loop;
    const float blend = sound.owner ? Mathf::Clamp01(sound.owner->spatialBlend) : 1.0f;
    if (blend > 0.0f) {
        const Vector3 relative = Quaternion::Inverse(listenerRotation) * (PositionOf(sound) - listenerPosition);
        // A sound at the listener's own place has no direction, so it counts as straight ahead.
        const Vector3 direction = relative.SqrMagnitude() > 1e-8f ? relative.Normalized() : Vector3::Forward();
        settings.position = Vector3::Lerp(Vector3::Forward(), direction, blend);
    }
    return settings;
}

void AudioSystem::StartVoice(Sound& sound, int voice)
{
    // The index comes from the address, so `sound` must be an element of `slots`, not a copy.
    voices[static_cast<std::size_t>(voice)] = static_cast<int>(&sound - slots.data());
    sound.voice = voice;
    if (EnsureDevice())
        device->Start(voice, sound.clip, sound.time, SettingsOf(sound));
}

void AudioSystem::ReleaseVoice(Sound& sound)
{
    if (sound.voice < 0)
        return;
    if (device)
        device->Stop(sound.voice);
    voices[static_cast<std::size_t>(sound.voice)] = -1;
    sound.voice = -1;
}

bool AudioSystem::EnsureDevice()
{
    if (device)
        return true;
    if (deviceFailed)
        return false;
    device = AudioDevice::Open(output, VoiceCount());
    deviceFailed = device == nullptr;
    return device != nullptr;
}

void AudioSystem::CloseDevice()
{
    // The sounds stay live and keep their time; the next ShareVoices starts them on voices afresh.
    for (int& index : voices) {
        if (index >= 0)
            slots[static_cast<std::size_t>(index)].voice = -1;
        index = -1;
    }
    device.reset();
    deviceFailed = false;
}

namespace {
// The constant exists for its initialiser, which registers the factory with the phases RunPhase
// answers to.
const bool registered = StandardSystems::Register(
    []() -> std::unique_ptr<EngineSystem> { return std::make_unique<AudioSystem>(); }, AudioSystem::Phases);
} // namespace

} // namespace engine
