#pragma once

#include "src/core/IGameSound.h"
#include "src/core/PerRun.h"

#include "engine/core/Event.h"

#include <memory>
#include <utility>

namespace engine {
class AudioClip;
struct Vector3;
} // namespace engine

namespace Game::Audio {

// How a sound is heard: Sound (interface sounds, heard through a pause) and GameSound (silenced while the
// game is paused) at the sound-effect volume, Music at the music volume.
enum class SoundType { Sound = 0, Music = 1, GameSound = 2 };

// The game's volume settings. A plain object, not a scene component: made on first use, it lives for the run.
//
// Each setting reaches a sound once. The engine's groups carry the volumes and the mutes (game sounds:
// Effects, interface sounds: Interface, music: Music, each silent while its mute is set), so every source,
// one-shot or newly made, follows them and sources keep only their own factors. The listener lists hear
// the effective volumes (0 while muted) for what must combine a second setting itself, such as a music
// source that also follows the sound volume. It is the core's IGameSound.
class SoundManager final : public IGameSound {
public:
    // Hears the new effective volume.
    using ValueChanged = engine::Delegate<float>;
    using ValueChangedList = engine::Event<float>;

    // Reads the stored sound and music volumes from the profile (1 when unset).
    SoundManager();

    // The one manager, made on first use.
    static SoundManager& instance();

    ValueChangedList SoundChanged;
    ValueChangedList GameSoundChanged;
    ValueChangedList MusicChanged;

    // The stored volumes, 0..1 (mutes not applied).
    float GetSoundValue() const { return soundValue; }
    float GetMusicValue() const { return musicValue; }
    float GetValueByType(SoundType type) const { return type == SoundType::Music ? musicValue : soundValue; }
    // The stored volume of the type with its mute applied: what its listeners last heard.
    float GetEffectiveValueByType(SoundType type);

    // Tells the sound listeners, then the game-sound listeners, the value (0 for a muted list); stores it.
    void SetSoundValue(float value);
    // Tells the music listeners the value (0 while muted); stores it.
    void SetMusicValue(float value);
    void SetValueByType(float value, SoundType type);

    // Each mute re-sends its volume when set. Each run starts unmuted.
    bool SoundMuted() { return soundMuted.Get(); }
    void SoundMuted(bool muted);
    // Game sounds fall silent while set (pausing sets it).
    bool GameSoundMuted() { return gameSoundMuted.Get(); }
    void GameSoundMuted(bool muted) override;
    bool MusicMuted() override { return musicMuted.Get(); }
    void MusicMuted(bool muted) override;

    // The listener list of the type: game sounds, music, or interface sounds.
    ValueChangedList& ListByType(SoundType type);
    // Adds the listener to the list of the type and returns that list.
    ValueChangedList& AddValueChangeByType(SoundType type, ValueChanged listener);

    // Plays the clip once at the world position in the group of its type, so it is silent while that type
    // is muted.
    static void PlaySoundAtPosition(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position,
                                    SoundType soundType);
    void PlayInterfaceSound(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position) override
    {
        PlaySoundAtPosition(std::move(clip), position, SoundType::Sound);
    }

    // Hands the volumes and mutes to the current run's sound groups once in each run, before its first sound
    // or change.
    void ApplyOncePerRun();

private:
    void ApplyVolumes();

    float soundValue = 1.0f;
    float musicValue = 1.0f;
    PerRun<bool> soundMuted{false};
    PerRun<bool> gameSoundMuted{false};
    PerRun<bool> musicMuted{false};
    PerRun<bool> applied{false};
};

} // namespace Game::Audio
