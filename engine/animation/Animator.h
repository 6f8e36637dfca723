#pragma once

#include "engine/animation/AnimatorPose.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/LayerPlayback.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
struct AnimationEvent;
class AnimatorController;
class AnimatorOverrideController;

ENGINE_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime);
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

// Implemented by a component that takes the root motion itself (it reads DeltaPosition and DeltaRotation);
// the animator then leaves the object where it is.
class AnimatorMoveReceiver {
public:
    virtual ~AnimatorMoveReceiver() = default;
    virtual void OnAnimatorMove() = 0;
};

// Implemented by a component that sets IK goals; called for every layer whose controller data asks for an IK pass.
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

// Plays an object's animations: the controller's parameters, its layers' state machines, the pose of the bones
// below the object, root motion, state behaviours, animation events and IK.
//
// Parameters are addressed by name or by the hash of the name (StringToHash), which callers compute once. A
// parameter exists from its first write (the controller's parameters from when it is bound, with their
// defaults); reading one that was never written gives false or 0.
//
// `controller` names an AnimatorController or an AnimatorOverrideController asset; it is bound on the first
// update after it is set (or after Rebind). An animator without one only keeps its parameters, and code that
// drives panels treats it as absent (HasController). The engine steps every enabled animator in the frame:
// after Update (after each fixed step in AnimatePhysics mode), then its move step, then its IK pass; tests call
// Update(delta), which does the three at once.
class Animator final : public Component {
public:
    static void Declare(Declaration<Animator>& d);

    static int StringToHash(const std::string& name);

    bool HasController() const { return !controller.empty(); }
    const std::string& Controller() const { return controller; }
    // Swaps the controller; the new one is bound on the next update.
    void SetController(const std::string& value);
    // Sets the controller and binds it at once, on an inactive object too, so that the update that first plays
    // it (or hands it again) finds its bones and states made: for objects made ahead of use, as a pool's. Its
    // states start on that update, as after any bind.
    void Prepare(const std::string& value);
    // Awake has run on an active object and a controller is set.
    bool IsInitialized() const;
    // The bound controller, once an update has bound it.
    const AnimatorController* RuntimeController() const { return bound; }
    // Puts the bones back to the pose they had when bound and binds the controller afresh on the next update.
    // (Setting the controller it already has, or the one it had before it, starts its states and pose again the
    // same way, keeping the bones found while each is still below the object.)
    void Rebind();

    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    // Moves the float toward `value`, reaching it in about `dampTime` seconds (the classic smooth damp).
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime)
    {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }

    void SetInteger(int id, int value);
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }

    // A trigger stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(int id);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    bool IsTriggerSet(const std::string& name) const { return IsTriggerSet(StringToHash(name)); }

    // --- layers and states (layer -1 in Play and CrossFade: the first layer that has the state) ---
    int LayerCount() const { return static_cast<int>(layers.size()); }
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Hashes of 0 outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    // The clips of the current state (of the blend, during a transition) with their weights.
    void GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& out) const;
    // `normalizedTime` -infinity: from the start, or on where it is when the state already plays.
    void Play(int stateHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(const std::string& state, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity())
    {
        Play(StringToHash(state), layer, normalizedTime);
    }
    // A blend of `normalizedDuration` of the current state's length.
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
    void CrossFade(const std::string& state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f)
    {
        CrossFade(StringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
    }
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = -1, float normalizedTimeOffset = 0.0f)
    {
        CrossFadeInFixedTime(StringToHash(state), seconds, layer, normalizedTimeOffset);
    }

    // Playback speed of every layer.
    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // One whole update by hand: states, pose and events, then the move step, then the IK pass.
    using Component::Update;
    void Update(float delta);
    // The three parts of an update, as the frame runs them.
    void Evaluate(float delta);
    void Move();
    void SolveIK();

    // --- root motion of the last update, in world space ---
    Vector3 DeltaPosition() const;
    Quaternion DeltaRotation() const;
    Vector3 Velocity() const;
    Vector3 AngularVelocity() const; // radians per second
    // Where the root motion takes the object.
    Vector3 RootPosition() const;
    Quaternion RootRotation() const;
    // What the animator does without a move receiver when applyRootMotion is set.
    void ApplyBuiltinRootMotion();

    // The event whose operation is running, for its arguments; null outside an event call.
    const AnimationEvent* FiringEvent() const { return firing; }

    // The first state behaviour of type T of any state.
    template <typename T>
    T* GetBehaviour() const
    {
        for (const auto& layer : behaviours)
            for (const auto& state : layer)
                for (const auto& behaviour : state)
                    if (auto* typed = dynamic_cast<T*>(behaviour.get()))
                        return typed;
        return nullptr;
    }

    // --- IK goals, applied in the IK pass ---
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position) { Hint(hint).position = position; }
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight) { Hint(hint).weight = weight; }
    void SetLookAtPosition(const Vector3& position) { lookAt.position = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    Vector3 GetIKHintPosition(AvatarIKHint hint) const { return Hint(hint).position; }
    float GetIKHintPositionWeight(AvatarIKHint hint) const { return Hint(hint).weight; }
    Vector3 LookAtPosition() const { return lookAt.position; }
    // The weights last given to SetLookAtWeight: weight, body, head, clamp.
    Vector4 LookAtWeights() const { return {lookAt.weight, lookAt.body, lookAt.head, lookAt.clamp}; }
    // The rig's bone for a humanoid bone, through the avatar's map; null without one.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    const std::string& AvatarPath() const { return avatar; }
    void SetAvatar(std::string path);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class LayerPlayback;
    friend class AnimatorSystem;

    enum class Kind { Bool, Float, Int, Trigger };
    struct Parameter {
        Kind kind = Kind::Bool;
        float number = 0.0f; // floats; bools and triggers as 0/1
        int integer = 0;
        float velocity = 0.0f; // of a damped float
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation = Quaternion::Identity();
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct IKHint {
        Vector3 position;
        float weight = 0.0f;
    };
    struct LookAt {
        Vector3 position;
        float weight = 0.0f, body = 0.0f, head = 1.0f, clamp = 0.5f;
    };

    // Where the id's parameter is kept; the count of parameters when it has none.
    std::size_t IndexOf(int id) const;
    const Parameter* Find(int id, Kind kind) const;
    // The parameter of the id, made (as a false bool) at its first write.
    Parameter& Slot(int id);
    IKGoal& Goal(AvatarIKGoal goal) { return goals[static_cast<std::size_t>(goal)]; }
    IKHint& Hint(AvatarIKHint hint) { return hints[static_cast<std::size_t>(hint)]; }
    const IKGoal& Goal(AvatarIKGoal goal) const { return goals[static_cast<std::size_t>(goal)]; }
    const IKHint& Hint(AvatarIKHint hint) const { return hints[static_cast<std::size_t>(hint)]; }

    // Finds the controller's clips, bones and behaviours; its states start in EnsureBound. With `keepSpare`
    // the binding it had becomes the spare (while its bones are all there), otherwise the spare is dropped.
    bool Bind(bool keepSpare);
    // Trades the bound controller's binding for the spare one.
    void SwapBindings();
    // Binds, or starts the states again, as pending; whether a controller is bound.
    bool EnsureBound();
    void AddDefaultParameters();
    void Unbind(bool restorePose);
    void RefreshClips();
    const AnimationClip* ClipInSlot(int slot) const;
    LayerPlayback* LayerFor(int stateHash, int layer, int& state);
    void StateEntered(int layer, int state, const AnimatorStateInfo& info);
    void StateExited(int layer, int state, const AnimatorStateInfo& info);
    void CallBehaviours(int layer, const StatePlayback& playback, int which);
    // Calls f(clip slot, weight, mirror, from seconds, to seconds) for every clip the layer plays.
    template <typename F>
    void ForEachClip(int layer, F&& f) const;
    void CollectEvents(int layer);
    void FireEvents();
    void CollectRootMotion();
    void FindReceivers();

    std::string controller;
    std::string avatar;
    // Parameters by id, kept flat: a brain writes and reads several every frame, and a search over a few lines of
    // ids misses less than a hash map's scattered nodes.
    std::vector<int> parameterIds;
    std::vector<Parameter> parameterValues;
    bool awake = false;

    // The binding of the controller it played before (a pooled NPC's quiet and combat brains take turns): what
    // is found when a controller is bound, kept apart while another plays.
    struct Binding {
        std::string controller;
        const AnimatorController* bound = nullptr;
        const AnimatorOverrideController* overrides = nullptr;
        int overrideVersion = -1;
        std::vector<const AnimationClip*> clips;
        std::vector<LayerPlayback> layers;
        std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours;
        AnimatorPose pose;
        std::array<Transform*, HumanBoneCount> humanBones{};
    };
    Binding spare;

    // bound controller
    std::string bindingPath; // the path `bound` was bound from
    const AnimatorController* bound = nullptr;
    const AnimatorOverrideController* overrides = nullptr;
    int overrideVersion = -1;
    // What the next update does first: bind (Rebind: bind, keeping no spare), start the states again (bones
    // put back, the rest as found), or start them after a bind made ahead.
    enum class Pending { None, Bind, Rebind, Restart, Start };
    Pending pending = Pending::Bind;
    std::vector<const AnimationClip*> clips; // per slot, overrides applied
    std::vector<LayerPlayback> layers;
    // per layer, per state, the behaviours of that state
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours;
    AnimatorPose pose;
    std::array<Transform*, HumanBoneCount> humanBones{};
    template <typename R>
    struct Receiver {
        Ref<Component> component;
        R* receiver = nullptr;
    };
    std::vector<Receiver<AnimatorMoveReceiver>> moveReceivers;
    std::vector<Receiver<AnimatorIKReceiver>> ikReceivers;
    std::size_t componentsSeen = 0;

    // the last update
    float lastDelta = 0.0f;
    Vector3 rootDeltaPosition;  // in the object's frame
    Quaternion rootDeltaRotation = Quaternion::Identity();
    std::vector<const AnimationEvent*> pendingEvents;
    const AnimationEvent* firing = nullptr;

    std::array<IKGoal, 4> goals{};
    std::array<IKHint, 4> hints{};
    LookAt lookAt;

    int systemSlot = -1; // in AnimatorSystem
};

} // namespace engine
