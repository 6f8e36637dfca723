/*
 * Reads the navigation settings from a JSON file, starting from the defaults and replacing those
 * that are present and valid. A wrong value costs a warning and leaves its default, so reading
 * always yields a full set. Areas are read before area volumes, because the volumes name them. The
 * lookups turn layer and area names into numbers, and Hash condenses the settings that shape the
 * mesh into one value.
 */
#include "engine/navigation/NavigationSettings.h"

#include "engine/core/Data.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/navigation/internal/Hash.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

// Reads one number of the object `root` into `value` when it is present and within [low, high].
template <typename T>
void ReadNumber(const DataNode& root, const char* key, T& value, double low, double high, const std::string& source)
{
    const DataNode node = root.Get(key);
    if (node.IsNull())
        return;
    // Something that is not a number becomes NaN, which fails the range test below, since
    // comparisons with NaN are false.
    const double read = node.AsDouble(std::nan(""));
    // Integer settings refuse fractions: 48.0 is taken, 48.5 is not.
    const bool whole = !std::is_integral_v<T> || std::floor(read) == read;
    if (!node.IsNumber() || !(read >= low && read <= high) || !whole) {
        Log::Warning("{}: navigation setting \"{}\" must be a number from {} to {}, not {}; keeping {}", source, key,
                     low, high, node.Shown(), value);
        return;
    }
    // The range was checked first, so the conversion cannot overflow.
    value = static_cast<T>(read);
}

} // namespace

NavigationSettings NavigationSettings::Read(const DataNode& root, const std::string& source)
{
    NavigationSettings s;
    ReadNumber(root, "agentRadius", s.agentRadius, 0.05, 10.0, source);
    ReadNumber(root, "agentHeight", s.agentHeight, 0.1, 20.0, source);
    ReadNumber(root, "agentClimb", s.agentClimb, 0.0, 10.0, source);
    ReadNumber(root, "agentSlope", s.agentSlope, 0.0, 89.0, source);
    ReadNumber(root, "cellSize", s.cellSize, 0.05, 5.0, source);
    ReadNumber(root, "cellHeight", s.cellHeight, 0.05, 5.0, source);
    ReadNumber(root, "tileSize", s.tileSize, 16, 252, source);
    ReadNumber(root, "maxObstacles", s.maxObstacles, 1, 4096, source);
    ReadNumber(root, "maxAgents", s.maxAgents, 1, 4096, source);
    // Detour's node indexes are 16 bits wide, and its query refuses to start with more nodes than
    // this.
    ReadNumber(root, "maxSearchNodes", s.maxSearchNodes, 64, 65535, source);

    // The list is taken as a whole or not at all: one unknown name, or an empty list, keeps the
    // defaults.
    if (const DataNode layers = root.Get("walkableLayers"); !layers.IsNull()) {
        std::vector<std::string> names;
        bool good = layers.IsArray() && layers.Size() > 0;
        for (std::size_t i = 0; good && i < layers.Size(); ++i) {
            names.push_back(layers[i].AsString());
            good = layers[i].IsString() && Layers::NameToLayer(names.back()) >= 0;
        }
        if (good)
            s.walkableLayers = std::move(names);
        else
            Log::Warning("{}: navigation setting \"walkableLayers\" must list known layer names, not {}; keeping the "
                         "defaults", source, layers.Shown());
    }
    if (const DataNode areas = root.Get("areas"); !areas.IsNull()) {
        std::vector<Area> read;
        // The upper limit matters because an area's index is also its bit in the area masks.
        bool good = areas.IsArray() && areas.Size() >= 2 && areas.Size() <= MaxAreas;
        for (std::size_t i = 0; good && i < areas.Size(); ++i) {
            const DataNode area = areas[i];
            // A missing cost reads as -1 and so fails the test that follows.
            read.push_back({area.Get("name").AsString(), area.Get("cost").AsFloat(-1.0f)});
            // Costs below 1 are refused because the search estimates what remains by plain
            // distance, which a cheaper area would make too high. The new entry is already in the
            // list, so a count of 1 means its name is not repeated.
            good = area.Get("name").IsString() && !read.back().name.empty() && read.back().cost >= 1.0f &&
                   std::count_if(read.begin(), read.end(), [&](const Area& a) { return a.name == read.back().name; }) == 1;
        }
        if (good)
            s.areas = std::move(read);
        else
            Log::Warning("{}: navigation setting \"areas\" must list 2 to {} areas, each a new name with a cost of at "
                         "least 1, not {}; keeping the defaults", source, MaxAreas, areas.Shown());
    }
    if (const DataNode volumes = root.Get("areaVolumes"); !volumes.IsNull()) {
        std::vector<AreaVolume> read;
        bool good = volumes.IsArray();
        for (std::size_t i = 0; good && i < volumes.Size(); ++i) {
            read.push_back({volumes[i].Get("layer").AsString(), volumes[i].Get("area").AsString()});
            // Looks the area up in the list settled just above, so a volume may name an area from
            // the same file. Unlike the other lists, this one may be empty.
            good = Layers::NameToLayer(read.back().layer) >= 0 && s.AreaFromName(read.back().area) >= 0;
        }
        if (good)
            s.areaVolumes = std::move(read);
        else
            Log::Warning("{}: navigation setting \"areaVolumes\" must pair known layers with known areas, not {}; "
                         "keeping the defaults", source, volumes.Shown());
    }
    // A setting added to Read belongs here too, or using it would log a warning.
    static constexpr std::string_view Known[] = {"agentRadius", "agentHeight", "agentClimb", "agentSlope",
                                                 "cellSize", "cellHeight", "tileSize", "maxObstacles", "maxAgents",
                                                 "maxSearchNodes", "walkableLayers", "areas", "areaVolumes"};
    for (const std::string& key : root.Keys())
        if (std::find(std::begin(Known), std::end(Known), key) == std::end(Known))
            Log::Warning("{}: unknown navigation setting \"{}\"", source, key);
    return s;
}

// A missing file gives the defaults silently; one that exists but cannot be loaded gives them with
// a warning.
NavigationSettings NavigationSettings::LoadDefault()
{
    const std::string path = (Paths::DataDirectory() / "Settings/Navigation.json").string();
    std::string error;
    if (!std::filesystem::exists(path))
        return {};
    auto document = DataDocument::Load(path, &error);
    if (!document) {
        Log::Warning("{}; keeping the default navigation settings", error);
        return {};
    }
    return Read(document->Root(), path);
}

// The index is the area's number in the mesh and its bit in masks; -1 when no area has the name.
int NavigationSettings::AreaFromName(const std::string& name) const
{
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int NavigationSettings::WalkableLayerMask() const
{
    int mask = 0;
    // Names without a layer are skipped, since a shift by -1 would be undefined.
    for (const std::string& name : walkableLayers)
        if (const int layer = Layers::NameToLayer(name); layer >= 0)
            mask |= 1 << layer;
    return mask;
}

// Area costs and the limits on obstacles, agents and search nodes are left out. Costs are applied
// when a path is searched, so changing one leaves the hash as it was.
std::uint64_t NavigationSettings::Hash() const
{
    detail::NavigationHasher h;
    for (float v : {agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight})
        h.Add(v);
    h.Add(tileSize);
    // The mask goes in and not the names, so the order of the list does not matter, but a layer
    // that changes its number does.
    h.Add(WalkableLayerMask());
    for (const Area& area : areas)
        h.Add(area.name);
    for (const AreaVolume& volume : areaVolumes) {
        h.Add(Layers::NameToLayer(volume.layer));
        h.Add(AreaFromName(volume.area));
    }
    return h.Value();
}

} // namespace engine
