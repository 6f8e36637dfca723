#pragma once

namespace Game::Audio {

// The game's volume settings. A plain object, not a scene component: made on first use, it lives for the run.
class SoundManager {
public:
    // Reads the stored sound volume from the profile (1 when unset).
    SoundManager();

    // The one manager, made on first use.
    static SoundManager& instance();

    // The stored sound-effect volume, 0..1 (mutes not applied).
    float GetSoundValue() const { return soundValue; }

private:
    float soundValue = 1.0f;
};

} // namespace Game::Audio
