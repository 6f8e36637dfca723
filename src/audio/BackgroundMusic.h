#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <memory>
#include <vector>

namespace Game::Audio {

// The game's one music player, kept across scenes: random background clips in the menu, a looping tension
// clip during a timed quest, and its source lent to the radio in vehicles. It plays in the music group, so
// the music volume and mute of the sound settings apply.
class BackgroundMusic final : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;
    std::shared_ptr<engine::AudioClip> TimeQuestClip;
    float MusicVolumeFactor = 1.0f;

    // The kept music player, or null.
    static BackgroundMusic* Instance() { return instance.Get(); }

    // The music source: the one taken when kept, else the one on this object.
    engine::AudioSource* GetAudioSource();

    // Turns the radio off and blocks it, then loops the quest clip.
    void PlayTimeQuestClip();
    // Stops the quest clip and unblocks the radio, turning it on again when the hero drives a vehicle with one.
    void StopTimeQuestClip();

    bool PlayClips() const { return playClips; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<BackgroundMusic>& d);

private:
    // Background clips play only in the menu, once the first-run benchmark is done.
    static bool ComputePlayClips();
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

    static inline engine::Ref<BackgroundMusic> instance;
    engine::Ref<engine::AudioSource> _thisAudio;
    bool playClips = false;
};

} // namespace Game::Audio
