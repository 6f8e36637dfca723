/*
 * Runs the state machine of one layer. The state being played is in current, and next holds the
 * one being blended in while inTransition is set. Update advances the playing states, completes a
 * blend that has run out and then looks for a transition to take; Play and CrossFade change state
 * on request. Enter and the exit calls tell the animator about each change. Start must come first,
 * because Refresh indexes the layer's states by the current state.
 */
#include "engine/animation/LayerPlayback.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/MotionWeights.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A state without a clip still takes time, so exit times work on it.
constexpr float EmptyStateLength = 1.0f;
} // namespace

LayerPlayback::LayerPlayback(Animator& animator, int index, const AnimatorControllerLayer& layer)
    : animator(animator), index(index), layer(layer)
{
    // Room for the largest blend tree of the layer, so that entering a state never grows the weights.
    std::size_t children = 1;
    for (const AnimatorState& state : layer.states)
        children = std::max(children, state.motion.children.size());
    current.weights.reserve(children);
    next.weights.reserve(children);
}

void LayerPlayback::Start()
{
    // The base layer is always at full weight, whatever its data says.
    weight = index == 0 ? 1.0f : layer.weight;
    inTransition = false;
    transitionElapsed = 0.0f;
    transitionDuration = 0.0f;
    transitionFromAnyState = false;
    interruption = TransitionInterruptionSource::None;
    Enter(current, layer.defaultState, 0.0f);
}

// Recomputes blend weights, length, looping and speed from the animator's present parameters. The
// state must be a valid index.
void LayerPlayback::Refresh(StatePlayback& playback) const
{
    const AnimatorState& state = layer.states[static_cast<std::size_t>(playback.state)];
    const AnimatorMotion& motion = state.motion;
    BlendWeights(motion, animator.GetFloat(motion.parameterX), animator.GetFloat(motion.parameterY), playback.weights);
    float length = 0.0f;
    const AnimationClip* first = nullptr;
    if (motion.children.empty()) {
        first = animator.ClipInSlot(motion.clip);
        length = first ? first->Length() : 0.0f;
    } else {
        for (std::size_t i = 0; i < motion.children.size(); ++i) {
            const AnimationClip* clip = animator.ClipInSlot(motion.children[i].clip);
            if (!clip)
                continue;
            // A blend tree loops if the first child that has a clip does.
            first = first ? first : clip;
            // A child speed of 0 counts as 1 to avoid dividing by zero, and a negative speed takes
            // as long as its positive counterpart.
            const float childSpeed = motion.children[i].speed != 0.0f ? std::fabs(motion.children[i].speed) : 1.0f;
            // The length is the weighted mean of the children's durations: weights of 0.25 and
            // 0.75 on clips of 1 and 2 seconds give 1.75 seconds.
            length += playback.weights[i] * clip->Length() / childSpeed;
        }
    }
    // The fallback also keeps Advance from dividing by zero.
    playback.length = length > 0.0f ? length : EmptyStateLength;
    playback.loop = first && first->IsLooping();
    playback.speed = state.speed * (state.speedParameter ? animator.GetFloat(state.speedParameter) : 1.0f);
}

void LayerPlayback::Advance(StatePlayback& playback, float delta) const
{
    // Done first so that parameters changed since the last update affect this step.
    Refresh(playback);
    playback.previousTime = playback.normalizedTime;
    // Counted in passes and not wrapped. A delta of 0.1 at speed 2 in a state of 0.5 seconds adds
    // 0.4.
    playback.normalizedTime += delta * playback.speed / playback.length;
    // True only in the first advance after Enter, when fresh is still set.
    playback.firstAdvance = playback.fresh;
    playback.fresh = false;
}

void LayerPlayback::Enter(StatePlayback& playback, int state, float normalizedTime)
{
    playback.state = state;
    playback.normalizedTime = normalizedTime;
    // Equal times mean that no exit point counts as crossed before the state has advanced.
    playback.previousTime = normalizedTime;
    playback.fresh = true;
    playback.firstAdvance = false;
    // Must precede the notification, whose info carries the length and loop flag computed here.
    Refresh(playback);
    animator.StateEntered(index, state, Info(playback));
}

void LayerPlayback::Update(float delta)
{
    Advance(current, delta);
    if (inTransition) {
        Advance(next, delta);
        transitionElapsed += delta;
        if (transitionElapsed >= transitionDuration)
            Finish();
    }
    // Runs after Finish, so a blend that has just ended is judged from its destination, and a new
    // transition can begin in the same update.
    EvaluateTransitions();
}

// Ends the blend by making the destination current with its time intact. Its entry was reported
// when the blend began, so only the exit of the source is reported here.
void LayerPlayback::Finish()
{
    animator.StateExited(index, current.state, Info(current));
    current = next;
    inTransition = false;
}

void LayerPlayback::EvaluateTransitions()
{
    // Any-state transitions come first and may cut into a running blend whatever its interruption
    // setting. At most one transition is taken per call.
    if (TryTransitions(layer.anyStateTransitions, current, true))
        return;
    if (!inTransition) {
        TryTransitions(layer.states[static_cast<std::size_t>(current.state)].transitions, current, false);
        return;
    }
    const auto& fromSource = layer.states[static_cast<std::size_t>(current.state)].transitions;
    const auto& fromDestination = layer.states[static_cast<std::size_t>(next.state)].transitions;
    // The setting belongs to the running transition, not to the candidates. It selects whose
    // transitions may interrupt and, where both may, which side is tried first.
    switch (interruption) {
    case TransitionInterruptionSource::None:
        break;
    case TransitionInterruptionSource::Source:
        TryTransitions(fromSource, current, false);
        break;
    case TransitionInterruptionSource::Destination:
        TryTransitions(fromDestination, next, false);
        break;
    case TransitionInterruptionSource::SourceThenDestination:
        if (!TryTransitions(fromSource, current, false))
            TryTransitions(fromDestination, next, false);
        break;
    case TransitionInterruptionSource::DestinationThenSource:
        if (!TryTransitions(fromDestination, next, false))
            TryTransitions(fromSource, current, false);
        break;
    }
}

bool LayerPlayback::TryTransitions(const std::vector<AnimatorTransition>& transitions, const StatePlayback& source,
                                   bool anyState)
{
    // List order is priority: the first transition that holds is taken.
    for (const AnimatorTransition& t : transitions) {
        if (anyState) {
            const int playing = inTransition ? next.state : current.state;
            // During a blend, an any-state transition to the state being entered is skipped even
            // if it may target itself; otherwise it could restart the blend on every update while
            // its conditions hold.
            if (t.destination == playing && (!t.canTransitionToSelf || inTransition))
                continue;
        }
        if (Holds(t, source)) {
            Take(t, source, anyState);
            return true;
        }
    }
    return false;
}

bool LayerPlayback::ExitTimeReached(const AnimatorTransition& t, const StatePlayback& source) const
{
    const float now = source.normalizedTime;
    // These exit times stay reached once passed, so conditions that become true later can still
    // fire the transition.
    if (t.exitTime >= 1.0f || !source.loop)
        return now >= t.exitTime;
    // In a looping state an exit time below 1 comes round once per pass: it holds in the update that crosses it.
    const float point = std::floor(now - t.exitTime) + t.exitTime;
    // With an exit time of 0.75, going from 1.6 to 1.8 gives the point 1.75, which was crossed.
    // Going on to 2.1 gives 1.75 again, now behind the previous time, so it fails. A state playing
    // backwards never satisfies this.
    return point >= 0.0f && point > source.previousTime && point <= now;
}

// The exit time and all conditions must hold together. A transition with neither holds at once.
// Triggers are only read here, and Take clears them.
bool LayerPlayback::Holds(const AnimatorTransition& t, const StatePlayback& source) const
{
    if (t.hasExitTime && !ExitTimeReached(t, source))
        return false;
    for (const AnimatorCondition& c : t.conditions) {
        const bool isInt = c.parameterType == AnimatorParameterType::Int;
        const float value = isInt ? static_cast<float>(animator.GetInteger(c.parameter)) : animator.GetFloat(c.parameter);
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = animator.GetBool(c.parameter);
            break;
        case AnimatorConditionMode::IfNot:
            ok = !animator.GetBool(c.parameter);
            break;
        case AnimatorConditionMode::Greater:
            ok = value > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = value < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = value == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = value != c.threshold;
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

void LayerPlayback::Take(const AnimatorTransition& t, const StatePlayback& source, bool anyState)
{
    // Only the transition that is taken uses up its triggers, so a candidate that fails leaves
    // them set for others.
    for (const AnimatorCondition& c : t.conditions)
        if (c.parameterType == AnimatorParameterType::Trigger)
            animator.ResetTrigger(c.parameter);
    // Cut in from the destination of a running transition: that state becomes the source.
    if (inTransition && &source == &next)
        Finish();
    else if (inTransition) {
        // Cut in from the source side: the half-entered destination is dropped and the source
        // stays current.
        animator.StateExited(index, next.state, Info(next));
        inTransition = false;
    }
    float seconds = t.duration;
    if (!t.fixedDuration) {
        // Read after the blend was settled above, so current is the state being left. A duration
        // of 0.25 in a state of 2 seconds at speed 2 becomes 0.25 seconds. Speed 0 counts as 1.
        const float speed = std::fabs(current.speed);
        seconds = t.duration * current.length / (speed > 0.0f ? speed : 1.0f);
    }
    Begin(t.destination, seconds, t.offset, t.interruption, anyState);
}

// Expects any running blend to have been settled by the caller, since next is overwritten. In a
// timed blend the source's exit is reported later, by Finish or by whatever replaces that state.
void LayerPlayback::Begin(int state, float seconds, float normalizedTime, TransitionInterruptionSource source,
                          bool anyState)
{
    // Without a duration the state is swapped in place and no blend starts.
    if (seconds <= 0.0f) {
        animator.StateExited(index, current.state, Info(current));
        Enter(current, state, normalizedTime);
        return;
    }
    inTransition = true;
    transitionElapsed = 0.0f;
    transitionDuration = seconds;
    transitionFromAnyState = anyState;
    interruption = source;
    Enter(next, state, normalizedTime);
}

void LayerPlayback::Play(int state, float normalizedTime)
{
    // Negative infinity means no particular time: a state already playing undisturbed carries on,
    // and any other starts at 0. With a given time even the same state is left and entered again.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    if (keep && !inTransition && current.state == state)
        return;
    if (inTransition) {
        animator.StateExited(index, next.state, Info(next));
        inTransition = false;
    }
    animator.StateExited(index, current.state, Info(current));
    Enter(current, state, keep ? 0.0f : normalizedTime);
}

void LayerPlayback::CrossFade(int state, float seconds, float normalizedTime)
{
    // Infinity of either sign stands for the start here, and fading to the current state is not
    // skipped.
    if (std::isinf(normalizedTime))
        normalizedTime = 0.0f;
    if (inTransition) {
        animator.StateExited(index, next.state, Info(next));
        inTransition = false;
    }
    // With no interruption source, only any-state transitions can cut this fade short.
    Begin(state, seconds, normalizedTime, TransitionInterruptionSource::None, false);
}

float LayerPlayback::TransitionProgress() const
{
    if (!inTransition || transitionDuration <= 0.0f)
        return 0.0f;
    return std::min(1.0f, transitionElapsed / transitionDuration);
}

AnimatorTransitionInfo LayerPlayback::TransitionInfo() const
{
    if (!inTransition)
        return {};
    return {TransitionProgress(), transitionDuration, transitionFromAnyState};
}

AnimatorStateInfo LayerPlayback::Info(const StatePlayback& playback) const
{
    AnimatorStateInfo info;
    // Without a state the defaults are returned, whose hashes are 0.
    if (playback.state < 0)
        return info;
    const AnimatorState& state = layer.states[static_cast<std::size_t>(playback.state)];
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    info.tagHash = state.tagHash;
    info.normalizedTime = playback.normalizedTime;
    info.length = playback.length;
    info.speed = state.speed;
    // Reported apart from the state's own speed; playback.speed holds the product of the two.
    info.speedMultiplier = state.speedParameter ? animator.GetFloat(state.speedParameter) : 1.0f;
    info.loop = playback.loop;
    return info;
}

} // namespace engine
