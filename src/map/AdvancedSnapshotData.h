#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <string>
#include <vector>

namespace Game::MapStuff {

// One layer of the city drawn into the map snapshot with a material of its own (roads, blocks, water).
struct SnapshotLayer {
    std::string name;
    int LayerMask = 0;
    engine::Ref<engine::Material> Material;

    static void DeclareFields(engine::RecordFields<SnapshotLayer>& f);
};

// What the snapshot tool draws the city with when it draws layer by layer.
struct AdvancedSnapshotData {
    std::vector<SnapshotLayer> Layers;
    engine::Ref<engine::GameObject> CityRoot;

    // The root is set and every layer has a material.
    bool CheckIntegrity() const;
    // Puts the material in every material slot of the renderer (the engine's renderers have one).
    static void ReplaceMaterials(engine::MeshRenderer& renderer, engine::Material& material);

    static void DeclareFields(engine::RecordFields<AdvancedSnapshotData>& f);
};

} // namespace Game::MapStuff
