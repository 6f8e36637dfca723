#include "engine/render/EffectRenderer.h"

#include "engine/render/internal/EffectRegistry.h"

namespace engine {

void EffectRenderer::Declare(Declaration<EffectRenderer>& d)
{
    d.Field("material", &EffectRenderer::materialAsset).Field("sortingOrder", &EffectRenderer::sortingOrder);
}

void EffectRenderer::SetSharedMaterial(std::shared_ptr<Material> value)
{
    material = std::move(value);
    materialAsset.Reset();
}

const std::shared_ptr<Texture>& EffectRenderer::DrawnTexture() const
{
    static const std::shared_ptr<Texture> none;
    const Material* shared = SharedMaterial();
    return shared ? shared->MainTexture() : none;
}

void EffectRenderer::OnEnable() { EffectRegistry::Instance().Add(*this); }

void EffectRenderer::OnDisable() { EffectRegistry::Instance().Remove(*this); }

} // namespace engine
