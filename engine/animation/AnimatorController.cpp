/*
 * Turns the text form of an animator controller into tables that refer to states and clips by
 * index and to parameters by hash. The field declarations bind data keys to the plain data
 * structs, and OnLoad then runs Resolve over them. Resolve builds the parameters first and the
 * layers after, because ResolveTransitions looks parameters up by name. ResolveMotion gives each
 * state its clip or blend tree, and ClipSlot numbers the clips in one list shared by all layers.
 * The Find methods search the finished tables in order and return the first match.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
// Blend-tree kinds are written "1D" and "2D" in data, which are not member names.
std::optional<BlendTreeType> BlendTypeFromText(const std::string& text)
{
    // The match is exact, so "1d" or an empty text gives no value, which ResolveMotion reports
    // only if the tree has children.
    if (text == "1D")
        return BlendTreeType::Simple1D;
    if (text == "2D")
        return BlendTreeType::FreeformCartesian2D;
    return std::nullopt;
}

// Searches the data states, not the resolved ones, so a transition can name a state that comes
// later in the layer. With duplicate names the first state wins.
int StateIndex(const AnimatorLayerData& layer, const std::string& name)
{
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name)
            return static_cast<int>(i);
    return -1;
}
} // namespace

void AnimatorParameterData::DeclareFields(RecordFields<AnimatorParameterData>& f)
{
    f.Field("name", &AnimatorParameterData::name)
        .Field("type", &AnimatorParameterData::type)
        .Field("defaultFloat", &AnimatorParameterData::defaultFloat)
        .Field("defaultInt", &AnimatorParameterData::defaultInt)
        .Field("defaultBool", &AnimatorParameterData::defaultBool);
}

void AnimatorConditionData::DeclareFields(RecordFields<AnimatorConditionData>& f)
{
    f.Field("parameter", &AnimatorConditionData::parameter)
        .Field("mode", &AnimatorConditionData::mode)
        .Field("threshold", &AnimatorConditionData::threshold);
}

void AnimatorTransitionData::DeclareFields(RecordFields<AnimatorTransitionData>& f)
{
    f.Field("to", &AnimatorTransitionData::to)
        .Field("conditions", &AnimatorTransitionData::conditions)
        .Field("hasExitTime", &AnimatorTransitionData::hasExitTime)
        .Field("exitTime", &AnimatorTransitionData::exitTime)
        .Field("duration", &AnimatorTransitionData::duration)
        .Field("fixedDuration", &AnimatorTransitionData::fixedDuration)
        .Field("offset", &AnimatorTransitionData::offset)
        .Field("interruption", &AnimatorTransitionData::interruption)
        .Field("canTransitionToSelf", &AnimatorTransitionData::canTransitionToSelf);
}

void BlendChildData::DeclareFields(RecordFields<BlendChildData>& f)
{
    f.Field("clip", &BlendChildData::clip)
        .Field("threshold", &BlendChildData::threshold)
        .Field("position", &BlendChildData::position)
        .Field("speed", &BlendChildData::speed)
        .Field("mirror", &BlendChildData::mirror);
}

void BlendTreeData::DeclareFields(RecordFields<BlendTreeData>& f)
{
    f.Field("type", &BlendTreeData::type)
        .Field("parameter", &BlendTreeData::parameter)
        .Field("parameterY", &BlendTreeData::parameterY)
        .Field("children", &BlendTreeData::children);
}

// Accepts two forms: a bare text sets only the type and leaves the settings untouched, while an
// object must hold a text under "type" and may hold further keys as settings.
void FieldCodec<StateBehaviourData>::Read(const DataNode& node, StateBehaviourData& out, FieldReader& reader)
{
    if (node.IsString()) {
        out.type = node.AsString();
        return;
    }
    if (!node.IsObject() || !node.Has("type") || !node.Get("type").IsString()) {
        reader.WrongKind(node, "a behaviour name or an object with a \"type\" name");
        return;
    }
    out.type = node.Get("type").AsString();
    for (const std::string& key : node.Keys()) {
        // The type has been taken already and must not turn up among the settings as well.
        if (key == "type")
            continue;
        FieldReader::Part part(reader, key);
        // Settings are stored as text only. A number or a bool is passed to WrongKind and skipped,
        // and the loop goes on, so one bad setting does not lose the others.
        if (const DataNode value = node.Get(key); value.IsString())
            out.settings.Set(key, value.AsString());
        else
            reader.WrongKind(value, "a text");
    }
}

void AnimatorStateData::DeclareFields(RecordFields<AnimatorStateData>& f)
{
    f.Field("name", &AnimatorStateData::name)
        .Field("tag", &AnimatorStateData::tag)
        .Field("clip", &AnimatorStateData::clip)
        .Field("blendTree", &AnimatorStateData::blendTree)
        .Field("speed", &AnimatorStateData::speed)
        .Field("speedParameter", &AnimatorStateData::speedParameter)
        .Field("mirror", &AnimatorStateData::mirror)
        .Field("cycleOffset", &AnimatorStateData::cycleOffset)
        .Field("behaviours", &AnimatorStateData::behaviours)
        .Field("transitions", &AnimatorStateData::transitions);
}

void AnimatorLayerData::DeclareFields(RecordFields<AnimatorLayerData>& f)
{
    f.Field("name", &AnimatorLayerData::name)
        .Field("weight", &AnimatorLayerData::weight)
        .Field("blending", &AnimatorLayerData::blending)
        .Field("mask", &AnimatorLayerData::mask)
        .Field("ikPass", &AnimatorLayerData::ikPass)
        .Field("defaultState", &AnimatorLayerData::defaultState)
        .Field("states", &AnimatorLayerData::states)
        .Field("anyStateTransitions", &AnimatorLayerData::anyStateTransitions);
}

// Only the two data vectors are bound, under the keys "parameters" and "layers". The members
// called parameters and layers are derived from them in Resolve and are never read from data.
void AnimatorController::Declare(Declaration<AnimatorController>& d)
{
    d.Field("parameters", &AnimatorController::parameterData).Field("layers", &AnimatorController::layerData);
}

// Resolve reads parameterData and layerData, so both must be filled by the time this runs.
void AnimatorController::OnLoad() { Resolve(); }

// The pointer refers to an element of parameters and is valid only until that vector changes.
// ResolveTransitions uses it at once and copies out the hash and type.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const
{
    for (const AnimatorParameter& p : parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Returns the slot of a path, loading the clip on first use. An empty path gives -1 without a log
// entry, since a state need not name a clip. A path that fails to load is not recorded, so each
// further use of it tries again and logs again.
int AnimatorController::ClipSlot(const std::string& path)
{
    if (path.empty())
        return -1;
    if (auto it = std::find(clipPaths.begin(), clipPaths.end(), path); it != clipPaths.end())
        return static_cast<int>(it - clipPaths.begin());
    const auto* clip = Resources::Load<AnimationClip>(path);
    if (!clip) {
        Log::Error("animator controller {}: no clip \"{}\"", Path(), path);
        return -1;
    }
    // clipPaths and clips run in parallel: entry i of one belongs to entry i of the other. Both
    // must grow together, or the search above would return the slot of a different clip.
    clipPaths.push_back(path);
    clips.push_back(clip);
    return static_cast<int>(clips.size()) - 1;
}

int AnimatorController::FindClipSlot(const std::string& name) const
{
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i]->Name() == name)
            return static_cast<int>(i);
    return -1;
}

// One hash is tested against both forms, so a caller can pass that of "Base Layer.Run" or of
// "Run". A layer index out of range gives -1.
int AnimatorController::FindState(int layer, int hash) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return -1;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].fullPathHash == hash || states[i].shortNameHash == hash)
            return static_cast<int>(i);
    return -1;
}

// The index counts resolved layers, which can differ from the position in the data because Resolve
// drops layers without states.
int AnimatorController::FindLayer(const std::string& name) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name)
            return static_cast<int>(i);
    return -1;
}

AnimatorMotion AnimatorController::ResolveMotion(const AnimatorStateData& state)
{
    AnimatorMotion motion;
    motion.clip = ClipSlot(state.clip);
    const BlendTreeData& tree = state.blendTree;
    // Without children the blend type stays None and the motion is just the clip slot, whatever
    // type the tree names.
    if (tree.children.empty())
        return motion;
    const auto type = BlendTypeFromText(tree.type);
    if (!type) {
        Log::Error("animator controller {}: state \"{}\" has a blend tree of unknown type \"{}\"", Path(), state.name,
                   tree.type);
        return motion;
    }
    motion.blendType = *type;
    motion.parameterX = Animator::StringToHash(tree.parameter);
    motion.parameterY = Animator::StringToHash(tree.parameterY);
    for (const BlendChildData& child : tree.children) {
        const int slot = ClipSlot(child.clip);
        // A child whose clip did not load is left out, as -1 is no index into clips. Three
        // children with one missing clip give a tree of two.
        if (slot >= 0)
            motion.children.push_back({slot, child.threshold, child.position, child.speed, child.mirror});
    }
    // Puts 1D children in rising threshold order, so 1, 0, 0.5 becomes 0, 0.5, 1. The stable sort
    // keeps children with equal thresholds in data order. 2D children stay as written.
    if (motion.blendType == BlendTreeType::Simple1D)
        std::stable_sort(motion.children.begin(), motion.children.end(),
                         [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    return motion;
}

// Converts a list of transitions, either those of one state or the any-state ones. Destinations
// are looked up in the given layer only, so a transition cannot lead to another layer. Rejected
// entries are skipped, so the result may be shorter than the data and its indices need not match.
std::vector<AnimatorTransition> AnimatorController::ResolveTransitions(const std::vector<AnimatorTransitionData>& data,
                                                                       const AnimatorLayerData& layer)
{
    std::vector<AnimatorTransition> out;
    for (const AnimatorTransitionData& d : data) {
        AnimatorTransition t;
        t.destination = StateIndex(layer, d.to);
        const auto interruption = EnumFromName<TransitionInterruptionSource>(d.interruption);
        if (t.destination < 0) {
            Log::Error("animator controller {}: layer \"{}\" has a transition to unknown state \"{}\"", Path(),
                       layer.name, d.to);
            continue;
        }
        if (!interruption) {
            Log::Error("animator controller {}: unknown interruption source \"{}\"", Path(), d.interruption);
            continue;
        }
        t.interruption = *interruption;
        t.hasExitTime = d.hasExitTime;
        t.exitTime = d.exitTime;
        // A negative duration becomes 0, so -0.2 is stored as 0 and 0.25 stays as it is.
        t.duration = std::max(0.0f, d.duration);
        t.fixedDuration = d.fixedDuration;
        t.offset = d.offset;
        t.canTransitionToSelf = d.canTransitionToSelf;
        bool valid = true;
        for (const AnimatorConditionData& c : d.conditions) {
            const AnimatorParameter* parameter = FindParameter(c.parameter);
            const auto mode = EnumFromName<AnimatorConditionMode>(c.mode);
            if (!parameter || !mode) {
                Log::Error("animator controller {}: a transition to \"{}\" tests unknown parameter \"{}\" or mode \"{}\"",
                           Path(), d.to, c.parameter, c.mode);
                // One bad condition rejects the whole transition. Dropping just the condition
                // would leave the transition with fewer tests than the data asks for.
                valid = false;
                break;
            }
            t.conditions.push_back({parameter->hash, parameter->type, *mode, c.threshold});
        }
        if (!valid)
            continue;
        // A transition with neither an exit time nor a condition would fire every frame.
        if (!t.hasExitTime && t.conditions.empty()) {
            Log::Warning("animator controller {}: the transition to \"{}\" has neither exit time nor condition and "
                         "is left out",
                         Path(), d.to);
            continue;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Rebuilds parameters and layers from the data. The clip lists are not cleared, so slots already
// given out keep their numbers if this runs again.
void AnimatorController::Resolve()
{
    parameters.clear();
    for (const AnimatorParameterData& d : parameterData) {
        const auto type = EnumFromName<AnimatorParameterType>(d.type);
        if (!type) {
            Log::Error("animator controller {}: parameter \"{}\" has unknown type \"{}\"", Path(), d.name, d.type);
            continue;
        }
        parameters.push_back({d.name, Animator::StringToHash(d.name), *type, d.defaultFloat, d.defaultInt, d.defaultBool});
    }
    layers.clear();
    for (const AnimatorLayerData& d : layerData) {
        AnimatorControllerLayer layer;
        layer.name = d.name;
        layer.weight = d.weight;
        // A blending text that matches no enum name falls back to Override, and the layer is kept.
        layer.blending = EnumFromName<AnimatorLayerBlendingMode>(d.blending).value_or(AnimatorLayerBlendingMode::Override);
        layer.mask = d.mask;
        layer.ikPass = d.ikPass;
        // StateIndex gives -1 for a name it does not find, which is raised to 0, so the first
        // state becomes the default. Index 0 exists in each layer that is kept, because layers
        // without states are dropped below.
        layer.defaultState = std::max(0, StateIndex(d, d.defaultState));
        for (const AnimatorStateData& s : d.states) {
            AnimatorState state;
            state.name = s.name;
            // For layer "Base Layer" and state "Run" the hashed text is "Base Layer.Run". The
            // layer name keeps states of the same name in different layers apart.
            state.fullPathHash = Animator::StringToHash(d.name + "." + s.name);
            state.shortNameHash = Animator::StringToHash(s.name);
            state.tagHash = Animator::StringToHash(s.tag);
            state.motion = ResolveMotion(s);
            state.speed = s.speed;
            // An empty name is stored as 0, the mark for no speed parameter, rather than being
            // hashed.
            state.speedParameter = s.speedParameter.empty() ? 0 : Animator::StringToHash(s.speedParameter);
            state.mirror = s.mirror;
            state.cycleOffset = s.cycleOffset;
            state.behaviours = s.behaviours;
            state.transitions = ResolveTransitions(s.transitions, d);
            // No data state is skipped in this loop, so positions here equal those in the data.
            // The destination and defaultState indices from StateIndex depend on that.
            layer.states.push_back(std::move(state));
        }
        layer.anyStateTransitions = ResolveTransitions(d.anyStateTransitions, d);
        if (layer.states.empty()) {
            Log::Error("animator controller {}: layer \"{}\" has no states", Path(), d.name);
            // Leaving a layer out moves the later ones down: if the second of three is empty, the
            // third ends up at index 1.
            continue;
        }
        layers.push_back(std::move(layer));
    }
}

ENGINE_REGISTER_TYPE(AnimatorController);

} // namespace engine
