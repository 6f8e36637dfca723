/*
 * Builds a clip from interleaved samples, turning unusable input into an empty mono clip so that
 * the length sums never divide by zero.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(int channels, int frequency, std::vector<std::int16_t> samples)
    : channels(channels), frequency(frequency), data(std::move(samples))
{
    if (channels < 1 || channels > 2 || frequency <= 0 || data.size() % static_cast<std::size_t>(channels) != 0) {
        this->channels = 1;
        this->frequency = frequency > 0 ? frequency : 44100;
        data.clear();
    }
}

} // namespace engine
