#pragma once

#include <initializer_list>
#include <string>

namespace engine {

class DataNode;

// The 32 named object layers and masks over them. The names come from assets/Settings/Layers.json
// ({"8": "Terrain", ...}) over a few fixed ones; physics and cameras filter by these masks.
class Layers {
public:
    static constexpr int Count = 32;
    // The layer number of a name, or -1.
    static int NameToLayer(const std::string& name);
    // The name of a layer number, or an empty text.
    static const std::string& LayerToName(int layer);
    // A mask with the bits of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<const char*> names);
    static void SetName(int layer, const std::string& name);
    // Reads a table of layer number -> name; an entry that is not a number 0..31 with a name is skipped with
    // a log line naming `origin`.
    static void Load(const DataNode& table, const std::string& origin = "layer table");
    // Reads Settings/Layers.json from the data directory (the game's table); false when there is none
    // (logged when it cannot be read).
    static bool LoadDefaultTable();
    // Back to the fixed names only.
    static void Reset();
};

} // namespace engine
