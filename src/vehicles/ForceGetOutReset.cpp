/*
 * Clears an animator flag once per visit to a state: entry rearms the latch, and the first update
 * past ResetAt clears the flag and sets it.
 */
#include "src/vehicles/ForceGetOutReset.h"

#include "engine/animation/Animator.h"

namespace Game::Vehicle {

void ForceGetOutReset::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) { reseted = false; }

void ForceGetOutReset::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int)
{
    // At exactly 0.9 it still waits.
    if (reseted || info.normalizedTime <= ResetAt)
        return;
    static const int forceGet = engine::Animator::StringToHash("ForceGet");
    animator.SetBool(forceGet, false);
    reseted = true;
}

} // namespace Game::Vehicle

ENGINE_REGISTER_BEHAVIOUR(Game::Vehicle::ForceGetOutReset, "ForceGetOutReset");
