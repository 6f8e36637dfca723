#pragma once

#include "engine/core/TypeOf.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Draws the object's MeshFilter mesh with a material. In data: "material": {"asset": "Materials/Name"}
// and/or "color": [r, g, b, a], which gives this renderer its own copy of the material in that colour.
class MeshRenderer final : public Component {
public:
    // The material drawn: one set in code or copied, else the asset named in data; null draws plain white.
    Material* SharedMaterial() const;
    // Shares `material` (also with other renderers).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use, so changes stay local.
    Material& GetMaterial();

    // Overrides drawn over the material without copying it (an empty block removes them).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
    // Copies the overrides into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    bool HasPropertyBlock() const { return !propertyBlock.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return propertyBlock; }

    // World-space box around the mesh as the object's transform places it; a zero box at the object's
    // position without a mesh.
    Bounds WorldBounds() const;

    // Renderers that are enabled on active objects, in no particular order.
    static const std::vector<MeshRenderer*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<MeshRenderer>& d);

private:
    Ref<Material> materialAsset;
    std::optional<Color> color;
    std::shared_ptr<Material> material; // set in code, or this renderer's own copy
    bool materialIsOwnCopy = false;
    MaterialPropertyBlock propertyBlock;
    std::size_t registryIndex = 0;
};

} // namespace engine
