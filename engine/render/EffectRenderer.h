#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Bounds.h"
#include "engine/render/EffectMesh.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

// The base of what is drawn as quads built each frame rather than as a mesh: particles, lines, trails,
// sprites and world-space text. They are drawn after the meshes, blended, without writing depth, in order of
// `sortingOrder` and then farthest first; each is one draw. The material gives the texture ("_MainTex") and a
// colour ("_Color") that multiplies the quads' own; none draws them untextured. In data:
// "material": {"asset": "Materials/Name"}, "sortingOrder": 0.
class EffectRenderer : public Component {
public:
    static void Declare(Declaration<EffectRenderer>& d);

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // The material drawn: one set in code, else the asset named in data; null draws plain white.
    Material* SharedMaterial() const { return material ? material.get() : materialAsset.Get(); }
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own material, copied from the shared one on first use, so changes stay local.
    Material& GetMaterial();

    // Overrides of the material's parameters for this renderer alone, without copying the material (an
    // empty block removes them).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    // The colour the quads are multiplied by: the block's "_Color", else the material's, else white.
    Color DrawnColor() const;
    // A float of the block, else of the material; `fallback` when neither sets it.
    float DrawnFloat(int id, float fallback) const;

    // The texture drawn: the material's main texture unless the effect has its own picture (a sprite, a text).
    virtual const std::shared_ptr<Texture>& DrawnTexture() const;

    // Appends this frame's quads as seen from `view`, in world space.
    virtual void BuildGeometry(const EffectView& view, EffectMesh& out) const = 0;
    // The world box around what it draws, for culling; an empty result (false) draws nothing.
    virtual bool GetWorldBounds(Bounds& out) const = 0;

    // Enabled ones are drawn; a derived type that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    EffectRenderer() = default;

private:
    friend class EffectRegistry;

    Ref<Material> materialAsset;
    std::shared_ptr<Material> material;
    bool materialIsOwnCopy = false;
    MaterialPropertyBlock propertyBlock;
    int sortingOrder = 0;
    std::size_t registryIndex = 0;
};

} // namespace engine
