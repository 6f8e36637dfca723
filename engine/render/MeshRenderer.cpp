/*
 * Keeps a renderer's mesh, world bounds and registry entry in step with its object while it is
 * enabled. OnEnable takes the mesh from the MeshFilter, joins that mesh's list of renderers,
 * listens to the transform and enters RendererRegistry; OnDisable undoes the last three. In
 * between, a moved transform or a new mesh marks the bounds stale and reports a move, and
 * WorldBounds recomputes them when next asked. Changes of material or property block report a move
 * only while the renderer is merged into a batch.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderFields.h"
#include "engine/render/internal/RendererRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::MeshRenderer);

namespace {
Bounds BoundsOf(const Mesh* mesh, const MeshRenderer& renderer)
{
    if (!mesh)
        return Bounds(renderer.transform().Position(), Vector3::Zero());
    const Bounds local = mesh->GetBounds();
    const Matrix4x4 toWorld = renderer.DrawMatrix();
    // The box starts as a point at the transformed centre and grows over the eight transformed
    // corners, so it encloses the mesh's box under rotation too. It can be looser than the mesh: a
    // unit square turned by 45 degrees gets a box about 1.41 wide.
    Bounds world(toWorld.MultiplyPoint3x4(local.center), Vector3::Zero());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(toWorld.MultiplyPoint3x4(local.center + Vector3::Scale(local.extents, sign)));
    }
    return world;
}
} // namespace

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value)
{
    material = std::move(value);
    materialIsOwnCopy = false;
    // SharedMaterial() falls back to the asset when `material` is null, so the asset goes too:
    // setting null then leaves no material at all.
    materialAsset.Reset();
    assetMaterial = nullptr;
    DropMergedCopy();
}

Material& MeshRenderer::GetMaterial()
{
    // The clone is made once; later calls hand back the same copy, which stays the one drawn until
    // SetSharedMaterial replaces it.
    if (!materialIsOwnCopy) {
        const Material* shared = SharedMaterial();
        material = shared ? shared->Clone() : std::make_shared<Material>();
        materialIsOwnCopy = true;
        DropMergedCopy();
    }
    return *material;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    propertyBlock = block;
    DropMergedCopy();
}

Bounds MeshRenderer::WorldBounds() const
{
    if (!tracked) {
        // Not kept up to date while disabled.
        const MeshFilter* filter = GetComponent<MeshFilter>();
        return BoundsOf(filter ? filter->SharedMesh().get() : nullptr, *this);
    }
    if (boundsStale) {
        bounds = BoundsOf(mesh.get(), *this);
        boundsStale = false;
    }
    return bounds;
}

Matrix4x4 MeshRenderer::DrawMatrix() const
{
    const Transform& t = transform();
    if (drawOffset == Vector3::Zero() && drawScale == Vector3::One())
        return t.LocalToWorldMatrix();
    // As a child object at the offset with that scale would be placed.
    const Vector3 scale = t.LossyScale();
    // The offset is scaled, then rotated: with scale 2, an offset of (1, 0, 0) lands 2 units along
    // the object's own x axis.
    return Matrix4x4::TRS(t.Position() + t.Rotation() * Vector3::Scale(scale, drawOffset), t.Rotation(),
                          Vector3::Scale(scale, drawScale));
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return RendererRegistry::Instance().All(); }

void MeshRenderer::Awake()
{
    if (color)
        GetMaterial().SetColor(*color);
}

void MeshRenderer::OnEnable()
{
    assetMaterial = materialAsset.Get();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh>& drawn = filter ? filter->SharedMesh() : NoMesh;
    if (drawn != mesh)
        mesh = drawn;
    if (mesh)
        mesh->AddRenderer(*this);
    transform().AddListener(*this);
    boundsStale = true;
    tracked = true;
    RendererRegistry::Instance().Add(*this);
}

void MeshRenderer::OnDisable()
{
    RendererRegistry::Instance().Remove(*this);
    transform().RemoveListener(*this);
    if (mesh)
        mesh->RemoveRenderer(*this);
    tracked = false;
}

void MeshRenderer::FilterChanged(const std::shared_ptr<Mesh>& value)
{
    if (!tracked)
        return; // read again on enable
    UseMesh(value);
    BoundsChanged();
}

void MeshRenderer::SetOccluder(bool value)
{
    occluder = value;
    if (tracked)
        RendererRegistry::Instance().Moved(*this); // placed again, in its cells' lists of occluders or out of them
}

void MeshRenderer::BoundsChanged()
{
    boundsStale = true;
    RendererRegistry::Instance().Moved(*this);
}

void MeshRenderer::DropMergedCopy()
{
    // The registry takes a merged renderer that it is told moved out of its batch.
    if (batch)
        RendererRegistry::Instance().Moved(*this);
}

void MeshRenderer::UseMesh(std::shared_ptr<Mesh> value)
{
    // Adding the renderer again would list it twice in the mesh, so an unchanged mesh stops here.
    if (value == mesh)
        return;
    if (mesh)
        mesh->RemoveRenderer(*this);
    mesh = std::move(value);
    if (mesh)
        mesh->AddRenderer(*this);
}

void MeshRenderer::Declare(Declaration<MeshRenderer>& d)
{
    d.Field("material", &MeshRenderer::materialAsset)
        .Field("color", &MeshRenderer::color)
        .Field("occluder", &MeshRenderer::occluder)
        .Field("offset", &MeshRenderer::drawOffset)
        .Field("scale", &MeshRenderer::drawScale);
}

} // namespace engine
