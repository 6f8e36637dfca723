#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderFields.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::MeshRenderer);

namespace {
std::vector<MeshRenderer*>& Registry()
{
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
} // namespace

Material* MeshRenderer::SharedMaterial() const { return material ? material.get() : materialAsset.Get(); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value)
{
    material = std::move(value);
    materialIsOwnCopy = false;
    materialAsset.Reset();
}

Material& MeshRenderer::GetMaterial()
{
    if (!materialIsOwnCopy) {
        const Material* shared = SharedMaterial();
        material = shared ? shared->Clone() : std::make_shared<Material>();
        materialIsOwnCopy = true;
    }
    return *material;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

void MeshRenderer::Awake()
{
    if (color)
        GetMaterial().SetColor(*color);
}

void MeshRenderer::OnEnable()
{
    registryIndex = Registry().size();
    Registry().push_back(this);
}

void MeshRenderer::OnDisable()
{
    auto& all = Registry();
    all[registryIndex] = all.back();
    all[registryIndex]->registryIndex = registryIndex;
    all.pop_back();
}

void MeshRenderer::Declare(Declaration<MeshRenderer>& d)
{
    d.Field("material", &MeshRenderer::materialAsset).Field("color", &MeshRenderer::color);
}

} // namespace engine
