#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"

#include <vector>

namespace engine {

class Animator;

// One playing state of a layer: its time, and the weights and length of its motion for the current parameters.
struct StatePlayback {
    int state = -1;
    float normalizedTime = 0.0f;
    float previousTime = 0.0f; // before the last advance
    bool fresh = true;         // not advanced since it was entered
    bool firstAdvance = false; // the last advance was its first: its start time counts for events
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    std::vector<float> weights; // per blend-tree child (one for a single clip)
};

// The state machine of one controller layer on one animator: advances the current state (and the next one during
// a transition), completes transitions, and takes the first transition whose conditions and exit time hold.
// Entering and leaving states is reported to the animator, which runs the state behaviours.
class LayerPlayback {
public:
    LayerPlayback(Animator& animator, int index, const AnimatorControllerLayer& layer);

    // From the default state at the layer's own weight, out of any transition: as bound, or bound again.
    void Start();
    void Update(float delta);
    // Jumps to a state at once; -infinity keeps the time when the state already plays (else starts it at 0).
    void Play(int state, float normalizedTime);
    void CrossFade(int state, float seconds, float normalizedTime);

    const AnimatorControllerLayer& Layer() const { return layer; }
    const StatePlayback& Current() const { return current; }
    const StatePlayback* Next() const { return inTransition ? &next : nullptr; }
    bool InTransition() const { return inTransition; }
    // Weight of the next state in the blend, 0..1.
    float TransitionProgress() const;
    AnimatorTransitionInfo TransitionInfo() const;
    AnimatorStateInfo Info(const StatePlayback& playback) const;

    float weight = 1.0f;

private:
    void Refresh(StatePlayback& playback) const;
    void Advance(StatePlayback& playback, float delta) const;
    void Enter(StatePlayback& playback, int state, float normalizedTime);
    void Finish();
    bool TryTransitions(const std::vector<AnimatorTransition>& transitions, const StatePlayback& source, bool anyState);
    bool Holds(const AnimatorTransition& transition, const StatePlayback& source) const;
    bool ExitTimeReached(const AnimatorTransition& transition, const StatePlayback& source) const;
    void Take(const AnimatorTransition& transition, const StatePlayback& source, bool anyState);
    void Begin(int state, float seconds, float normalizedTime, TransitionInterruptionSource interruption, bool anyState);
    void EvaluateTransitions();

    Animator& animator;
    int index;
    const AnimatorControllerLayer& layer;
    StatePlayback current;
    StatePlayback next;
    bool inTransition = false;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    bool transitionFromAnyState = false;
    TransitionInterruptionSource interruption = TransitionInterruptionSource::None;
};

} // namespace engine
