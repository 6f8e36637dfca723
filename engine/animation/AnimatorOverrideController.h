#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"

#include <string>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;

struct ClipOverrideData {
    std::string original; // the clip slot's name ("DummyAction")
    std::string clip;     // asset path of the clip that plays instead
    static void DeclareFields(RecordFields<ClipOverrideData>& f);
};

// Another controller's state machines with some of its clips replaced, a JSON asset:
// {"type": "AnimatorOverrideController", "fields": {"controller": "Animators/Boss",
//  "clips": [{"original": "DummyAction", "clip": "Animations/Punch"}]}}. Clips may also be replaced while
// playing (SetClip); animators using it pick the change up on their next update.
class AnimatorOverrideController final : public Asset {
public:
    static void Declare(Declaration<AnimatorOverrideController>& d);
    void OnLoad() override;

    const AnimatorController* Controller() const { return base; }
    // Null to restore the original clip. False when the controller has no slot of that name.
    bool SetClip(const std::string& original, const AnimationClip* clip);
    // The clip each slot of the controller plays.
    const std::vector<const AnimationClip*>& Clips() const { return clips; }
    // Grows with every change of the clips.
    int Version() const { return version; }

private:
    std::string controller;
    std::vector<ClipOverrideData> overrides;
    const AnimatorController* base = nullptr;
    std::vector<const AnimationClip*> clips;
    int version = 0;
};

} // namespace engine
