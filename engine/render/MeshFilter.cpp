#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"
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
