#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::MeshFilter);

void FieldCodec<std::shared_ptr<Mesh>>::Read(const DataNode& node, std::shared_ptr<Mesh>& out, ReferenceResolver&)
{
    if (node.IsNull()) {
        out.reset();
        return;
    }
    const std::string name = node.AsString();
    if (auto type = PrimitiveMesh::FromName(name))
        out = PrimitiveMesh::Shared(*type);
    else
        Log::Error("unknown mesh {}: the built-in meshes are Box, Sphere, Capsule, Cylinder, Plane and Quad",
                   node.Dump());
}

} // namespace engine

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value)
{
    mesh = std::move(value);
    TellRenderer(mesh);
}

void MeshFilter::Awake() { TellRenderer(mesh); }

void MeshFilter::OnDestroy() { TellRenderer(nullptr); }

void MeshFilter::TellRenderer(const std::shared_ptr<Mesh>& value) const
{
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        renderer->FilterChanged(value);
}

} // namespace engine
