/*
 * Lists the record fields of the snapshot settings, checks that the settings are complete and
 * gives a renderer its material.
 */
#include "src/map/AdvancedSnapshotData.h"

#include <algorithm>

namespace Game::MapStuff {

void SnapshotLayer::DeclareFields(engine::RecordFields<SnapshotLayer>& f)
{
    f.Field("name", &SnapshotLayer::name).Field("LayerMask", &SnapshotLayer::LayerMask).Field("Material", &SnapshotLayer::Material);
}

bool AdvancedSnapshotData::CheckIntegrity() const
{
    // An empty layer list passes, since all_of holds for no elements; only the root is then
    // required.
    return CityRoot && std::all_of(Layers.begin(), Layers.end(), [](const SnapshotLayer& l) { return static_cast<bool>(l.Material); });
}

void AdvancedSnapshotData::ReplaceMaterials(engine::MeshRenderer& renderer, engine::Material& material)
{
    // The renderer gets a clone, not the material passed in.
    renderer.SetSharedMaterial(material.Clone());
}

void AdvancedSnapshotData::DeclareFields(engine::RecordFields<AdvancedSnapshotData>& f)
{
    f.Field("Layers", &AdvancedSnapshotData::Layers).Field("CityRoot", &AdvancedSnapshotData::CityRoot);
}

} // namespace Game::MapStuff
