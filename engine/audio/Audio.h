#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The volume group a source plays in. Every source is scaled by Master and by its own group. Effects follow
// game time: while the time scale is 0 they hold where they are. Music and Interface play on through a pause.
ENGINE_ENUM(AudioGroup, Master, Music, Effects, Interface);

// The game-wide side of sound: the group volumes, kept by the current runtime's audio system (without one
// they read 1 and setting them does nothing), and the audio clock.
class Audio {
public:
    // 0..1 (clamped); 1 by default.
    static float Volume(AudioGroup group);
    static void SetVolume(AudioGroup group, float volume);
    // The clock AudioSource::PlayScheduled takes its start time on: the frame's unscaled time, in seconds.
    static double Clock();
};

} // namespace engine
