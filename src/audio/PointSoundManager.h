#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/audio/TypeOfSound.h"

#include <memory>
#include <string>
#include <vector>

namespace Game::Audio {

// Plays short one-shot sounds at places in the world, each by an object with an audio source taken from the
// pool and given back when its clip has played. Sounds are chosen by kind among the configured clips, by
// configured name, or given as a clip. The sound objects play in the game-sound group, which carries the
// sound settings and the pause's mute, so their sources keep the manager's and the clip's own levels.
class PointSoundManager final : public engine::Component {
public:
    struct AudioClipConfig {
        std::string name;
        engine::Ref<engine::GameObject> specificPointSound; // the template to play it with, when set
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 1.0f;
        TypeOfSound type = TypeOfSound::None;

        static void DeclareFields(engine::RecordFields<AudioClipConfig>& f);
    };

    engine::Ref<engine::GameObject> pointSound; // the default template: an object with an audio source
    engine::Ref<engine::GameObject> SamplePointSound3D; // the template for fully 3D sounds
    float Volume = 1.0f;
    std::vector<AudioClipConfig> AudioClips;

    // The manager; without one the error "PointSoundManager is no initialized" and none.
    static PointSoundManager* Instance();

    void Awake() override;
    // Fills the pools of the sound templates, so play finds as many sound objects as a busy street hears at once.
    void Start() override;

    // One of the clips configured for the kind, at random; "Wrong type" when there is none.
    void PlaySoundAtPoint(const engine::Vector3& position, TypeOfSound type);
    void PlaySoundAtPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip, float soundVolume);
    // The last clip configured under the name; "Wrong sound name" when there is none.
    void PlaySoundAtPoint(const engine::Vector3& position, const std::string& soundName);
    // The clip with the given template when set, else the default one.
    void PlayCustomClipAtPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip,
                               engine::GameObject* specificPointSound);
    void Play3DSoundOnPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip);
    // The common step: a pooled sound object at the position plays the clip, back to the pool once played.
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position, float volume,
                   engine::GameObject* specificPointSound);

    // The level a sound of volume 1 is heard at: the effective game-sound volume times `Volume`.
    float CurrentVolume() const { return currentVolume; }

    static void Declare(engine::Declaration<PointSoundManager>& d);

private:
    void GameSoundChanged(float gameSoundVolume) { currentVolume = gameSoundVolume * Volume; }

    static inline engine::Ref<PointSoundManager> instance;
    float currentVolume = 1.0f;
    std::vector<const AudioClipConfig*> candidates; // reused by the choice by kind
};

} // namespace Game::Audio
