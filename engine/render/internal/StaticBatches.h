#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Material;
class MeshRenderer;

// The geometry of the static renderers of one cell, material and layer, carried into world space and drawn
// as one mesh.
class StaticBatch {
public:
    const std::shared_ptr<Mesh>& DrawnMesh() const { return mesh; }
    const Material* SharedMaterial() const { return material; }
    int Layer() const { return layer; }
    const Bounds& WorldBounds() const { return bounds; }
    std::size_t RendererCount() const { return members.size(); }

private:
    friend class StaticBatches;
    StaticBatch(std::int64_t cell, const Material* material, int layer) : cell(cell), material(material), layer(layer)
    {
    }
    void Rebuild();

    std::int64_t cell;
    const Material* material;
    int layer;
    std::vector<MeshRenderer*> members;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("static batch");
    Bounds bounds;
    bool stale = true;
};

// The renderer's own bookkeeping (not for game code): static renderers merged per square cell of the ground
// plane (by the centre of their bounds), material and layer, so a city block costs a few draws. Batches are
// built again, at the next Refresh, only after a renderer joins or leaves them. A view looks at the cells it
// touches, then at their batches; the far plane leaves out the cells past the camera's far clip distance.
class StaticBatches {
public:
    // The city's sectors.
    static constexpr float CellSize = 100.0f;

    // Merged at the next Refresh with the renderers of its cell, material and layer.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Refresh();
    // The batches whose bounds are in the view, appended to `out`.
    void Cull(const FrustumPlanes& view, std::vector<const StaticBatch*>& out) const;
    std::size_t BatchCount() const;

private:
    struct Cell {
        std::vector<std::unique_ptr<StaticBatch>> batches;
        Bounds bounds;
        bool changed = false;
    };
    std::unordered_map<std::int64_t, Cell> cells;
    std::vector<std::int64_t> changedCells;
};

} // namespace engine
