#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Game::Character::Input {

// Weighted moving average over a fixed sample buffer, newest first. Every sample shifts the whole buffer
// (the oldest is dropped), while the mean covers the newest numSamples - 1 entries with weights
// 1, weightCoef, weightCoef^2, ... numSamples must be at least 2.
template <typename V>
class SampleFilter {
public:
    SampleFilter(int samplesNum, float coef) : samples(static_cast<std::size_t>(samplesNum), V{}), weightCoef(coef) {}

    void AddSample(const V& sample)
    {
        V carried = samples[0];
        samples[0] = sample;
        V sum{};
        float weight = 0.0f;
        float c = 1.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            sum += samples[i - 1] * c;
            V replaced = samples[i];
            samples[i] = carried;
            carried = replaced;
            weight += c;
            c *= weightCoef;
        }
        value = sum / weight;
    }
    const V& GetValue() const { return value; }
    std::span<const V> GetSamples() const { return samples; }

protected:
    void Fill(const V& v) { samples.assign(samples.size(), v); }

private:
    V value{};
    std::vector<V> samples;
    float weightCoef;
};

} // namespace Game::Character::Input
