/*
 * Turns the text of an input script into a checked list of entries. Load reads the file and hands
 * its text to Parse, which passes the elements of the JSON array to ReadEntry one at a time; that
 * sends each member to the reader for its kind. The readers return an empty string on success and
 * a reason otherwise. The first reason ends the parse, and Parse puts the file and entry number in
 * front of it, so a caller gets a whole script or none.
 */
#include "app/InputScript.h"

#include "engine/core/Data.h"
#include "engine/core/EnumNames.h"
#include "engine/core/MessageText.h"
#include "engine/core/Paths.h"
#include "engine/input/DesktopBindings.h"

#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

namespace app {

namespace {

// The reason an entry is refused, or empty when it reads.
std::string ReadDuration(const engine::DataNode& node, float frameSeconds, int& frames)
{
    // The two flags are equal when both members are present or both are absent, and either case is
    // refused, so exactly one is left to read.
    const bool byFrames = node.Has("frames");
    if (byFrames == node.Has("seconds"))
        return "needs either \"frames\" or \"seconds\"";
    const engine::DataNode value = node[byFrames ? "frames" : "seconds"];
    if (byFrames) {
        // The floor test refuses 2.5, and NaN too, since NaN differs from itself. The upper limit
        // keeps the cast to int in range.
        const double count = value.AsDouble(0.0);
        if (!value.IsNumber() || count < 1.0 || count != std::floor(count) || count > 1e7)
            return "\"frames\" must be a whole number above 0, not " + value.Shown();
        frames = static_cast<int>(count);
        return {};
    }
    const double seconds = value.AsDouble(0.0);
    // Written as !(seconds > 0.0) so that NaN is refused as well. At 1/60 s per frame the limit of
    // 1e5 seconds is about 6,000,000 frames, which fits an int.
    if (!value.IsNumber() || !(seconds > 0.0) || seconds > 1e5)
        return "\"seconds\" must be a number above 0, not " + value.Shown();
    // Rounds to the nearest frame. With frames of 1/60 s, 0.5 s gives 30; 0.001 s is 0.06 of a
    // frame, rounds to 0 and is raised to 1, so an entry cannot vanish.
    frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
    return {};
}

std::string ReadKeys(const engine::DataNode& node, std::vector<engine::KeyCode>& keys)
{
    if (!node.IsArray())
        return "\"keys\" must be an array of key names";
    for (std::size_t i = 0; i < node.Size(); ++i) {
        // The lookup runs before the type is known, but its result counts only if the node is a
        // string.
        const std::optional<engine::KeyCode> key = engine::EnumFromName<engine::KeyCode>(node[i].AsString());
        if (!node[i].IsString() || !key)
            return "unknown key " + node[i].Shown();
        keys.push_back(*key);
    }
    return {};
}

// Virtual names are those the game binds, so a misspelt one is refused instead of pressing nothing.
std::string ReadButtons(const engine::DataNode& node, const engine::DesktopBindings& names,
                        std::vector<std::string>& buttons)
{
    if (!node.IsArray())
        return "\"buttons\" must be an array of button names";
    for (std::size_t i = 0; i < node.Size(); ++i) {
        if (!node[i].IsString() || node[i].AsString().empty())
            return "a button name must be a text, not " + node[i].Shown();
        if (!names.HasButton(node[i].AsString()))
            return "unknown virtual button " + node[i].Shown();
        buttons.push_back(node[i].AsString());
    }
    return {};
}

std::string ReadAxes(const engine::DataNode& node, const engine::DesktopBindings& names,
                     std::vector<std::pair<std::string, float>>& axes)
{
    if (!node.IsObject())
        return "\"axes\" must map axis names to values";
    for (const std::string& name : node.Keys()) {
        if (!names.FindAxis(name))
            return "unknown virtual axis " + engine::Quoted(name);
        const engine::DataNode value = node[name.c_str()];
        // The fallback of 2 lies outside the accepted range, so a value that falls back to it
        // cannot pass for a real amount. The bounds -1 and 1 themselves are accepted.
        const float amount = value.AsFloat(2.0f);
        if (!value.IsNumber() || amount < -1.0f || amount > 1.0f)
            return "axis " + engine::Quoted(name) + " must be a number in -1..1, not " + value.Shown();
        axes.emplace_back(name, amount);
    }
    return {};
}

// [x, y] in numbers, or `what` it must be and what it is.
std::string ReadPair(const engine::DataNode& node, const char* what, engine::Vector2& out)
{
    // Both elements are fetched before the shape is checked, so this relies on DataNode indexing
    // being harmless on a node that is not an array or is too short.
    const engine::DataNode x = node[std::size_t{0}], y = node[std::size_t{1}];
    if (!node.IsArray() || node.Size() != 2 || !x.IsNumber() || !y.IsNumber())
        return std::string(what) + ", not " + node.Shown();
    out = engine::Vector2(x.AsFloat(), y.AsFloat());
    return {};
}

std::string ReadPointer(const engine::DataNode& node, std::optional<engine::Vector2>& pointer)
{
    engine::Vector2 at;
    std::string reason = ReadPair(node, "\"pointer\" must be [x, y] in screen pixels from the bottom left", at);
    // Set only when the pair reads, so an empty optional means the entry gives no pointer, which
    // differs from a pointer at [0, 0].
    if (reason.empty())
        pointer = at;
    return reason;
}

std::string ReadEntry(const engine::DataNode& node, float frameSeconds, const engine::DesktopBindings& names,
                      InputScript::Entry& entry)
{
    if (!node.IsObject())
        return "must be an object, not " + node.Shown();
    // Walks the members that are there instead of asking for the known ones, so a misspelt member
    // is refused and not silently ignored.
    for (const std::string& member : node.Keys()) {
        const engine::DataNode value = node[member.c_str()];
        std::string reason;
        // Left for ReadDuration after the loop, because its rule concerns both members together.
        // An entry with a bad key and no duration therefore reports the key.
        if (member == "frames" || member == "seconds")
            continue;
        if (member == "keys")
            reason = ReadKeys(value, entry.keys);
        else if (member == "buttons")
            reason = ReadButtons(value, names, entry.buttons);
        else if (member == "axes")
            reason = ReadAxes(value, names, entry.axes);
        else if (member == "mouse")
            reason = ReadPair(value, "\"mouse\" must be [x, y] in pixels per frame", entry.mouse);
        else if (member == "pointer")
            reason = ReadPointer(value, entry.pointer);
        else
            reason = "unknown member " + engine::Quoted(member);
        if (!reason.empty())
            return reason;
    }
    return ReadDuration(node, frameSeconds, entry.frames);
}

} // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, float frameSeconds, std::string& error)
{
    // A pipe or a device would block the start or feed it for ever.
    if (std::string reason = engine::Paths::NotARegularFile(path); !reason.empty()) {
        error = "input script " + engine::OneLine(path) + ": " + reason;
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets the fail bit, so an empty file is
    // reported here as unreadable and does not reach the JSON parser.
    if (!file || !(text << file.rdbuf())) {
        error = "input script " + engine::OneLine(path) + ": cannot be read";
        return std::nullopt;
    }
    return Parse(text.str(), path, frameSeconds, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& path, float frameSeconds,
                                              std::string& error)
{
    const std::string where = "input script " + engine::OneLine(path) + ": ";
    std::string reason;
    const std::optional<engine::DataDocument> document = engine::DataDocument::Parse(text, &reason);
    if (!document) {
        error = where + reason;
        return std::nullopt;
    }
    const engine::DataNode root = document->Root();
    if (!root.IsArray() || root.Size() == 0) {
        error = where + "must be a JSON array of one entry or more";
        return std::nullopt;
    }
    const engine::DesktopBindings& names = engine::DesktopBindings::BuiltIn();
    InputScript script;
    // Sized up front so that ReadEntry fills the entries in place, each starting from the defaults
    // in Entry; members a script leaves out keep those defaults.
    script.entries.resize(root.Size());
    for (std::size_t i = 0; i < root.Size(); ++i) {
        reason = ReadEntry(root[i], frameSeconds, names, script.entries[i]);
        if (!reason.empty()) {
            error = where + "entry " + std::to_string(i + 1) + ": " + reason;
            return std::nullopt;
        }
    }
    return script;
}

// The 0LL start makes the sum a long long. One entry may last 10,000,000 frames, so 215 such
// entries already pass the largest 32-bit int, 2,147,483,647.
long long InputScript::FrameCount() const
{
    return std::accumulate(entries.begin(), entries.end(), 0LL,
                           [](long long total, const Entry& entry) { return total + entry.frames; });
}

} // namespace app
