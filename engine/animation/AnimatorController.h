#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {

class AnimationClip;

ENGINE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger);
ENGINE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);
// Which transitions may cut into a running transition: those of its source state, of its destination, or both
// (in the order named).
ENGINE_ENUM(TransitionInterruptionSource, None, Source, Destination, SourceThenDestination, DestinationThenSource);
ENGINE_ENUM(AnimatorLayerBlendingMode, Override, Additive);
enum class BlendTreeType { None, Simple1D, FreeformCartesian2D };

// --- the controller as written in data; names are resolved once at load ---

// A state behaviour: its registered name and settings; data gives a bare name or an object with "type".
struct StateBehaviourData {
    std::string type;
    StateBehaviourSettings settings;
};

template <>
struct FieldCodec<StateBehaviourData> : PlainFieldCopy<StateBehaviourData> {
    static void Read(const DataNode& node, StateBehaviourData& out, FieldReader& reader);
};

struct AnimatorParameterData {
    std::string name;
    std::string type = "Float"; // Float, Int, Bool, Trigger
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    static void DeclareFields(RecordFields<AnimatorParameterData>& f);
};

struct AnimatorConditionData {
    std::string parameter;
    std::string mode = "If"; // If, IfNot, Greater, Less, Equals, NotEqual
    float threshold = 0.0f;
    static void DeclareFields(RecordFields<AnimatorConditionData>& f);
};

struct AnimatorTransitionData {
    std::string to;
    std::vector<AnimatorConditionData> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.25f;
    bool fixedDuration = true; // seconds; else a fraction of the source state's length
    float offset = 0.0f;       // normalized start time of the destination
    std::string interruption = "None";
    bool canTransitionToSelf = true; // any-state transitions only
    static void DeclareFields(RecordFields<AnimatorTransitionData>& f);
};

struct BlendChildData {
    std::string clip;
    float threshold = 0.0f;
    Vector2 position;
    float speed = 1.0f;
    bool mirror = false;
    static void DeclareFields(RecordFields<BlendChildData>& f);
};

struct BlendTreeData {
    std::string type; // "1D" or "2D"
    std::string parameter;
    std::string parameterY;
    std::vector<BlendChildData> children;
    static void DeclareFields(RecordFields<BlendTreeData>& f);
};

struct AnimatorStateData {
    std::string name;
    std::string tag;
    std::string clip;
    BlendTreeData blendTree;
    float speed = 1.0f;
    std::string speedParameter;
    bool mirror = false;
    float cycleOffset = 0.0f;
    std::vector<StateBehaviourData> behaviours;
    std::vector<AnimatorTransitionData> transitions;
    static void DeclareFields(RecordFields<AnimatorStateData>& f);
};

struct AnimatorLayerData {
    std::string name = "Base Layer";
    float weight = 1.0f;
    std::string blending = "Override";
    std::vector<std::string> mask; // bone paths; each includes the bones below it; empty: every bone
    bool ikPass = false;
    std::string defaultState;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> anyStateTransitions;
    static void DeclareFields(RecordFields<AnimatorLayerData>& f);
};

// --- the resolved controller, read by the animator ---

struct AnimatorCondition {
    int parameter = 0; // hash of the name
    AnimatorParameterType parameterType = AnimatorParameterType::Float;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1; // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.25f;
    bool fixedDuration = true;
    float offset = 0.0f;
    TransitionInterruptionSource interruption = TransitionInterruptionSource::None;
    bool canTransitionToSelf = true;
};

struct BlendChild {
    int clip = -1; // clip slot
    float threshold = 0.0f;
    Vector2 position;
    float speed = 1.0f;
    bool mirror = false;
};

// What a state plays: one clip slot, or a blend tree over one or two float parameters.
struct AnimatorMotion {
    BlendTreeType blendType = BlendTreeType::None;
    int clip = -1;
    int parameterX = 0;
    int parameterY = 0;
    std::vector<BlendChild> children; // 1D: sorted by threshold
};

struct AnimatorState {
    std::string name;
    int fullPathHash = 0; // "Layer.State"
    int shortNameHash = 0;
    int tagHash = 0;
    AnimatorMotion motion;
    float speed = 1.0f;
    int speedParameter = 0; // 0: none
    bool mirror = false;
    float cycleOffset = 0.0f;
    std::vector<StateBehaviourData> behaviours;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    float weight = 1.0f;
    AnimatorLayerBlendingMode blending = AnimatorLayerBlendingMode::Override;
    std::vector<std::string> mask;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// The state machines of an animated object, a JSON asset:
// {"type": "AnimatorController", "fields": {"parameters": [...], "layers": [...]}}. Clips are named by asset
// path; each distinct clip is a slot, named after the clip asset, that override controllers may replace
// ("DummyAction"). Faults in the data (unknown states, parameters or clips) are logged at load and the
// offending transition or clip is left out.
class AnimatorController : public Asset {
public:
    static void Declare(Declaration<AnimatorController>& d);
    void OnLoad() override;

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers; }
    const std::vector<const AnimationClip*>& Clips() const { return clips; }
    // The slot of a clip by its asset name, or -1.
    int FindClipSlot(const std::string& name) const;
    // A state of a layer by full-path or short-name hash, or -1.
    int FindState(int layer, int hash) const;
    int FindLayer(const std::string& name) const;

private:
    void Resolve();
    AnimatorMotion ResolveMotion(const AnimatorStateData& state);
    int ClipSlot(const std::string& path);
    std::vector<AnimatorTransition> ResolveTransitions(const std::vector<AnimatorTransitionData>& data,
                                                       const AnimatorLayerData& layer);
    const AnimatorParameter* FindParameter(const std::string& name) const;

    std::vector<AnimatorParameterData> parameterData;
    std::vector<AnimatorLayerData> layerData;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<const AnimationClip*> clips;
    std::vector<std::string> clipPaths;
};

} // namespace engine
