#pragma once

#include "src/core/IGameSound.h"
#include "src/core/PerRun.h"

#include <memory>
#include <utility>

namespace engine {
class AudioClip;
struct Vector3;
} // namespace engine

namespace Game::Audio {

// How a one-shot is heard: Sound (interface sounds, heard through a pause) and GameSound (silenced while the
// game is paused) at the sound-effect volume, Music at the music volume.
enum class SoundType { Sound = 0, Music = 1, GameSound = 2 };

// The game's volume settings. A plain object, not a scene component: made on first use, it lives for the run.
// Its volumes reach the sound groups of the current run: game sounds (Effects), interface sounds (Interface)
// and music (Music), each group silent while its mute is set. It is the core's IGameSound.
class SoundManager final : public IGameSound {
public:
    // Reads the stored sound and music volumes from the profile (1 when unset).
    SoundManager();

    // The one manager, made on first use.
    static SoundManager& instance();

    // The stored sound-effect volume, 0..1 (mutes not applied).
    float GetSoundValue() const { return soundValue; }

    // Game sounds fall silent while set (pausing sets it). Each run starts unmuted.
    bool GameSoundMuted() { return gameSoundMuted.Get(); }
    void GameSoundMuted(bool muted) override;
    // Music falls silent while set. Each run starts unmuted.
    bool MusicMuted() override { return musicMuted.Get(); }
    void MusicMuted(bool muted) override;

    // Plays the clip once at the world position in the group of its type.
    static void PlaySoundAtPosition(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position,
                                    SoundType soundType);
    void PlayInterfaceSound(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position) override
    {
        PlaySoundAtPosition(std::move(clip), position, SoundType::Sound);
    }

private:
    // Hands the volumes and mutes to the current run's sound groups.
    void ApplyVolumes();
    // Once in each run, before its first sound or change.
    void ApplyOncePerRun();

    float soundValue = 1.0f;
    float musicValue = 1.0f;
    PerRun<bool> gameSoundMuted{false};
    PerRun<bool> musicMuted{false};
    PerRun<bool> applied{false};
};

} // namespace Game::Audio
