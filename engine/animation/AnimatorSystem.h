#pragma once

#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

class Animator;

// Steps every enabled animator in the frame: states, pose and events after Update (animators in AnimatePhysics
// mode after each fixed step instead, with their move step), then the move step, then the IK pass. Animators
// join when enabled and leave when disabled. Every runtime has one, in the phases FixedStep, AfterUpdate,
// AnimatorMove and AnimatorIK.
class AnimatorSystem final : public EngineSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);

    void RunPhase(FramePhase phase) override;

private:
    template <typename F>
    void ForEach(F&& f);

    std::vector<Animator*> animators; // null where one left during a pass
    bool holes = false;
    int passes = 0;
};

} // namespace engine
