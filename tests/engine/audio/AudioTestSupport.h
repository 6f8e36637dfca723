#pragma once

#include "support/EngineTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>
#include <span>

// A runtime whose audio system is at hand, with clips made in code and sources placed where a test wants.
class AudioTest : public EngineTest {
protected:
    engine::AudioSystem& Audio() { return *engine::AudioSystem::Current(); }

    // A 440 Hz tone of `seconds` at 22050 frames per second, mono; `amplitude` 1 is about half the full scale.
    static std::shared_ptr<engine::AudioClip> Tone(float seconds, float amplitude = 1.0f)
    {
        const int frames = static_cast<int>(seconds * 22050.0f);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(16000.0 * amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * i / 22050.0));
        return std::make_shared<engine::AudioClip>(1, 22050, std::move(samples));
    }

    static engine::AudioSource& Source(const std::string& name, const engine::Vector3& position = {},
                                       const std::shared_ptr<engine::AudioClip>& clip = nullptr)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        return *source;
    }

    // Root mean square of the samples.
    static float Loudness(std::span<const float> mix)
    {
        double sum = 0.0;
        for (float sample : mix)
            sum += static_cast<double>(sample) * sample;
        return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
    }
};
