/*
 * Keeps the enabled animators in a flat list and steps them phase by phase. Each animator stores
 * its own index in systemSlot, with a negative value while it is not listed, so leaving needs no
 * search. Leaving only nulls the entry, and ForEach closes the gaps when no pass is running.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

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
    // Erasing here would shift the entries under a pass in progress.
    animators[static_cast<std::size_t>(animator.systemSlot)] = nullptr;
    animator.systemSlot = -1;
    holes = true;
}

template <typename F>
void AnimatorSystem::ForEach(F&& f)
{
    // Counts nested passes, since a callback may start another one; only the outermost may compact
    // the list.
    ++passes;
    // Animators added during the pass wait for the next one.
    const std::size_t count = animators.size();
    // Indexing still works when an animator added during the pass makes the list reallocate.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = animators[i])
            f(*animator);
    if (--passes > 0 || !holes)
        return;
    animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
    // Compaction moves entries, so the stored slots are renumbered: in [A, null, C], C goes from
    // slot 2 to 1.
    for (std::size_t i = 0; i < animators.size(); ++i)
        animators[i]->systemSlot = static_cast<int>(i);
    holes = false;
}

void AnimatorSystem::RunPhase(FramePhase phase)
{
    switch (phase) {
    case FramePhase::FixedStep:
        ForEach([](Animator& a) {
            // Physics-driven animators do both steps here and are left out of the two later
            // phases, which would step them twice.
            if (a.updateMode == AnimatorUpdateMode::AnimatePhysics) {
                a.Evaluate(Time::FixedDeltaTime());
                a.Move();
            }
        });
        break;
    case FramePhase::AfterUpdate:
        ForEach([](Animator& a) {
            if (a.updateMode != AnimatorUpdateMode::AnimatePhysics)
                a.Evaluate(a.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        });
        break;
    case FramePhase::AnimatorMove:
        ForEach([](Animator& a) {
            if (a.updateMode != AnimatorUpdateMode::AnimatePhysics)
                a.Move();
        });
        break;
    case FramePhase::AnimatorIK:
        ForEach([](Animator& a) { a.SolveIK(); });
        break;
    default:
        break;
    }
}

namespace {
const bool registered = StandardSystems::Register(
    []() -> std::unique_ptr<EngineSystem> { return std::make_unique<AnimatorSystem>(); },
    {FramePhase::FixedStep, FramePhase::AfterUpdate, FramePhase::AnimatorMove, FramePhase::AnimatorIK});
} // namespace

} // namespace engine
