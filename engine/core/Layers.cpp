/*
 * Keeps one shared table of 32 layer names, starting with a few fixed ones, and converts between
 * names, numbers and bit masks. Load writes names over whatever the table holds, so layers it does
 * not mention keep theirs until Reset. Lookups see the table as it is at the call, so names from
 * data must be loaded before anything asks for them.
 */
#include "engine/core/Layers.h"

#include "engine/core/Data.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Paths.h"

#include <array>
#include <charconv>
#include <filesystem>

namespace engine {

namespace {
using NameTable = std::array<std::string, Layers::Count>;

NameTable FixedNames()
{
    NameTable n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

NameTable& Names()
{
    // Built at the first use, so a lookup made during static initialization finds the fixed names
    // too.
    static NameTable names = FixedNames();
    return names;
}
} // namespace

int Layers::NameToLayer(const std::string& name)
{
    auto& names = Names();
    // Unnamed layers hold an empty text, so an empty name must not match. If two layers share a
    // name, the lower number wins.
    for (int i = 0; i < Count; ++i)
        if (!name.empty() && names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer)
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    return layer >= 0 && layer < Count ? Names()[static_cast<std::size_t>(layer)] : none;
}

int Layers::GetMask(std::initializer_list<const char*> names)
{
    int mask = 0;
    for (const char* name : names) {
        const int layer = NameToLayer(name);
        // "Water" and "UI" are layers 4 and 5, so their mask is 16 + 32 = 48.
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

void Layers::SetName(int layer, const std::string& name)
{
    if (layer >= 0 && layer < Count)
        Names()[static_cast<std::size_t>(layer)] = name;
}

void Layers::Load(const DataNode& table, const std::string& origin)
{
    if (!table.IsObject()) {
        Log::Warning("{}: not a table of layer numbers to names, but {}; left out", origin, table.Shown());
        return;
    }
    for (const std::string& key : table.Keys()) {
        int layer = -1;
        // The whole key must be a number: "8" gives 8, while "8a" stops at the letter and is
        // rejected.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
        if (error != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= Count) {
            Log::Warning("{}: {} is not a layer number 0..31", origin, Quoted(key));
            continue;
        }
        const DataNode name = table.Get(key);
        if (!name.IsString()) {
            Log::Warning("{}: layer {} is {}, not a name; left out", origin, layer, name.Shown());
            continue;
        }
        SetName(layer, name.AsString());
    }
}

bool Layers::LoadDefaultTable()
{
    const auto path = Paths::DataDirectory() / "Settings/Layers.json";
    if (!std::filesystem::exists(path))
        return false;
    std::string error;
    auto document = DataDocument::Load(path.string(), &error);
    if (!document) {
        Log::Warning("layer table: {}", error);
        return false;
    }
    // Entries that Load skips do not change the result: true means the document was readable.
    Load(document->Root(), path.string());
    return true;
}

void Layers::Reset() { Names() = FixedNames(); }

} // namespace engine
