#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// What a voice plays with this frame. `position` is relative to the listener in the listener's own frame
// (x right, y up, z forward); the gain already holds the distance fade, so the device only pans.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    Vector3 position;
    bool loop = false;
};

// The OpenAL side of the audio system: one device and context, a fixed set of OpenAL sources (the voices)
// and the clips' buffers, uploaded when a voice first plays a clip. Owned by the AudioSystem; nothing else
// sees an OpenAL name.
class AudioDevice {
public:
    // Null, with a log line, when nothing can be opened; Device falls back to a silent loopback device.
    static std::unique_ptr<AudioDevice> Open(AudioOutput output, int voices);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void Start(int voice, const std::shared_ptr<AudioClip>& clip, float time, const VoiceSettings& settings);
    void Update(int voice, const VoiceSettings& settings);
    void Seek(int voice, float time);
    void Stop(int voice);
    // Changes between these reach the mix together.
    void BeginChanges();
    void EndChanges();
    // Renders the next frames of a loopback device into `out` (stereo floats); false for a real device.
    bool Render(float* out, int frames);

private:
    struct Buffer {
        const AudioClip* key = nullptr;
        std::weak_ptr<AudioClip> clip;
        std::uint32_t name = 0;
    };
    // Room for this many clips' buffers is made when the device opens: a clip first played in play (a
    // crossing's car horn) then uploads without growing the list.
    static constexpr std::size_t BufferRoom = 256;
    AudioDevice() = default;
    // Another runtime's device may have been made current since.
    void MakeCurrent();
    std::uint32_t BufferFor(const std::shared_ptr<AudioClip>& clip);
    void ForgetDeadClips();

    void* device = nullptr;  // ALCdevice
    void* context = nullptr; // ALCcontext
    bool loopback = false;
    std::vector<std::uint32_t> sources;
    std::vector<Buffer> buffers; // by key
    std::size_t forgetAt = 64;
};

} // namespace engine
