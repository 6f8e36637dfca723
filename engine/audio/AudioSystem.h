#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/EngineSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;
class AudioSource;
struct VoiceSettings;

// Where the mix goes. Null: OpenAL's loopback device, never rendered, so everything plays the same and
// nothing is heard (the default: tests, tools, headless runs). Memory: the same device, rendered on request
// (Render), for tests that listen to the mix. Device: the system's sound device; when there is none the
// output falls back to Null with one log line.
enum class AudioOutput { Null, Memory, Device };

// Plays what the audio sources ask for. Every runtime has one, in the AfterLateUpdate phase: there it places
// the listener at the main camera, advances every sound by the frame's unscaled time (effects hold while the
// time scale is 0), ends those that ran out, and shares the voices among the rest. A sound started during a
// frame begins at that frame's time: its first pass does not advance it.
//
// Voices: a fixed number of sounds (VoiceCount) are heard at once; each sound is a source's clip, one of its
// one-shots, or a clip played at a point. When more want to play, they are ranked by priority (lower number
// first), then by how loud they reach the listener (louder first), then a sound that holds a voice keeps it,
// then the one started first; the lowest ranked give way. A sound without a voice goes on in silence (its
// time advances) and is heard again when it ranks among the voices once more.
//
// The sound device is opened when the first voice starts and its OpenAL objects live only in the audio
// module's own files.
class AudioSystem final : public EngineSystem {
public:
    static constexpr std::initializer_list<FramePhase> Phases = {FramePhase::AfterLateUpdate};
    static constexpr int DefaultVoiceCount = 32;
    // Sample frames per second of the mix that Render gives.
    static constexpr int MixFrequency = 44100;

    AudioSystem();
    ~AudioSystem() override;

    // The current runtime's audio system; null when there is no runtime.
    static AudioSystem* Current();

    AudioOutput Output() const { return output; }
    // Takes effect at once: a device already open is closed and the sounds that had voices get them again.
    void SetOutput(AudioOutput value);
    int VoiceCount() const { return static_cast<int>(voices.size()); }
    // At least 1; voices in use are reassigned by the rule at the next frame.
    void SetVoiceCount(int count);
    int VoicesInUse() const;
    // Whether a sound device is open (after the first voice started).
    bool DeviceOpen() const { return device != nullptr; }

    // The next `frames` sample frames of the mix, stereo interleaved, -1..1; empty unless the output is Memory.
    std::vector<float> Render(int frames);

    float Volume(AudioGroup group) const { return volumes[static_cast<std::size_t>(group)]; }
    void SetVolume(AudioGroup group, float volume);

    void RunPhase(FramePhase phase) override;

private:
    friend class AudioSource;

    // One sound being played: a source's clip (`main`), one of its one-shots, or a clip at a point (no owner).
    struct Sound {
        std::shared_ptr<AudioClip> clip;
        AudioSource* owner = nullptr;
        Vector3 point;           // where a sound without an owner plays
        AudioGroup pointGroup = AudioGroup::Effects; // the group of a sound without an owner
        float volumeScale = 1.0f;
        float time = 0.0f;       // seconds into the clip
        float delay = 0.0f;      // seconds of its own time before it starts
        double startAt = 0.0;    // the audio clock time it starts at, when `scheduled`
        float gain = 0.0f;       // how loud it reaches the listener, worked out each frame
        std::uint64_t sequence = 0;
        int voice = -1;
        int live = -1;           // its place in `live`, or -1 for a free slot
        bool main = false;
        bool fresh = true;       // started since the last pass: this frame's time is not its own
        bool scheduled = false;
    };
    static AudioGroup GroupOf(const Sound& sound);
    struct Candidate {
        int sound;
        int priority;
        float gain;
        bool holdsVoice;
        std::uint64_t sequence;
    };

    // Called by AudioSource.
    int StartSound(std::shared_ptr<AudioClip> clip, AudioSource* owner, bool main, float volumeScale, float delay);
    void Schedule(int sound, double startAt);
    void PlayAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume, AudioGroup group);
    void StopSound(int sound);
    void StopAllOf(const AudioSource& owner);
    const Sound& SoundAt(int sound) const { return slots[static_cast<std::size_t>(sound)]; }
    void Seek(int sound, float time);

    // One frame's work.
    void PlaceListener();
    // Paused by its source, or a game sound while the time scale is 0: no time passes for it.
    bool Held(const Sound& sound, bool gamePaused) const;
    static bool Waiting(const Sound& sound) { return sound.delay > 0.0f || sound.scheduled; }
    // Advances the sound; false when it has ended.
    bool Advance(Sound& sound, float delta, bool gamePaused);
    Vector3 PositionOf(const Sound& sound) const;
    float GainOf(const Sound& sound) const;
    VoiceSettings SettingsOf(const Sound& sound) const;
    void ShareVoices(bool gamePaused);
    void StartVoice(Sound& sound, int voice);
    void ReleaseVoice(Sound& sound);
    void UpdateVoice(const Sound& sound);
    bool EnsureDevice();
    void CloseDevice();

    AudioOutput output = AudioOutput::Null;
    std::unique_ptr<AudioDevice> device;
    bool deviceFailed = false; // opening failed for this output: not tried again every frame
    std::vector<int> voices;   // the sound on each voice, or -1
    std::vector<Sound> slots;
    std::vector<int> freeSlots;
    std::vector<int> live;     // slots in use, in no particular order
    std::vector<Candidate> candidates;
    std::vector<int> ended;
    std::array<float, 4> volumes{1.0f, 1.0f, 1.0f, 1.0f};
    Vector3 listenerPosition;
    Quaternion listenerRotation = Quaternion::Identity();
    std::uint64_t nextSequence = 1;
};

} // namespace engine
