/*
 * Turns a tree of JSON data into named axes and buttons, then answers queries by asking Input for
 * the live state. Load and BuiltIn both end in FromData, which skips a bad entry with a log line
 * and keeps the rest, so one misspelt key costs one binding. The result holds its own names and
 * codes and no link to the document. No input is cached: the button queries and AxisSource::Read
 * see what Input holds at the time of the call. Read gives one source's share only; adding up an
 * axis and applying its bound is not done here.
 */
#include "engine/input/DesktopBindings.h"

#include "engine/core/Data.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Reads an optional key member; false (with the bad name in `bad`) when it is present but unknown.
bool ReadKey(const DataNode& node, const char* member, KeyCode& out, std::string& bad)
{
    // An absent member is fine and leaves `out` as it was, so a source may name just one of its
    // two keys.
    if (!node.Has(member))
        return true;
    std::string name = node[member].AsString();
    if (auto code = EnumFromName<KeyCode>(name)) {
        out = *code;
        return true;
    }
    bad = node[member].Shown();
    return false;
}

// One source of an axis, or nothing (with the reason in `bad`).
std::optional<DesktopBindings::AxisSource> ReadSource(const DataNode& node, std::string& bad)
{
    using Kind = DesktopBindings::AxisSource::Kind;
    // A controller member wins over a mouse member, and either wins over keys, so a source that
    // names several uses only the first. Each text put in `bad` is worded to follow "unknown" in
    // the caller's log line.
    DesktopBindings::AxisSource source;
    source.scale = node["scale"].AsFloat(1.0f);
    if (node.Has("controller")) {
        auto axis = EnumFromName<ControllerAxis>(node["controller"].AsString());
        if (!axis) {
            bad = "controller axis " + node["controller"].Shown();
            return std::nullopt;
        }
        source.kind = Kind::Controller;
        source.controllerAxis = *axis;
        // Capped at 0.99 so that Read never divides by zero when it rescales by 1 - deadZone.
        source.deadZone = std::clamp(node["deadZone"].AsFloat(0.0f), 0.0f, 0.99f);
        return source;
    }
    if (node.Has("mouse")) {
        std::string which = node["mouse"].AsString();
        if (which == "X")
            source.kind = Kind::MouseX;
        else if (which == "Y")
            source.kind = Kind::MouseY;
        else if (which == "ScrollWheel")
            source.kind = Kind::ScrollWheel;
        else {
            bad = "mouse axis " + node["mouse"].Shown();
            return std::nullopt;
        }
        return source;
    }
    std::string badKey;
    if (!ReadKey(node, "positive", source.positive, badKey) || !ReadKey(node, "negative", source.negative, badKey)) {
        bad = "key " + badKey;
        return std::nullopt;
    }
    // ReadKey accepts a missing member, so a source with neither key is caught here.
    if (source.positive == KeyCode::None && source.negative == KeyCode::None) {
        bad = "source without keys, controller or mouse";
        return std::nullopt;
    }
    return source;
}

} // namespace

float DesktopBindings::AxisSource::Read() const
{
    switch (kind) {
    case Kind::Keys:
        // Each key counts 1, so holding both gives 0. The scale is not applied to keys.
        return ((positive != KeyCode::None && Input::GetKey(positive)) ? 1.0f : 0.0f) -
               ((negative != KeyCode::None && Input::GetKey(negative)) ? 1.0f : 0.0f);
    case Kind::Controller: {
        float raw = Input::GetControllerAxis(controllerAxis);
        float magnitude = std::abs(raw);
        if (magnitude <= deadZone)
            return 0.0f;
        // Starts from 0 at the edge of the dead zone, so the value does not jump there. With a
        // dead zone of 0.2 and a scale of 1, a reading of -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5,
        // and copysign makes it -0.5.
        return std::copysign((magnitude - deadZone) / (1.0f - deadZone), raw) * scale;
    }
    case Kind::MouseX:
        return Input::MouseDelta().x * scale;
    case Kind::MouseY:
        return Input::MouseDelta().y * scale;
    case Kind::ScrollWheel:
        return Input::MouseScrollDelta().y * scale;
    }
    return 0.0f;
}

DesktopBindings DesktopBindings::FromData(const DataNode& root, const std::string& origin)
{
    DesktopBindings bindings;
    DataNode axes = root["axes"];
    for (const std::string& name : axes.Keys()) {
        DataNode entry = axes[name.c_str()];
        if (!entry.IsObject()) {
            Log::Error("{}: axis {} left out: it is {}, not an object", origin, Quoted(name), entry.Shown());
            continue;
        }
        Axis axis;
        axis.bounded = entry["bounded"].AsBool(true);
        DataNode sources = entry["sources"];
        for (std::size_t i = 0; i < sources.Size(); ++i) {
            std::string bad;
            if (auto source = ReadSource(sources[i], bad))
                axis.sources.push_back(*source);
            else
                Log::Error("{}: axis {} source {} left out: unknown {}", origin, Quoted(name), i, bad);
        }
        // Stored even when every source was refused, so FindAxis still finds the name, with an
        // empty source list.
        bindings.axes.emplace(name, std::move(axis));
    }
    DataNode buttons = root["buttons"];
    for (const std::string& name : buttons.Keys()) {
        DataNode keys = buttons[name.c_str()];
        if (!keys.IsArray()) {
            Log::Error("{}: button {} left out: it is {}, not a list of keys", origin, Quoted(name), keys.Shown());
            continue;
        }
        std::vector<KeyCode> codes;
        for (std::size_t i = 0; i < keys.Size(); ++i) {
            if (auto code = EnumFromName<KeyCode>(keys[i].AsString()))
                codes.push_back(*code);
            else
                Log::Error("{}: button {} key {} left out: unknown key", origin, Quoted(name), keys[i].Shown());
        }
        // A button left without valid keys still counts for HasButton but is never held, down or
        // up.
        bindings.buttons.emplace(name, std::move(codes));
    }
    return bindings;
}

std::optional<DesktopBindings> DesktopBindings::Load(const std::string& path, std::string* error)
{
    auto document = DataDocument::Load(path, error);
    if (!document)
        return std::nullopt;
    const DataNode root = document->Root();
    // One section may be missing, but a section that is present must be an object: good axes
    // beside "buttons": 3 get the whole file refused.
    const bool axes = root["axes"].IsObject(), buttons = root["buttons"].IsObject();
    // Bindings that bind nothing would leave the game without input.
    if (!root.IsObject() || (!axes && !buttons) || (root.Has("axes") && !axes) || (root.Has("buttons") && !buttons)) {
        if (error)
            *error = path + ": not bindings (an object of \"axes\" and \"buttons\" objects): " + root.Shown();
        return std::nullopt;
    }
    return FromData(root, path);
}

const DesktopBindings& DesktopBindings::BuiltIn()
{
    // Parsed once, on the first call, and kept for the rest of the program, so callers may hold on
    // to the reference. A text that does not parse gives empty bindings.
    static const DesktopBindings builtIn = [] {
        const std::optional<DataDocument> document = DataDocument::Parse(std::string(BuiltInText()));
        return document ? FromData(document->Root(), "the built-in bindings") : DesktopBindings{};
    }();
    return builtIn;
}

const DesktopBindings::Axis* DesktopBindings::FindAxis(const std::string& name) const
{
    auto it = axes.find(name);
    // Points into this object's map, so it must not outlive the bindings.
    return it == axes.end() ? nullptr : &it->second;
}

const std::vector<KeyCode>* DesktopBindings::FindKeys(const std::string& name) const
{
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : &it->second;
}

bool DesktopBindings::ButtonHeld(const std::string& name) const
{
    const auto* keys = FindKeys(name);
    return keys && std::any_of(keys->begin(), keys->end(), [](KeyCode k) { return Input::GetKey(k); });
}

bool DesktopBindings::ButtonDown(const std::string& name) const
{
    const auto* keys = FindKeys(name);
    // Looks at each key alone: with Space held, pressing a second key of the same button reports
    // down again.
    return keys && std::any_of(keys->begin(), keys->end(), [](KeyCode k) { return Input::GetKeyDown(k); });
}

bool DesktopBindings::ButtonUp(const std::string& name) const
{
    const auto* keys = FindKeys(name);
    // Likewise, letting go of one key reports up even while another still holds the button.
    return keys && std::any_of(keys->begin(), keys->end(), [](KeyCode k) { return Input::GetKeyUp(k); });
}

} // namespace engine
