/*
 * Plays a controller's state machines on the bones below an object. SetController, SetAvatar and
 * Rebind only note the work in `pending`; EnsureBound carries it out at the next Evaluate, or
 * sooner when Play or a cross-fade needs a state. Evaluate then advances the layers, blends their
 * weighted clips into the pose and gathers root motion and events, Move hands on or applies that
 * motion, and SolveIK bends the limbs over the finished pose, so the three must run in that order.
 * Parameters lie outside the binding and keep their values when the controller changes.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/InverseKinematics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {
enum Callback { OnEnter, OnUpdate, OnExit, OnMove };

// Reflects a rotation across the plane x = 0, to match the negated x of mirrored root positions: a
// turn of 30 degrees about y becomes -30, while a pitch about x stays as it is.
Quaternion Mirrored(const Quaternion& q) { return {q.x, -q.y, -q.z, q.w}; }
} // namespace

void Animator::Declare(Declaration<Animator>& d)
{
    d.Field("controller", &Animator::controller)
        .Field("avatar", &Animator::avatar)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed);
}

int Animator::StringToHash(const std::string& name)
{
    // FNV-1a: stable across runs and builds, so hashes may be kept in data.
    std::uint32_t hash = 2166136261u;
    // Read as unsigned char so that bytes above 127 are not sign-extended, which would make the
    // hash depend on the platform's char.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Hashes from 2^31 up come out negative, so the sign of an id means nothing.
    return static_cast<int>(hash);
}

// True says nothing about the binding, which may still be pending; that is why Evaluate also calls
// EnsureBound and Move tests `bound`.
bool Animator::IsInitialized() const { return awake && HasController() && gameObject().ActiveInHierarchy(); }

// --- parameters ---

std::size_t Animator::IndexOf(int id) const
{
    return static_cast<std::size_t>(std::find(parameterIds.begin(), parameterIds.end(), id) - parameterIds.begin());
}

// A parameter of another kind counts as missing, so GetFloat on an integer gives 0. The pointer
// holds only until a new parameter is added, since the vector may then move.
const Animator::Parameter* Animator::Find(int id, Kind kind) const
{
    const std::size_t i = IndexOf(id);
    return i < parameterValues.size() && parameterValues[i].kind == kind ? &parameterValues[i] : nullptr;
}

Animator::Parameter& Animator::Slot(int id)
{
    const std::size_t i = IndexOf(id);
    if (i < parameterValues.size())
        return parameterValues[i];
    // Ids and values grow together, so one index means the same parameter in both vectors. The
    // returned reference lasts until the next new id.
    parameterIds.push_back(id);
    return parameterValues.emplace_back();
}

// A write replaces the whole parameter, its kind included: an id last written as a float becomes a
// bool here.
void Animator::SetBool(int id, bool value) { Slot(id) = {Kind::Bool, value ? 1.0f : 0.0f, 0}; }

bool Animator::GetBool(int id) const
{
    const Parameter* p = Find(id, Kind::Bool);
    // Triggers can be read as bools too; reading one does not reset it.
    if (!p)
        p = Find(id, Kind::Trigger);
    return p && p->number != 0.0f;
}

// The velocity is left out and so becomes 0: a damped write that follows a plain one starts from
// rest.
void Animator::SetFloat(int id, float value) { Slot(id) = {Kind::Float, value, 0}; }

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime)
{
    Parameter& p = Slot(id);
    // A new slot is a bool, so the first damped write to an unknown id starts at 0 and moves
    // toward the value instead of jumping to it. After that, number and velocity carry over from
    // call to call.
    if (p.kind != Kind::Float)
        p = {Kind::Float, 0.0f, 0};
    p.number = Mathf::SmoothDamp(p.number, value, p.velocity, dampTime, deltaTime);
}

float Animator::GetFloat(int id) const
{
    const Parameter* p = Find(id, Kind::Float);
    return p ? p->number : 0.0f;
}

// Integers have a field of their own because a float cannot hold them all: 16777217 would come
// back as 16777216.
void Animator::SetInteger(int id, int value) { Slot(id) = {Kind::Int, 0.0f, value}; }

int Animator::GetInteger(int id) const
{
    const Parameter* p = Find(id, Kind::Int);
    return p ? p->integer : 0;
}

void Animator::SetTrigger(int id) { Slot(id) = {Kind::Trigger, 1.0f, 0}; }

void Animator::ResetTrigger(int id) { Slot(id) = {Kind::Trigger, 0.0f, 0}; }

bool Animator::IsTriggerSet(int id) const
{
    const Parameter* p = Find(id, Kind::Trigger);
    return p && p->number != 0.0f;
}

// --- lifecycle and binding ---

void Animator::Awake()
{
    awake = true;
    // The controller named in data is read as the object wakes (a pooled copy: while the level loads), not by
    // the update that first plays it.
    if (HasController())
        Resources::LoadAsset(controller);
}

void Animator::OnEnable()
{
    if (auto* system = Runtime::Current().FindSystem<AnimatorSystem>())
        system->Add(*this);
}

void Animator::OnDisable()
{
    if (auto* system = Runtime::Current().FindSystem<AnimatorSystem>())
        system->Remove(*this);
}

// Passes false so that the pose writes nothing to the bones below an object that is being
// destroyed.
void Animator::OnDestroy() { Unbind(false); }

void Animator::SetController(const std::string& value)
{
    // A rebind asked for stays asked for: it finds everything afresh, whatever controller it binds.
    const bool rebind = pending == Pending::Rebind;
    controller = value; // into the capacity it has: a pooled body swapping brains copies no path to the heap
    // A pooled body handed the controller it has bound keeps what it found: only its states and pose start again
    // (a pedestrian taken again for the same brain, a ragdoll whose controller was cleared when it went back
    // and is lent the same one again).
    if (value == bindingPath && bound && !rebind) {
        // Switching from A to B and back to A before an update lands here with Bind pending, which
        // becomes Restart because A is still what is bound. A pending Start stays, since it starts
        // the states anyway.
        if (pending == Pending::None || pending == Pending::Bind)
            pending = Pending::Restart;
        return;
    }
    // Any other is bound by the next update, or found in the spare (Bind); till then the bones keep the pose the
    // last update gave them (a body going limp in the same frame is copied as it was seen).
    if (!rebind)
        pending = Pending::Bind;
}

void Animator::Prepare(const std::string& value)
{
    SetController(value);
    // A pending Restart needs no bind and is left to EnsureBound. If the bind fails, `pending`
    // becomes None, so later updates do not load the asset again until something new is asked for.
    if (pending == Pending::Bind || pending == Pending::Rebind)
        pending = Bind(pending == Pending::Bind) ? Pending::Start : Pending::None;
}

void Animator::SetAvatar(std::string path)
{
    avatar = std::move(path);
    // The bones were looked up through the old avatar, in the spare binding as well, so this asks
    // for Rebind, which drops the spare, and not for Bind.
    pending = Pending::Rebind;
}

void Animator::Rebind() { pending = Pending::Rebind; }

// Covers each field of Binding, and a field added there must be added here too, or one
// controller's layers would run with the other's clips or bones. Parameters are not part of it:
// both controllers share them.
void Animator::SwapBindings()
{
    std::swap(bindingPath, spare.controller);
    std::swap(bound, spare.bound);
    std::swap(overrides, spare.overrides);
    std::swap(overrideVersion, spare.overrideVersion);
    clips.swap(spare.clips); // the poses read the clips through this member, whichever binding is active
    layers.swap(spare.layers);
    behaviours.swap(spare.behaviours);
    std::swap(pose, spare.pose);
    std::swap(humanBones, spare.humanBones);
}

void Animator::Unbind(bool restorePose)
{
    // The pose is put back first, while `bound` still tells that there is one. Clips, pose and
    // overrideVersion stay behind; Bind resets the version, which makes RefreshClips replace the
    // other two.
    if (bound && restorePose)
        pose.Restore();
    bound = nullptr;
    overrides = nullptr;
    layers.clear();
    behaviours.clear();
    humanBones.fill(nullptr);
}

bool Animator::Bind(bool keepSpare)
{
    // Only a binding whose bones are all in place is worth keeping. With A active and B spare,
    // asking for B swaps the two and is done. Asking for C swaps as well, then the code below
    // discards B and binds C, leaving A as the spare.
    if (keepSpare && bound && pose.Intact(transform())) {
        pose.Restore();
        SwapBindings();
        // Back to the controller it played before (a brain handing the NPC back to the other): that binding
        // starts again, as a bind would.
        if (bound && bindingPath == controller && pose.Intact(transform())) {
            pose.Restore();
            AddDefaultParameters();
            return true;
        }
    } else if (!keepSpare) {
        spare = Binding{};
    }
    Unbind(true);
    // Recorded even when the bind then fails or the path is empty; SetController also tests
    // `bound` before it treats an equal path as already bound.
    bindingPath = controller;
    if (controller.empty())
        return false;
    Asset* asset = Resources::LoadAsset(controller);
    overrides = dynamic_cast<const AnimatorOverrideController*>(asset);
    bound = overrides ? overrides->Controller() : dynamic_cast<const AnimatorController*>(asset);
    if (!bound) {
        // Only an asset of the wrong type is reported here; with a null asset both casts give null
        // and the bind fails without a message.
        if (asset)
            Log::Error("animator on \"{}\": \"{}\" is not an animator controller", gameObject().Name(), controller);
        // An override asset may have no controller behind it. Clearing it keeps `overrides` from
        // being set while `bound` is null.
        overrides = nullptr;
        return false;
    }
    AddDefaultParameters();
    // No real version is expected to equal -1, so RefreshClips must fetch the clips, and the
    // negative value tells it that there is no earlier pose to put back.
    overrideVersion = -1;
    RefreshClips();
    const auto& layerData = bound->Layers();
    layers.reserve(layerData.size());
    for (std::size_t i = 0; i < layerData.size(); ++i) {
        layers.emplace_back(*this, static_cast<int>(i), layerData[i]);
        // One list per state, empty or not, because the callbacks index by layer and state without
        // checking.
        auto& perState = behaviours.emplace_back(layerData[i].states.size());
        for (std::size_t s = 0; s < layerData[i].states.size(); ++s)
            for (const StateBehaviourData& entry : layerData[i].states[s].behaviours) {
                if (entry.type.empty()) // an entry the reader refused, already reported
                    continue;
                if (auto behaviour = StateMachineBehaviours::Create(entry.type)) {
                    behaviour->Configure(entry.settings, fmt::format("animator controller {}: state \"{}\"", bound->Path(),
                                                                     layerData[i].states[s].name));
                    perState[s].push_back(std::move(behaviour));
                } else {
                    Log::Error("animator controller {}: unknown state behaviour \"{}\"", bound->Path(), entry.type);
                }
            }
    }
    // Without an avatar or its map the bones stay null from Unbind, and SolveIK passes over the
    // limbs and the head.
    if (!avatar.empty())
        if (const auto* map = Resources::Load<Avatar>(avatar))
            for (int b = 0; b < HumanBoneCount; ++b) {
                const std::string& path = map->BonePath(static_cast<HumanBodyBones>(b));
                humanBones[static_cast<std::size_t>(b)] = path.empty() ? nullptr : transform().Find(path);
            }
    return true;
}

bool Animator::EnsureBound()
{
    // Cleared before the work, so that a call coming back here in the middle of it finds nothing
    // pending and does not bind a second time.
    const Pending was = std::exchange(pending, Pending::None);
    if (was == Pending::None)
        return bound != nullptr;
    if (was == Pending::Restart && bound && pose.Intact(transform())) {
        pose.Restore();
        AddDefaultParameters();
    } else if (was != Pending::Start) { // a restart whose bones went or moved away finds them all again
        Bind(was != Pending::Rebind);
    }
    if (!bound)
        return false;
    // The object holds at least this animator, so a count of 0 cannot match and FindReceivers must
    // scan again.
    componentsSeen = 0;
    for (LayerPlayback& layer : layers)
        layer.Start();
    return true;
}

// Fills in only what is missing. A value written before the bind, or left by another controller,
// wins over the default, and a restart does not reset parameters.
void Animator::AddDefaultParameters()
{
    const std::vector<AnimatorParameter>& defaults = bound->Parameters();
    const auto missing = [&](const AnimatorParameter& p) { return IndexOf(p.hash) == parameterIds.size(); };
    // Room for the missing ones only: a restart finds them all set and must grow nothing.
    const auto count = static_cast<std::size_t>(std::count_if(defaults.begin(), defaults.end(), missing));
    parameterIds.reserve(parameterIds.size() + count);
    parameterValues.reserve(parameterValues.size() + count);
    // Tested again for each entry: if two defaults share a hash, the first one adds the parameter
    // and the second is skipped.
    for (const AnimatorParameter& p : defaults)
        if (missing(p))
            switch (p.type) {
            case AnimatorParameterType::Float: SetFloat(p.hash, p.defaultFloat); break;
            case AnimatorParameterType::Int: SetInteger(p.hash, p.defaultInt); break;
            case AnimatorParameterType::Bool: SetBool(p.hash, p.defaultBool); break;
            case AnimatorParameterType::Trigger: ResetTrigger(p.hash); break;
            }
}

// Runs on each update but does work only when the version differs. After a bind (-1), an override
// at version 3 is taken with no restore; when it moves to 4, the old pose is put back before the
// new clips are bound. A plain controller stays at 0.
void Animator::RefreshClips()
{
    const int version = overrides ? overrides->Version() : 0;
    if (version == overrideVersion)
        return;
    if (overrideVersion >= 0)
        pose.Restore();
    overrideVersion = version;
    clips = overrides ? overrides->Clips() : bound->Clips();
    pose.Bind(transform(), clips, bound->Layers());
}

// Null for a slot out of range as well as for an empty one, so callers have to test the result.
const AnimationClip* Animator::ClipInSlot(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(slot)] : nullptr;
}

void Animator::FindReceivers()
{
    const auto& components = gameObject().Components();
    // A scan costs a dynamic_cast or two per component, so it is done only when the component
    // count has changed or a kept receiver has died. The Ref beside each typed pointer is what
    // shows that death.
    auto gone = [](const auto& r) { return !r.component; };
    if (components.size() == componentsSeen && std::none_of(moveReceivers.begin(), moveReceivers.end(), gone) &&
        std::none_of(ikReceivers.begin(), ikReceivers.end(), gone))
        return;
    componentsSeen = components.size();
    moveReceivers.clear();
    ikReceivers.clear();
    for (const auto& c : components) {
        if (auto* move = dynamic_cast<AnimatorMoveReceiver*>(c.get()))
            moveReceivers.push_back({Ref<Component>(c.get()), move});
        if (auto* ik = dynamic_cast<AnimatorIKReceiver*>(c.get()))
            ikReceivers.push_back({Ref<Component>(c.get()), ik});
    }
}

// --- layers and states ---

int Animator::GetLayerIndex(const std::string& name) const { return bound ? bound->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    // Layer 0 is refused, as is an index out of range; both are ignored without a message.
    if (layer > 0 && layer < LayerCount())
        layers[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
        return {};
    const LayerPlayback& l = layers[static_cast<std::size_t>(layer)];
    return l.Info(l.Current());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= LayerCount() || !layers[static_cast<std::size_t>(layer)].Next())
        return {};
    const LayerPlayback& l = layers[static_cast<std::size_t>(layer)];
    return l.Info(*l.Next());
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < LayerCount() && layers[static_cast<std::size_t>(layer)].InTransition();
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? layers[static_cast<std::size_t>(layer)].TransitionInfo()
                                              : AnimatorTransitionInfo{};
}

template <typename F>
void Animator::ForEachClip(int layer, F&& f) const
{
    const LayerPlayback& l = layers[static_cast<std::size_t>(layer)];
    const float progress = l.TransitionProgress();
    auto visit = [&](const StatePlayback& playback, float stateWeight) {
        if (stateWeight <= 0.0f)
            return;
        const AnimatorState& state = l.Layer().states[static_cast<std::size_t>(playback.state)];
        // Times are in cycles and are scaled by each clip's own length, which keeps blended clips
        // in step: 0.5 is 0.5 s in a 1 s clip and 1 s in a 2 s clip. They are not wrapped, and
        // CollectEvents relies on that to count passes.
        const float from = playback.previousTime + state.cycleOffset;
        const float to = playback.normalizedTime + state.cycleOffset;
        const AnimatorMotion& motion = state.motion;
        if (motion.children.empty()) {
            if (const AnimationClip* clip = ClipInSlot(motion.clip))
                f(motion.clip, *clip, stateWeight, state.mirror, from * clip->Length(), to * clip->Length(),
                  playback.firstAdvance);
            return;
        }
        for (std::size_t i = 0; i < motion.children.size(); ++i) {
            const BlendChild& child = motion.children[i];
            const AnimationClip* clip = ClipInSlot(child.clip);
            const float weight = stateWeight * playback.weights[i];
            // Two mirrors cancel out: a mirrored child in a mirrored state plays as authored.
            if (clip && weight > 0.0f)
                f(child.clip, *clip, weight, state.mirror != child.mirror, from * clip->Length(), to * clip->Length(),
                  playback.firstAdvance);
        }
    };
    visit(l.Current(), 1.0f - progress);
    if (const StatePlayback* next = l.Next())
        visit(*next, progress);
}

void Animator::GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& out) const
{
    out.clear();
    if (layer < 0 || layer >= LayerCount())
        return;
    ForEachClip(layer, [&](int, const AnimationClip& clip, float weight, bool, float, float, bool) {
        out.push_back({&clip, weight});
    });
}

LayerPlayback* Animator::LayerFor(int stateHash, int layer, int& state)
{
    // Binds at once if that is pending, so Play works straight after SetController. With no
    // controller bound it gives up quietly; the warning is for a state that cannot be found.
    if (!EnsureBound())
        return nullptr;
    // A negative layer searches them all and takes the first match; layer 2 gives the range 2 to
    // 3, cut to the layer count.
    for (int i = layer < 0 ? 0 : layer; i < (layer < 0 ? LayerCount() : std::min(layer + 1, LayerCount())); ++i)
        if ((state = bound->FindState(i, stateHash)) >= 0)
            return &layers[static_cast<std::size_t>(i)];
    Log::Warning("animator on \"{}\": no state with hash {} in layer {}", gameObject().Name(), stateHash, layer);
    return nullptr;
}

void Animator::Play(int stateHash, int layer, float normalizedTime)
{
    int state = -1;
    if (LayerPlayback* l = LayerFor(stateHash, layer, state))
        l->Play(state, normalizedTime);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTimeOffset)
{
    int state = -1;
    if (LayerPlayback* l = LayerFor(stateHash, layer, state)) {
        const StatePlayback& current = l->Current();
        // The fraction is turned into seconds of real playback: 0.25 of a 2 s state at speed 2 is
        // 0.25 s. The sign is dropped for states that play backwards, and a speed of 0 counts as 1
        // to avoid dividing by it.
        const float stateSpeed = std::fabs(current.speed) > 0.0f ? std::fabs(current.speed) : 1.0f;
        l->CrossFade(state, normalizedDuration * current.length / stateSpeed, normalizedTimeOffset);
    }
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedTimeOffset)
{
    int state = -1;
    if (LayerPlayback* l = LayerFor(stateHash, layer, state))
        l->CrossFade(state, seconds, normalizedTimeOffset);
}

void Animator::StateEntered(int layer, int state, const AnimatorStateInfo& info)
{
    for (auto& b : behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)])
        b->OnStateEnter(*this, info, layer);
}

void Animator::StateExited(int layer, int state, const AnimatorStateInfo& info)
{
    for (auto& b : behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)])
        b->OnStateExit(*this, info, layer);
}

void Animator::CallBehaviours(int layer, const StatePlayback& playback, int which)
{
    auto& list = behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playback.state)];
    if (list.empty())
        return;
    // Made once, so each behaviour in the list gets the same snapshot even if an earlier one
    // changes the state.
    const AnimatorStateInfo info = layers[static_cast<std::size_t>(layer)].Info(playback);
    for (auto& b : list)
        if (which == OnUpdate)
            b->OnStateUpdate(*this, info, layer);
        else
            b->OnStateMove(*this, info, layer);
}

// --- the update ---

void Animator::Update(float delta)
{
    Evaluate(delta);
    Move();
    SolveIK();
}

void Animator::Evaluate(float delta)
{
    // IsInitialized comes first so that an inactive object keeps its pending work instead of
    // starting its states unseen.
    if (!IsInitialized() || !EnsureBound())
        return;
    RefreshClips();
    // Kept without `speed`, because Velocity divides by real time: at speed 2 the motion covers
    // twice the distance and the velocity doubles with it.
    lastDelta = delta;
    const float scaled = delta * speed;
    // All layers advance before any behaviour is called, so a behaviour that looks at another
    // layer finds it at its new time.
    for (LayerPlayback& layer : layers)
        layer.Update(scaled);
    for (int i = 0; i < LayerCount(); ++i) {
        LayerPlayback& layer = layers[static_cast<std::size_t>(i)];
        CallBehaviours(i, layer.Current(), OnUpdate);
        if (const StatePlayback* next = layer.Next())
            CallBehaviours(i, *next, OnUpdate);
    }
    // Built after the behaviours have run, so a layer weight they set already counts in this pose.
    for (int i = 0; i < LayerCount(); ++i) {
        pose.BeginLayer();
        ForEachClip(i, [&](int slot, const AnimationClip&, float weight, bool mirror, float, float to, bool) {
            pose.AddClip(i, slot, to, weight, mirror);
        });
        const LayerPlayback& layer = layers[static_cast<std::size_t>(i)];
        pose.EndLayer(i, layer.weight, layer.Layer().blending);
    }
    // Applied before the events fire, so their operations find the bones in this update's pose.
    pose.Apply();
    CollectRootMotion();
    pendingEvents.clear();
    for (int i = 0; i < LayerCount(); ++i)
        if (i == 0 || layers[static_cast<std::size_t>(i)].weight > 0.0f)
            CollectEvents(i);
    FireEvents();
}

void Animator::CollectRootMotion()
{
    rootDeltaPosition = Vector3::Zero();
    rootDeltaRotation = Quaternion::Identity();
    if (layers.empty())
        return;
    float sum[4] = {0, 0, 0, 0};
    // Root motion comes from layer 0 alone. Positions add up by weight; rotations are summed by
    // component and normalized at the end.
    ForEachClip(0, [&](int, const AnimationClip& clip, float weight, bool mirror, float from, float to, bool) {
        Vector3 p;
        Quaternion r;
        clip.RootMotion(from, to, p, r);
        if (mirror) {
            p.x = -p.x;
            r = Mirrored(r);
        }
        rootDeltaPosition = rootDeltaPosition + p * weight;
        // q and -q are the same rotation, and without the flip two equal turns of opposite sign at
        // weight 0.5 would cancel to nothing.
        const float w = r.w < 0.0f ? -weight : weight; // the hemisphere of the identity
        sum[0] += r.x * w;
        sum[1] += r.y * w;
        sum[2] += r.z * w;
        sum[3] += r.w * w;
    });
    rootDeltaRotation = Quaternion::Normalize({sum[0], sum[1], sum[2], sum[3]});
}

void Animator::CollectEvents(int layer)
{
    ForEachClip(layer, [&](int, const AnimationClip& clip, float, bool, float from, float to, bool first) {
        const auto& events = clip.Events();
        const float length = clip.Length();
        // Standing still or playing backwards fires nothing.
        if (events.empty() || length <= 0.0f || to <= from)
            return;
        // The start is left out and the end included, so an event at 0.5 fires in the step from
        // 0.4 to 0.5 and not again in the step from 0.5 to 0.6. The first advance includes its
        // start, or an event at time 0 would be missed.
        auto crossed = [&](float at, float a, float b) { return (first ? at >= a : at > a) && at <= b; };
        if (!clip.IsLooping()) {
            // Clamped to the clip's end: with a length of 1, the step from 0.9 to 1.2 fires an
            // event at 1.0, and the next step, from 1.2, shrinks to an empty range.
            const float a = std::min(from, length);
            const float b = std::min(to, length);
            for (const AnimationEvent& e : events)
                if (crossed(e.time, a, b))
                    pendingEvents.push_back(&e);
            return;
        }
        // Each pass the update steps over fires its events once, however long the update.
        for (double pass = std::floor(from / length); pass <= std::floor(to / length); ++pass)
            for (const AnimationEvent& e : events)
                if (crossed(static_cast<float>(pass) * length + e.time, from, to))
                    pendingEvents.push_back(&e);
    });
}

void Animator::FireEvents()
{
    // Collected first: an event's operation may change the animator's states.
    for (const AnimationEvent* e : pendingEvents) {
        // The list is walked in place, so an event's operation must not step this same animator:
        // Evaluate clears and refills it.
        firing = e;
        gameObject().SendMessage(e->functionName);
    }
    firing = nullptr;
    pendingEvents.clear();
}

// --- root motion ---

Vector3 Animator::DeltaPosition() const { return transform().TransformVector(rootDeltaPosition); }

Quaternion Animator::DeltaRotation() const
{
    const Quaternion rotation = transform().Rotation();
    // Turns the delta from the object's frame into world space. Multiplied onto the current
    // rotation from the left, it gives the same result as RootRotation.
    return rotation * rootDeltaRotation * Quaternion::Inverse(rotation);
}

Vector3 Animator::Velocity() const { return lastDelta > 0.0f ? DeltaPosition() / lastDelta : Vector3::Zero(); }

Vector3 Animator::AngularVelocity() const
{
    if (lastDelta <= 0.0f)
        return Vector3::Zero();
    const Quaternion q = DeltaRotation();
    // The sine of half the angle, which is also the length of the axis part; the max guards
    // against a w that rounding has pushed just past 1. Near 0 there is no turn and no axis to
    // divide out.
    const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    if (s < 1e-6f)
        return Vector3::Zero();
    const float angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f));
    // Takes the shorter way round: 350 degrees becomes -10. A turn of 90 degrees in 0.5 s gives pi
    // radians per second.
    const float signedAngle = angle > Mathf::PI ? angle - 2.0f * Mathf::PI : angle;
    return Vector3(q.x / s, q.y / s, q.z / s) * (signedAngle / lastDelta);
}

// Built from where the object is now, so it names the target only until the motion is applied;
// asked again afterwards, it lies one step further on.
Vector3 Animator::RootPosition() const { return transform().Position() + DeltaPosition(); }

Quaternion Animator::RootRotation() const { return transform().Rotation() * rootDeltaRotation; }

// Both targets are worked out before the transform is written, so turning the object cannot bend
// the direction of its move.
void Animator::ApplyBuiltinRootMotion() { transform().SetPositionAndRotation(RootPosition(), RootRotation()); }

void Animator::Move()
{
    // Does not bind: a controller set since Evaluate waits for the next one.
    if (!bound || !IsInitialized())
        return;
    for (int i = 0; i < LayerCount(); ++i) {
        LayerPlayback& layer = layers[static_cast<std::size_t>(i)];
        CallBehaviours(i, layer.Current(), OnMove);
        if (const StatePlayback* next = layer.Next())
            CallBehaviours(i, *next, OnMove);
    }
    bool received = false;
    FindReceivers();
    for (const auto& r : moveReceivers)
        if (r.component && r.component->IsActiveAndEnabled()) {
            r.receiver->OnAnimatorMove();
            received = true;
        }
    // One active receiver is enough to take over, even with applyRootMotion set. With neither, the
    // motion is dropped and the object stays put.
    if (!received && applyRootMotion)
        ApplyBuiltinRootMotion();
}

// --- IK ---

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float, float clampWeight)
{
    lookAt.weight = weight;
    lookAt.body = bodyWeight;
    lookAt.head = headWeight;
    lookAt.clamp = clampWeight;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const
{
    if (bone == HumanBodyBones::LastBone)
        return nullptr;
    return humanBones[static_cast<std::size_t>(bone)];
}

void Animator::SolveIK()
{
    if (!bound || !IsInitialized())
        return;
    bool pass = false;
    // Every asking layer is called before anything is solved, so when two layers set the same goal
    // the later one wins. Receivers are looked up again per layer because a callback may add or
    // remove components.
    for (int i = 0; i < LayerCount(); ++i)
        if (layers[static_cast<std::size_t>(i)].Layer().ikPass) {
            pass = true;
            FindReceivers();
            for (const auto& r : ikReceivers)
                if (r.component && r.component->IsActiveAndEnabled())
                    r.receiver->OnAnimatorIK(i);
        }
    // Goals keep their values between updates, but they act only while some layer asks for the
    // pass.
    if (!pass)
        return;
    using B = HumanBodyBones;
    struct Limb {
        B upper, middle, end;
    };
    // Rows follow the order of AvatarIKGoal and AvatarIKHint, since one index picks the limb, its
    // goal and its hint; reordering one means reordering all three.
    static constexpr Limb Limbs[4] = {{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot},
                                      {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot},
                                      {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand},
                                      {B::RightUpperArm, B::RightLowerArm, B::RightHand}};
    for (std::size_t g = 0; g < goals.size(); ++g) {
        const IKGoal& goal = goals[g];
        Transform* upper = GetBoneTransform(Limbs[g].upper);
        Transform* middle = GetBoneTransform(Limbs[g].middle);
        Transform* end = GetBoneTransform(Limbs[g].end);
        if (!upper || !middle || !end)
            continue;
        if (goal.positionWeight > 0.0f) {
            const IKHint& hint = hints[g];
            // A hint of weight 0.5 bends toward the point halfway between the middle joint and the
            // hint; at 0 the solver gets null instead of a point.
            const Vector3 bendToward = Vector3::Lerp(middle->Position(), hint.position, hint.weight);
            SolveTwoBoneIK(*upper, *middle, *end, goal.position, hint.weight > 0.0f ? &bendToward : nullptr,
                           goal.positionWeight);
        }
        // Set after the position solve, because turning the upper bones carries the end bone with
        // them and would spoil a rotation set earlier.
        if (goal.rotationWeight > 0.0f)
            end->SetRotation(Quaternion::Slerp(end->Rotation(), goal.rotation, goal.rotationWeight));
    }
    if (Transform* head = GetBoneTransform(B::Head); head && lookAt.weight > 0.0f)
        SolveLookAt(GetBoneTransform(B::Chest), *head, lookAt.position, lookAt.weight, lookAt.body, lookAt.head,
                    lookAt.clamp);
}

ENGINE_REGISTER_TYPE(Animator);

} // namespace engine
