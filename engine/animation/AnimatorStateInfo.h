#pragma once

#include <string>

namespace engine {

class AnimationClip;

// A snapshot of one state of a layer. `normalizedTime` counts passes: 1.0 is the end of the first pass, 2.5
// the middle of the third. A hash of 0 means no state (no next state outside a transition).
struct AnimatorStateInfo {
    int fullPathHash = 0;  // "Layer.State"
    int shortNameHash = 0; // "State"
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;          // seconds of one pass at speed 1
    float speed = 1.0f;           // the state's speed
    float speedMultiplier = 1.0f; // its speed parameter's value (1 without one)
    bool loop = false;

    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f; // 0 at the start of the blend, 1 at its end
    float duration = 0.0f;       // seconds
    bool anyState = false;
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

} // namespace engine
