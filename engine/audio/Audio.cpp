/*
 * Forwards group volumes to the current audio system and reads the clock from the current runtime,
 * with neutral answers when there is none.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

float Audio::Volume(AudioGroup group)
{
    const AudioSystem* system = AudioSystem::Current();
    return system ? system->Volume(group) : 1.0f;
}

void Audio::SetVolume(AudioGroup group, float volume)
{
    if (AudioSystem* system = AudioSystem::Current())
        system->SetVolume(group, volume);
}

double Audio::Clock() { return Runtime::Exists() ? Runtime::Current().Clocks().unscaledTime : 0.0; }

} // namespace engine
