#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Game::Vehicle {

// On the state of a driver pulled out of his seat: near its end the pull is over ("ForceGet" cleared, once),
// so the body may move again and the state can leave.
class ForceGetOutReset final : public engine::StateMachineBehaviour {
public:
    static constexpr float ResetAt = 0.9f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;

    bool Reseted() const { return reseted; }

private:
    bool reseted = false;
};

} // namespace Game::Vehicle
