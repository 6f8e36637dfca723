/*
 * Loads a base controller by name, copies its clip table and swaps in the overriding clips slot by
 * slot. OnLoad and later callers both go through SetClip, which finds the slot by the original
 * clip's name and raises the version so that users can tell the table changed.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

void ClipOverrideData::DeclareFields(RecordFields<ClipOverrideData>& f)
{
    f.Field("original", &ClipOverrideData::original).Field("clip", &ClipOverrideData::clip);
}

void AnimatorOverrideController::Declare(Declaration<AnimatorOverrideController>& d)
{
    d.Field("controller", &AnimatorOverrideController::controller).Field("clips", &AnimatorOverrideController::overrides);
}

void AnimatorOverrideController::OnLoad()
{
    base = Resources::Load<AnimatorController>(controller);
    if (!base) {
        Log::Error("override controller {}: no animator controller \"{}\"", Path(), controller);
        return;
    }
    // Copied so that replacements stay in this asset and the shared controller keeps its own
    // table.
    clips = base->Clips();
    for (const ClipOverrideData& o : overrides) {
        // A clip that fails to load must not reach SetClip, where null means restoring the
        // original and would succeed silently.
        const auto* clip = Resources::Load<AnimationClip>(o.clip);
        if (!clip || !SetClip(o.original, clip))
            Log::Error("override controller {}: cannot play \"{}\" for \"{}\"", Path(), o.clip, o.original);
    }
}

bool AnimatorOverrideController::SetClip(const std::string& original, const AnimationClip* clip)
{
    const int slot = base ? base->FindClipSlot(original) : -1;
    if (slot < 0)
        return false;
    clips[static_cast<std::size_t>(slot)] = clip ? clip : base->Clips()[static_cast<std::size_t>(slot)];
    ++version;
    return true;
}

ENGINE_REGISTER_TYPE(AnimatorOverrideController);

} // namespace engine
