/*
 * Holds a stored parameter set per mode and blends a working copy between them. Loading fills the
 * sets from a table, overlays JSON text and copies "Default" into both the working copy and the
 * blend start. SetCameraMode freezes the working copy as the new blend start and restarts the
 * clock; Update then moves the working copy toward the current mode's stored set. Setters and the
 * tuning window write stored sets only, so an edit reaches the blended getters after the next
 * Update.
 */
#include "src/camera/config/Config.h"

#include "src/camera/GUIUtils.h"
#include "src/camera/config/ConfigDocument.h"
#include "src/camera/config/IO.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/debugui/DebugWidgets.h"

#include <algorithm>

namespace Game::Character::Config {

using Utils::IO;

// The call is virtual, so a subclass loads its own table and file here.
void Config::Awake() { LoadDefault(); }

void Config::LoadDefault()
{
    // Set directly, not through SetCameraMode, so no transition callback fires on loading. The
    // clock can stay as it is, because blend start and goal are equal.
    currentMode = DefaultMode;
    const ParamMap* defaults = Params.Find(DefaultMode);
    if (defaults == nullptr)
        Fail("has no mode \"Default\"");
    CopyParams(*defaults, currParams);
    CopyParams(*defaults, oldParams);
}

void Config::LoadTables(const ConfigTable& table)
{
    // Drops modes and edits from an earlier load, so a reload starts again from the table.
    Params.Clear();
    Transitions.Clear();
    for (const std::string& mode : table.Modes()) {
        Params.Set(mode, table.Build(mode));
        Transitions.Set(mode, DefaultTransitionTime);
    }
    // The overlay comes after the table, so that file values replace built-in ones, and before the
    // copies of "Default" are taken, so that they include the file's values.
    Deserialize(DefaultConfigPath());
    // Qualified on purpose: a virtual call would enter the subclass's LoadDefault, which calls
    // LoadTables again without end.
    Config::LoadDefault();
}

void Config::Update()
{
    transitionTime += engine::Time::DeltaTime();
    // Without a stored set for the current mode, as before loading, the working copy keeps its
    // values. Past this check Params has at least one mode, which First needs.
    const ParamMap* target = Params.Find(currentMode);
    if (target == nullptr)
        return;
    const float t = GetTransitionTime(currentMode);
    // Listeners hear only positions strictly between 0 and 1, so they get no final call with 1
    // when the blend ends.
    if (t > 0.0f && t < 1.0f && TransitCallback)
        TransitCallback(currentMode, t);
    // The first mode's keys define what is blended; each must exist in the current mode and both
    // copies, while a key found only in another mode is not blended.
    for (const auto& [key, unused] : Params.First().second) {
        auto* current = currParams.Find(key);
        // Each step starts from the frozen values, not from the last result, so the outcome
        // depends on t alone and not on the number of steps.
        const auto* start = oldParams.Find(key);
        const auto* goal = target->Find(key);
        if (current == nullptr || start == nullptr || goal == nullptr)
            Fail("mode \"" + currentMode + "\" lacks key \"" + key + "\" of the first mode");
        (*current)->Interpolate(**start, **goal, t);
    }
}

bool Config::SetCameraMode(const std::string& mode)
{
    if (!Params.Contains(mode) || mode == currentMode)
        return false;
    // Runs before anything changes, so a listener still finds the old mode current.
    if (TransitionStartCallback)
        TransitionStartCallback(currentMode, mode);
    currentMode = mode;
    transitionTime = 0.0f;
    // Starts from the values in force, so a switch in the middle of a blend continues from there
    // without a jump.
    CopyParams(currParams, oldParams);
    return true;
}

// There is one clock for all modes, counted from the last switch, so the result describes a
// running blend only for the current mode.
float Config::GetTransitionTime(std::string_view key) const
{
    const float* seconds = Transitions.Find(key);
    // No time, a zero time (also with zero elapsed) and a negative one all mean an immediate switch.
    if (seconds == nullptr || !(*seconds > 0.0f))
        return 1.0f;
    // With a transition of 0.25 s, 0.1 s after the switch gives 0.4; later times stay at 1.
    return std::min(1.0f, transitionTime / *seconds);
}

// Missing keys are cloned, so the two maps do not share parameter objects and an edit in one
// leaves the other alone.
void Config::CopyParams(const ParamMap& src, ParamMap& dst)
{
    for (const auto& [key, param] : src) {
        if (auto* existing = dst.Find(key))
            (*existing)->Set(*param);
        else
            dst.Set(key, param->Clone());
    }
}

void Config::AddMode(const std::string& name)
{
    if (Params.Contains(name))
        Fail("already has a mode \"" + name + "\"");
    const ParamMap* defaults = Params.Find(DefaultMode);
    if (defaults == nullptr)
        Fail("has no mode \"Default\" to copy");
    ParamMap copy;
    CopyParams(*defaults, copy);
    Params.Set(name, std::move(copy));
    Transitions.Set(name, DefaultTransitionTime);
}

// An unknown name raises no error; it still resets the window's filter.
void Config::DeleteMode(const std::string& name)
{
    if (name == DefaultMode)
        Fail("cannot delete its mode \"Default\"");
    Params.Erase(name);
    Transitions.Erase(name);
    // The filter index counts positions in Params, which shift on removal, so the window returns
    // to showing all modes.
    ModeIndex = 0;
    // A current mode that no longer exists would leave the blend without a target.
    if (name == currentMode)
        SetCameraMode(DefaultMode);
}

template <typename P>
P* Config::As(Param* param, std::string_view key) const
{
    // Null passes through, so that callers can tell a missing parameter from one of the wrong
    // kind, which throws.
    if (param == nullptr)
        return nullptr;
    if (auto* typed = dynamic_cast<P*>(param))
        return typed;
    // A default-made P serves only to name the expected kind in the message.
    Fail("key \"" + std::string(key) + "\" is a " + std::string(ConfigValueName(param->Type())) + ", not a " +
         std::string(ConfigValueName(P().Type())));
}

template <typename P>
P* Config::Stored(std::string_view mode, std::string_view key) const
{
    const ParamMap* params = Params.Find(mode);
    const auto* param = params ? params->Find(key) : nullptr;
    return As<P>(param ? param->get() : nullptr, key);
}

template <typename P>
const P& Config::Blended(std::string_view key) const
{
    const auto* param = currParams.Find(key);
    if (param == nullptr)
        Fail("has no key \"" + std::string(key) + "\"");
    // The parameter exists at this point and As throws on a wrong kind, so the result is not null.
    return *As<P>(param->get(), key);
}

void Config::Fail(const std::string& problem) const { throw ConfigError("Camera config " + ClassName() + " " + problem); }

// Plain numbers are stored as ranges, so reading one needs a RangeParam.
float Config::GetFloat(std::string_view key) const { return Blended<RangeParam>(key).value; }

engine::Vector2 Config::GetVector2(std::string_view key) const { return Blended<Vector2Param>(key).value; }

engine::Vector3 Config::GetVector3(std::string_view key) const { return Blended<Vector3Param>(key).value; }

engine::Vector3 Config::GetVector3Direct(std::string_view key) const
{
    const auto* param = Stored<Vector3Param>(currentMode, key);
    if (param == nullptr)
        Fail("mode \"" + currentMode + "\" has no key \"" + std::string(key) + "\"");
    return param->value;
}

bool Config::IsBool(std::string_view key) const
{
    const ParamMap* params = Params.Find(currentMode);
    return params != nullptr && params->Contains(key);
}

// A stored -1 cannot be told from a missing parameter by the result.
float Config::GetFloat(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<RangeParam>(mode, key);
    return param ? param->value : -1.0f;
}

float Config::GetFloatMin(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<RangeParam>(mode, key);
    return param ? param->min : -1.0f;
}

float Config::GetFloatMax(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<RangeParam>(mode, key);
    return param ? param->max : -1.0f;
}

engine::Vector3 Config::GetVector3(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<Vector3Param>(mode, key);
    return param ? param->value : engine::Vector3::Zero();
}

engine::Vector2 Config::GetVector2(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<Vector2Param>(mode, key);
    return param ? param->value : engine::Vector2::Zero();
}

bool Config::GetBool(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<BoolParam>(mode, key);
    return param != nullptr && param->value;
}

std::optional<std::string> Config::GetString(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<StringParam>(mode, key);
    return param ? std::optional<std::string>(param->value) : std::nullopt;
}

// The pointer leads into the stored parameter: it must not be kept across a reload or the removal
// of the mode.
const std::string* Config::FindString(std::string_view key) const
{
    const auto* param = Stored<StringParam>(currentMode, key);
    return param ? &param->value : nullptr;
}

std::optional<std::string> Config::GetSelection(std::string_view mode, std::string_view key) const
{
    const auto* param = Stored<SelectionParam>(mode, key);
    if (param == nullptr)
        return std::nullopt;
    // Checked on reading because setting by index accepts any number. Three options allow 0 to 2;
    // the negative test comes before the cast, which would turn -1 into a huge index.
    if (param->index < 0 || static_cast<std::size_t>(param->index) >= param->value->size())
        Fail("key \"" + std::string(key) + "\" of mode \"" + std::string(mode) + "\" selects option " +
             std::to_string(param->index) + " of " + std::to_string(param->value->size()));
    return (*param->value)[static_cast<std::size_t>(param->index)];
}

// The value is not held to the range's minimum and maximum.
void Config::SetFloat(const std::string& mode, const std::string& key, float value)
{
    if (auto* param = Stored<RangeParam>(mode, key))
        param->value = value;
}

void Config::SetBool(const std::string& mode, const std::string& key, bool value)
{
    if (auto* param = Stored<BoolParam>(mode, key))
        param->value = value;
}

void Config::SetVector2(const std::string& mode, const std::string& key, const engine::Vector2& value)
{
    if (auto* param = Stored<Vector2Param>(mode, key))
        param->value = value;
}

void Config::SetVector3(const std::string& mode, const std::string& key, const engine::Vector3& value)
{
    if (auto* param = Stored<Vector3Param>(mode, key))
        param->value = value;
}

void Config::SetString(const std::string& mode, const std::string& key, const std::string& value)
{
    if (auto* param = Stored<StringParam>(mode, key))
        param->value = value;
}

void Config::SetSelection(const std::string& mode, const std::string& key, std::int32_t index)
{
    if (auto* param = Stored<SelectionParam>(mode, key))
        param->index = index;
}

void Config::SetSelection(const std::string& mode, const std::string& key, const std::string& text)
{
    auto* param = Stored<SelectionParam>(mode, key);
    if (param == nullptr)
        return;
    // A negative index means the text is not among the options.
    if (const std::int32_t index = param->Find(text); index >= 0)
        param->index = index;
}

std::string Config::ResourceDir()
{
    return engine::Paths::DataDirectory().string() + "/Prefabs/Managers/GameCamera/Resources/Config/";
}

std::string Config::DefaultConfigPath() const { return ResourceDir() + ClassName() + ".json"; }

std::string Config::ResourceName() const { return ResourceDirRel + ClassName(); }

// File and resource names both come from the runtime type's name, so renaming a registered class
// also changes where its settings are looked up.
const std::string& Config::ClassName() const { return Type().name; }

void Config::Deserialize(const std::string& file)
{
    std::optional<std::string> text = IO::ReadTextFile(file);
    std::string source = file;
    if (text && text->empty())
        engine::Log::Warning("Camera config {}: the file is empty; left out", file);
    if (!text || text->empty()) {
        // The resource is fetched only while none is held, so repeated loads reuse the text;
        // RefreshResourceAsset forces a new read.
        if (!ResourceAsset)
            RefreshResourceAsset();
        text = ResourceAsset;
        source = ResourceName();
    }
    // With neither file nor resource text, the values already in Params stand.
    if (text && !text->empty())
        ConfigDocument::Overlay(*this, *text, source);
}

bool Config::Serialize(const std::string& file) const
{
    const std::string text = ConfigDocument::Write(*this);
    // Empty text counts as failure and stops before the write, so an existing file is not replaced
    // by an empty one.
    return !text.empty() && IO::WriteTextFile(file, text);
}

namespace {

// One widget for `param` by its kind; true when it changed the value (written into `param` in place).
bool EditParam(const std::string& key, Param& param)
{
    using Utils::GUIUtils;
    // The kind decides the cast, so each kind must belong to exactly the parameter class named in
    // its case.
    switch (param.Type()) {
    case ConfigValue::Range: {
        auto& range = static_cast<RangeParam&>(param);
        return GUIUtils::SliderEdit(key, range.min, range.max, range.value);
    }
    case ConfigValue::Vector3:
        return GUIUtils::Vector3(key, static_cast<Vector3Param&>(param).value);
    case ConfigValue::Vector2:
        return GUIUtils::Vector2(key, static_cast<Vector2Param&>(param).value);
    case ConfigValue::String:
        return GUIUtils::String(key, static_cast<StringParam&>(param).value);
    case ConfigValue::Selection: {
        auto& selection = static_cast<SelectionParam&>(param);
        return GUIUtils::Selection(key, *selection.value, selection.index);
    }
    case ConfigValue::Bool:
        return GUIUtils::Toggle(key, static_cast<BoolParam&>(param).value);
    }
    return false;
}

} // namespace

bool Config::FilterIsStale() const
{
    // The extra entry is "All": two modes need three entries. This test also keeps the index in
    // the loop below within the filter.
    if (modeFilter.size() != Params.Size() + 1)
        return true;
    // Starts after "All" and compares in order, so a renamed or moved mode also makes the filter
    // stale.
    std::size_t i = 1;
    for (const auto& [mode, unused] : Params)
        if (modeFilter[i++] != mode)
            return true;
    return false;
}

void Config::GUIWindow(int)
{
    using Utils::GUIUtils;
    namespace ui = engine::debugui;
    // Leaves before the scroll view opens, so each begin keeps its matching end.
    if (Params.Empty())
        return;
    ui::BeginScrollView("Config", scrolling);
    if (FilterIsStale()) {
        modeFilter.assign(1, "All");
        for (const auto& [mode, unused] : Params)
            modeFilter.push_back(mode);
    }
    GUIUtils::Selection("Show modes", modeFilter, ModeIndex);
    std::int32_t index = 0;
    for (auto& [mode, params] : Params) {
        // Counted up before the test, so the first mode is 1, matching its filter entry; 0 stands
        // for "All".
        ++index;
        if (ModeIndex != 0 && ModeIndex != index)
            continue;
        GUIUtils::Separator(mode, 23.0f);
        // Modes share key names, so each mode's widgets get their own id scope.
        ui::PushId(mode);
        for (auto& [key, param] : params)
            if (EditParam(key, *param))
                break;
        ui::PopId();
    }
    // A single mode has nothing to switch to, so its transition time is not offered.
    if (Params.Size() > 1) {
        if (!showTransitions)
            GUIUtils::Separator("", 1.0f);
        GUIUtils::Toggle("Show transitions", showTransitions);
        if (showTransitions) {
            GUIUtils::Separator("Transitions", 23.0f);
            ui::PushId("Transitions");
            // Times are edited in place from 0 to 2 seconds; 0 makes the switch immediate.
            for (auto& [mode, seconds] : Transitions)
                if (GUIUtils::SliderEdit(mode, 0.0f, 2.0f, seconds))
                    break;
            ui::PopId();
        }
    }
    ui::EndScrollView(scrolling);
}

// Replaces the held text with whatever the load returns.
void Config::RefreshResourceAsset() { ResourceAsset = engine::Resources::LoadText(ResourceName()); }

} // namespace Game::Character::Config
