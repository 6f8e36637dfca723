#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "src/audio/TypeOfSound.h"

#include <memory>

namespace Game::Character {

// Plays its clip where the animator stands when its state begins ("sound": a clip's path), through the
// point sound manager at the manager's volume.
class PlaySoundOnAnimation : public engine::StateMachineBehaviour {
public:
    std::shared_ptr<engine::AudioClip> sound;

    void Configure(const engine::StateBehaviourSettings& settings, std::string_view where) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
};

// Plays a sound of its kind ("soundType": a TypeOfSound name) where the animator stands when its state begins.
class PlaySoundTypeOnAnimation : public engine::StateMachineBehaviour {
public:
    Audio::TypeOfSound soundType = Audio::TypeOfSound::None;

    void Configure(const engine::StateBehaviourSettings& settings, std::string_view where) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
};

} // namespace Game::Character
