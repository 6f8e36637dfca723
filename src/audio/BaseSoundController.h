#pragma once

#include "src/audio/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace Game::Audio {

// How a source follows the sound settings. Its group carries the settings (Effects for game sounds, Interface
// for interface sounds, Music for music), so the source keeps its own level; a music source also follows the
// sound volume, which reaches it through the listener of its sound kind.
struct SoundFollowing {
    float VolumeEffect = 1.0f; // the source's own level
    bool IsInGameSound = false; // follows the game sounds rather than the interface sounds
    bool IsMusicPlayer = false; // music, scaled by the sound volume too

    // The listener list the source hears.
    SoundType Kind() const { return IsInGameSound ? SoundType::GameSound : SoundType::Sound; }
    // Puts the source in its group at its level for the effective sound volume.
    void Apply(engine::AudioSource& source, float soundVolume) const;

    template <typename C>
    static void DeclareFollowing(engine::Declaration<C>& d)
    {
        d.Field("VolumeEffect", &C::VolumeEffect).Field("IsInGameSound", &C::IsInGameSound).Field("IsMusicPlayer", &C::IsMusicPlayer);
    }
};

// Keeps the audio source on its object following the sound settings from its creation on.
class BaseSoundController final : public engine::Component, public SoundFollowing {
public:
    void Awake() override;

    static void Declare(engine::Declaration<BaseSoundController>& d) { DeclareFollowing(d); }

private:
    void SoundValueChanged(float soundVolume);
};

// Keeps a list of audio sources following the sound settings while enabled.
class BaseDinamicSoundController final : public engine::Component, public SoundFollowing {
public:
    std::vector<engine::Ref<engine::AudioSource>> sources;

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<BaseDinamicSoundController>& d);

private:
    void SoundValueChanged(float soundVolume);
};

// The volume setters a settings screen's sliders call; on start every listener hears the stored volumes again.
class LocalSoundManager final : public engine::Component {
public:
    void Start() override;
    void SetSoundVolume(float value) { SoundManager::instance().SetSoundValue(value); }
    void SetMusicVolume(float value) { SoundManager::instance().SetMusicValue(value); }

    static void Declare(engine::Declaration<LocalSoundManager>&) {}
};

} // namespace Game::Audio
