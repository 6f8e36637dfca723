#pragma once

#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Draws the object's MeshFilter mesh with a material. In data: "material": {"asset": "Materials/Name"}
// and/or "color": [r, g, b, a], which gives this renderer its own copy of the material in that colour.
// While enabled it keeps its mesh, material and world bounds at hand and stands in the renderer's grid; the
// bounds are recomputed only after its transform or its mesh's bounds change. On a static object its geometry
// is merged with that of its neighbours (StaticBatches) and drawn with them, until it changes: then it is drawn
// on its own. Either way it answers as any renderer does.
class StaticBatch;

class MeshRenderer final : public Component, private TransformListener {
public:
    // The material drawn: one set in code or copied, else the asset named in data; null draws plain white.
    Material* SharedMaterial() const
    {
        return material ? material.get() : tracked ? assetMaterial : materialAsset.Get();
    }
    // Shares `material` (also with other renderers).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use, so changes stay local.
    Material& GetMaterial();

    // Overrides drawn over the material without copying it (an empty block removes them).
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Room for a block like `like`, made when the renderer is, so that setting one in play allocates nothing.
    void ReservePropertyBlock(const MaterialPropertyBlock& like) { propertyBlock.ReserveLike(like); }
    // Copies the overrides into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    bool HasPropertyBlock() const { return !propertyBlock.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return propertyBlock; }

    // World-space box around the mesh as it is drawn; a zero box at the object's position without a mesh.
    Bounds WorldBounds() const;
    // Where the mesh is drawn in the object's space: moved by the offset, then scaled (so a bone draws its
    // part of a figure without an object of its own). In data: "offset": [x, y, z], "scale": [x, y, z].
    const Vector3& DrawOffset() const { return drawOffset; }
    const Vector3& DrawScale() const { return drawScale; }
    // Places the mesh in the world: the transform's matrix, moved and scaled as above.
    Matrix4x4 DrawMatrix() const;
    // The mesh drawn: the MeshFilter's while enabled, else null.
    const std::shared_ptr<Mesh>& DrawnMesh() const { return tracked ? mesh : NoMesh; }
    // What it draws fills its bounds solid (a building's block), so a camera need not draw what lies wholly
    // behind it. In data: "occluder": true.
    bool Occluder() const { return occluder; }
    void SetOccluder(bool value);

    // Renderers that are enabled on active objects, in no particular order.
    static const std::vector<MeshRenderer*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<MeshRenderer>& d);

private:
    friend class MeshFilter;
    friend class Mesh;
    friend class RendererGrid;
    friend class RendererRegistry;
    friend class StaticBatches;

    // The grid cells it stands in.
    struct GridSpan {
        int minX = 0, minZ = 0, maxX = -1, maxZ = -1;
        int band = 0;          // of size, the same in every cell
        bool occluder = false; // also in the cells' lists of occluders
        bool large = false;    // in the list every view looks at
    };

    void OnTransformChanged() override { BoundsChanged(); }
    void BoundsChanged();
    // Its mesh's geometry, its material or its overrides changed: a merged copy of it no longer shows it, so
    // it is drawn on its own from the next frame.
    void DropMergedCopy();
    // The MeshFilter's mesh changed, or the filter went (null).
    void FilterChanged(const std::shared_ptr<Mesh>& value);
    // Starts drawing `value` (null: nothing) and hearing of its bounds' changes.
    void UseMesh(std::shared_ptr<Mesh> value);

    // What enabling and disabling read and write comes first, right after the component's own fields, so a
    // pooled tree of renderers going out costs as few cache lines as it can.
    bool tracked = false; // enabled: mesh, bounds and place kept up to date
    bool placed = false;  // RendererGrid's: it stands in the cells of `span`
    bool unmerged = false;
    mutable bool boundsStale = true;
    // RendererRegistry's.
    std::size_t registryIndex = 0;
    std::size_t movedIndex = static_cast<std::size_t>(-1);
    // Held while disabled too (out of the mesh's list of renderers), so a pooled part that comes and goes
    // with the same mesh does not count its sharing up and down.
    std::shared_ptr<Mesh> mesh;
    std::size_t meshIndex = 0; // in the mesh's list of renderers
    // StaticBatches': the batch it is merged into and its place there; kept out of batches once changed.
    StaticBatch* batch = nullptr;
    GridSpan span;
    Ref<Material> materialAsset;
    Material* assetMaterial = nullptr; // materialAsset's while enabled (assets live as long as the game)

    std::optional<Color> color;
    std::shared_ptr<Material> material; // set in code, or this renderer's own copy
    bool materialIsOwnCopy = false;
    MaterialPropertyBlock propertyBlock;
    bool occluder = false;
    Vector3 drawOffset = Vector3::Zero();
    Vector3 drawScale = Vector3::One();

    static inline const std::shared_ptr<Mesh> NoMesh;
    mutable Bounds bounds;
    std::uint32_t cullStamp = 0;
    std::size_t batchIndex = 0;
};

} // namespace engine
