/*
 * Settles what an effect is drawn with: the property block comes before the material, and a
 * default stands in when there is neither. Enabling and disabling enter and remove the renderer in
 * the EffectRegistry, whose list EffectPass draws from.
 */
#include "engine/render/EffectRenderer.h"

#include "engine/render/Shader.h"
#include "engine/render/internal/EffectRegistry.h"

namespace engine {

void EffectRenderer::Declare(Declaration<EffectRenderer>& d)
{
    d.Field("material", &EffectRenderer::materialAsset).Field("sortingOrder", &EffectRenderer::sortingOrder);
}

void EffectRenderer::SetSharedMaterial(std::shared_ptr<Material> value)
{
    material = std::move(value);
    materialIsOwnCopy = false;
    // Without this a null `value` would fall back to the asset in SharedMaterial instead of
    // leaving no material.
    materialAsset.Reset();
}

Material& EffectRenderer::GetMaterial()
{
    if (!materialIsOwnCopy) {
        const Material* shared = SharedMaterial();
        // Cloned before the asset reference is dropped, since `shared` may come from it.
        material = shared ? shared->Clone() : std::make_shared<Material>();
        materialIsOwnCopy = true;
        materialAsset.Reset();
    }
    return *material;
}

Color EffectRenderer::DrawnColor() const
{
    if (propertyBlock.HasColor(Shader::ColorId()))
        return propertyBlock.GetColor(Shader::ColorId());
    const Material* shared = SharedMaterial();
    return shared ? shared->GetColor() : Color::White();
}

float EffectRenderer::DrawnFloat(int id, float fallback) const
{
    if (propertyBlock.HasFloat(id))
        return propertyBlock.GetFloat(id);
    const Material* shared = SharedMaterial();
    return shared && shared->Properties().HasFloat(id) ? shared->GetFloat(id) : fallback;
}

const std::shared_ptr<Texture>& EffectRenderer::DrawnTexture() const
{
    // The result is a reference, so the null texture needs storage that outlives the call.
    static const std::shared_ptr<Texture> none;
    const Material* shared = SharedMaterial();
    return shared ? shared->MainTexture() : none;
}

void EffectRenderer::OnEnable() { EffectRegistry::Instance().Add(*this); }

void EffectRenderer::OnDisable() { EffectRegistry::Instance().Remove(*this); }

} // namespace engine
