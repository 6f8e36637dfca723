#pragma once

#include "engine/core/FileAsset.h"

#include <cstdint>
#include <vector>

namespace engine {

// A sound held whole in memory as 16-bit samples, loaded from a WAV or Ogg Vorbis file
// (Resources::Load<AudioClip>("Sounds/Click"), shared by all who load it) or made in code. Sources play it;
// the audio system hands its samples to the sound device when a voice first needs them.
class AudioClip final : public FileAsset {
public:
    // `samples` interleaved by channel (1 mono or 2 stereo); a channel count outside 1..2, a frequency of 0
    // or samples that do not fill whole frames give an empty clip.
    AudioClip(int channels, int frequency, std::vector<std::int16_t> samples);

    int Channels() const { return channels; }
    // Sample frames per second.
    int Frequency() const { return frequency; }
    // Sample frames (one sample of every channel).
    int Samples() const { return static_cast<int>(data.size() / static_cast<std::size_t>(channels)); }
    // Seconds.
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency); }
    const std::vector<std::int16_t>& Data() const { return data; }

private:
    int channels;
    int frequency;
    std::vector<std::int16_t> data;
};

} // namespace engine
