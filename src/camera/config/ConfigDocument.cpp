/*
 * Reads and writes the JSON form of a camera configuration. Overlay parses the text and gives its
 * members to an Overlayer, which works in two passes: Read turns them into staged modes and staged
 * transition times without touching the configuration, then Apply checks these against the
 * parameters already there and stores what fits. An entry that fails a check is logged and dropped
 * while the rest goes on. Write goes the other way, from the configuration's modes to one map,
 * with the transition times added as a typed object.
 */
#include "src/camera/config/ConfigDocument.h"

#include "src/camera/config/Config.h"
#include "src/core/StringsUtility.h"
#include "src/core/ZorvaSerializier.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Game::Character::Config {

namespace {

using GlobalComponent::ZorvaSerializier;
using Serialization::Convert;
using Serialization::Value;
using Serialization::ValueMap;

// Orders the transition times as the configuration lists its modes; names it does not list (and every name,
// for a map made by the reader) follow in text order.
struct ModeOrder {
    // Shared because std::map takes its comparator by copy; the copies then point to one list.
    std::shared_ptr<const std::vector<std::string>> modes;

    // A name outside the list gets the list's size: with {"Default", "Crouch"}, "Crouch" ranks 1
    // and an unlisted name 2. Without a list each name ranks 0.
    std::size_t Rank(const std::string& name) const
    {
        if (!modes)
            return 0;
        return static_cast<std::size_t>(std::find(modes->begin(), modes->end(), name) - modes->begin());
    }
    // Unlisted names tie in rank, so the text decides between them; by rank alone the map would
    // take two of them for the same key and keep one.
    bool operator()(const std::string& a, const std::string& b) const
    {
        const std::size_t ra = Rank(a), rb = Rank(b);
        return ra != rb ? ra < rb : a < b;
    }
};

// The writer's form of the transition times: a dictionary from text to float, in the modes' order.
using TransitionTimes = std::map<std::string, float, ModeOrder>;

// Read takes this member for the times, so a mode in a document cannot bear this name.
constexpr const char* TransitionsMember = "Transitions";

// Gives "FOV", "Angle" for those two names, and an empty text for an empty list.
std::string Quoted(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "\"" : ", \"") + name + "\"";
    return joined;
}

// One pass of a document over a configuration: everything is read and checked first, then applied, so the
// checks see the whole file (a new mode may precede the "Default" keys or the transition time it needs).
class Overlayer {
public:
    // Both arguments are held by reference and must outlive the object.
    Overlayer(Config& config, const std::string& source) : config(config), source(source) {}

    void Read(const ValueMap& document)
    {
        for (const auto& [name, value] : document) {
            if (name == TransitionsMember)
                ReadTransitions(value);
            else
                ReadMode(name, value);
        }
    }

    // The order matters: the modes go in before the times are matched to them, and the missing
    // keys are filled last, from the first mode's final values.
    void Apply()
    {
        // The first mode goes first: keys it adds fix the kinds the other modes must have.
        std::stable_partition(staged.begin(), staged.end(),
                              [&](const StagedMode& mode) { return mode.name == FirstModeName(); });
        for (StagedMode& mode : staged)
            ApplyMode(mode);
        // A mode refused by ApplyMode has had its warning, so its time is dropped without a second
        // one.
        for (const auto& [mode, seconds] : transitions) {
            if (config.Params.Contains(mode))
                config.Transitions.Set(mode, seconds);
            else if (!rejectedModes.contains(mode))
                Reject(TransitionsMember, mode, "names no mode");
        }
        GiveEveryModeTheFirstModesKeys();
    }

private:
    struct StagedMode {
        std::string name;
        ParamMap params;
    };

    // A bad key costs only itself. A mode left without a good key is still staged, empty.
    void ReadMode(const std::string& name, const Value& value)
    {
        const ValueMap* entries = value.AsMap();
        if (entries == nullptr) {
            Warn(fmt::format("mode {} is not a map of parameters; left out", engine::Quoted(name)));
            return;
        }
        StagedMode mode{name, {}};
        for (const auto& [key, item] : *entries) {
            std::string problem;
            if (auto param = ReadParam(item, problem))
                mode.params.Set(key, std::move(param));
            else
                Reject(name, key, problem);
        }
        staged.push_back(std::move(mode));
    }

    // Gives the parameter, or null with `problem` filled. The list's first element names the kind,
    // and Deserialize gets the whole list, name included.
    static std::unique_ptr<Param> ReadParam(const Value& item, std::string& problem)
    {
        const Value::List* list = item.AsList();
        if (list == nullptr || list->empty()) {
            problem = "is not a parameter list";
            return nullptr;
        }
        const auto kindName = Convert::TryTo<std::string>(list->front());
        const auto kind = kindName ? ParseConfigValue(*kindName) : std::nullopt;
        if (!kind) {
            problem = fmt::format("has an unknown kind {}", engine::Quoted(kindName.value_or("?")));
            return nullptr;
        }
        auto param = Param::Make(*kind);
        if (auto wrong = param->Deserialize(*list)) {
            problem = fmt::format("{}: {}", *kindName, *wrong);
            return nullptr;
        }
        return param;
    }

    // Takes a plain map, whose values still need converting to float, or the typed map that Write
    // stores; both go through StageTransition's checks.
    void ReadTransitions(const Value& value)
    {
        if (const ValueMap* plain = value.AsMap()) {
            for (const auto& [mode, seconds] : *plain)
                StageTransition(mode, Convert::TryTo<float>(seconds));
        } else if (const auto* typed = value.TryGet<TransitionTimes>()) {
            for (const auto& [mode, seconds] : *typed)
                StageTransition(mode, seconds);
        } else {
            Warn("\"Transitions\" is not a map of transition times; left out");
        }
    }

    // Zero is accepted and -0.5 refused. The finite test has to stay in front: NaN < 0 is false,
    // so a NaN would otherwise pass as a valid time.
    void StageTransition(const std::string& mode, std::optional<float> seconds)
    {
        if (!seconds || !std::isfinite(*seconds))
            Reject(TransitionsMember, mode, "is not a number of seconds");
        else if (*seconds < 0.0f)
            Reject(TransitionsMember, mode, fmt::format("is negative ({})", *seconds));
        else
            transitions.Set(mode, *seconds);
    }

    // A mode the configuration has is changed in place, key by key. A new one is gathered in
    // `added` and enters only when complete, so a half-filled mode never shows up in Params.
    void ApplyMode(StagedMode& mode)
    {
        ParamMap* existing = config.Params.Find(mode.name);
        ParamMap added;
        ParamMap& into = existing ? *existing : added;
        for (auto& [key, param] : mode.params) {
            const Param* builtIn = BuiltIn(into, key);
            // Kinds are compared before bounds, so Outside gets two parameters of the same kind. A
            // key without a built-in value skips both checks.
            if (builtIn && builtIn->Type() != param->Type()) {
                Reject(mode.name, key,
                       fmt::format("is a {} but must be a {}", ConfigValueName(param->Type()),
                                   ConfigValueName(builtIn->Type())));
                continue;
            }
            if (auto outside = builtIn ? param->Outside(*builtIn) : std::nullopt) {
                Reject(mode.name, key, *outside);
                continue;
            }
            into.Set(key, std::move(param));
        }
        // An existing mode needs no completeness check: a refused key leaves its old value
        // standing.
        if (existing != nullptr)
            return;
        if (auto problem = Incomplete(mode.name, added)) {
            Warn(fmt::format("mode \"{}\" left out: {}", mode.name, *problem));
            rejectedModes.insert(mode.name);
            return;
        }
        config.Params.Set(mode.name, std::move(added));
    }

    // What `key` holds before the file in `params`, else in the first mode, which fixes the kind and the
    // bounds a file's value must have; none for a new key.
    const Param* BuiltIn(const ParamMap& params, const std::string& key) const
    {
        const ParamMap* first = FirstMode();
        // The mode's own value goes before the first mode's. The returned pointer is borrowed from
        // the map, and ApplyMode is done with it before Set replaces the parameter.
        for (const ParamMap* holder : {&params, first}) {
            if (holder == nullptr)
                continue;
            if (const auto* param = holder->Find(key))
                return param->get();
        }
        return nullptr;
    }

    // What a new mode lacks to take part in the blend.
    std::optional<std::string> Incomplete(const std::string& name, const ParamMap& params) const
    {
        // Measured against the first mode as it stands now, keys added by this document included.
        // If "Default" holds FOV and Distance, a new mode with only FOV lacks "Distance".
        std::vector<std::string> missing;
        if (const ParamMap* first = FirstMode()) {
            for (const auto& [key, unused] : *first) {
                if (!params.Contains(key))
                    missing.push_back(key);
            }
        }
        if (!missing.empty())
            return fmt::format("it lacks {} of \"{}\"", Quoted(missing), FirstModeName());
        // Looks at the times staged from this document, not at those in the configuration, so a
        // new mode must bring its own.
        if (!transitions.Contains(name))
            return std::string("it has no transition time");
        return std::nullopt;
    }

    // Keys a file adds to the first mode reach the other modes with the first mode's value, so that every
    // mode can be blended to.
    void GiveEveryModeTheFirstModesKeys()
    {
        // Null only when there are no modes, and then the loop below has no turns.
        const ParamMap* first = FirstMode();
        for (auto& [name, params] : config.Params) {
            if (&params == first)
                continue;
            // Values a mode already has are kept. The others are cloned, as each mode owns its
            // parameters through unique_ptr.
            for (const auto& [key, param] : *first) {
                if (!params.Contains(key))
                    params.Set(key, param->Clone());
            }
        }
    }

    // Asked afresh on each call, so in an empty configuration the first mode to get in becomes the
    // measure for those after it.
    const ParamMap* FirstMode() const { return config.Params.Empty() ? nullptr : &config.Params.First().second; }
    std::string FirstModeName() const { return config.Params.Empty() ? std::string() : config.Params.First().first; }

    // Only logs; the caller does the leaving out.
    void Reject(const std::string& mode, const std::string& key, const std::string& problem) const
    {
        Warn(fmt::format("mode {}, key {} {}; left out", engine::Quoted(mode), engine::Quoted(key), problem));
    }

    void Warn(const std::string& message) const { engine::Log::Warning("Camera config {}: {}", source, message); }

    Config& config;
    const std::string& source;
    std::vector<StagedMode> staged;
    OrderedMap<float> transitions;
    // New modes that ApplyMode turned down, kept for Apply's look at the times.
    std::set<std::string, std::less<>> rejectedModes;
};

} // namespace

// Both early returns come before the Overlayer exists, so the configuration is then unchanged.
void ConfigDocument::Overlay(Config& config, const std::string& text, const std::string& source)
{
    Value document;
    try {
        document = ZorvaSerializier::JSONDeserialize(std::string(StringsUtility::WithoutByteOrderMark(text)));
    } catch (const std::exception& error) {
        engine::Log::Warning("Camera config {}: not readable ({}); the built-in settings stand", source,
                             engine::OneLine(error.what()));
        return;
    }
    // Points into `document`, which has to live until Read has finished.
    const ValueMap* members = document.AsMap();
    if (members == nullptr) {
        engine::Log::Warning("Camera config {}: not a map of modes; the built-in settings stand", source);
        return;
    }
    Overlayer overlay(config, source);
    overlay.Read(*members);
    overlay.Apply();
}

std::string ConfigDocument::Write(const Config& config)
{
    ValueMap document;
    for (const auto& [mode, params] : config.Params) {
        ValueMap members;
        for (const auto& [key, param] : params)
            members.Set(key, Value(param->Serialize()));
        document.Set(mode, Value(std::move(members)));
    }
    // With a single mode there is nothing to blend to, so no times are written.
    if (config.Params.Size() > 1) {
        auto order = std::make_shared<std::vector<std::string>>();
        for (const auto& [mode, unused] : config.Params)
            order->push_back(mode);
        // The comparator must get the mode list here, at construction, for the times to come out
        // in the order of Params.
        auto times = std::make_shared<TransitionTimes>(ModeOrder{std::move(order)});
        for (const auto& [mode, seconds] : config.Transitions)
            (*times)[mode] = seconds;
        document.Set(TransitionsMember, Value::FromObject(times));
    }
    return ZorvaSerializier::JSONSerialize(document);
}

} // namespace Game::Character::Config
