#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

AnimatorSystem& AnimatorSystem::Of(Runtime& runtime)
{
    if (auto* system = runtime.FindSystem<AnimatorSystem>())
        return *system;
    return runtime.AddSystem(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Add(Animator& animator)
{
    if (animator.systemSlot >= 0)
        return;
    animator.systemSlot = static_cast<int>(animators.size());
    animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator)
{
    if (animator.systemSlot < 0)
        return;
    animators[static_cast<std::size_t>(animator.systemSlot)] = nullptr;
    animator.systemSlot = -1;
    holes = true;
}

template <typename F>
void AnimatorSystem::ForEach(F&& f)
{
    ++passes;
    // Animators added during the pass wait for the next one.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = animators[i])
            f(*animator);
    if (--passes > 0 || !holes)
        return;
    animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
    for (std::size_t i = 0; i < animators.size(); ++i)
        animators[i]->systemSlot = static_cast<int>(i);
    holes = false;
}

void AnimatorSystem::FixedStep(float delta)
{
    ForEach([delta](Animator& a) {
        if (a.updateMode == AnimatorUpdateMode::AnimatePhysics) {
            a.Evaluate(delta);
            a.Move();
        }
    });
}

void AnimatorSystem::UpdateAnimators(float delta, float unscaledDelta)
{
    ForEach([=](Animator& a) {
        if (a.updateMode != AnimatorUpdateMode::AnimatePhysics)
            a.Evaluate(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : delta);
    });
}

void AnimatorSystem::MoveAnimators()
{
    ForEach([](Animator& a) {
        if (a.updateMode != AnimatorUpdateMode::AnimatePhysics)
            a.Move();
    });
}

void AnimatorSystem::SolveIK()
{
    ForEach([](Animator& a) { a.SolveIK(); });
}

} // namespace engine
