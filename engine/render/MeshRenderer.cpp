#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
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

Bounds MeshRenderer::WorldBounds() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh())
        return Bounds(transform().Position(), Vector3::Zero());
    const Bounds local = filter->SharedMesh()->GetBounds();
    const Matrix4x4 toWorld = transform().LocalToWorldMatrix();
    Bounds world(toWorld.MultiplyPoint3x4(local.center), Vector3::Zero());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(toWorld.MultiplyPoint3x4(local.center + Vector3::Scale(local.extents, sign)));
    }
    return world;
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
