/*
 * Turns the mesh named in data into a shared Mesh pointer and passes the filter's mesh on to the
 * MeshRenderer of the same object. The renderer holds a pointer of its own, so an enabled one
 * learns of a change only through TellRenderer: on Awake, on SetSharedMesh and, with null, on
 * OnDestroy.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::MeshFilter);

void FieldCodec<std::shared_ptr<Mesh>>::Read(const DataNode& node, std::shared_ptr<Mesh>& out, FieldReader& reader)
{
    if (node.IsNull())
        out.reset();
    else if (!node.IsString())
        reader.WrongKind(node, "the name of a built-in mesh");
    else if (auto type = EnumFromName<PrimitiveType>(node.AsString()))
        out = PrimitiveMesh::Shared(*type);
    else if (node.AsString().find('/') == std::string::npos)
        reader.UnknownName(node, typeid(PrimitiveType));
    else if (auto loaded = Resources::Load<Mesh>(node.AsString()))
        out = std::move(loaded);
    else
        reader.WrongKind(node, "the name of a built-in mesh or a mesh file"); // the store has said why
}

void FieldCodec<std::shared_ptr<Mesh>>::Copy(std::shared_ptr<Mesh>& dst, const std::shared_ptr<Mesh>& src,
                                             const CloneMap&)
{
    dst = src;
    // The count is read after the assignment, so it includes this copy. Renderers holding the mesh
    // count too, so the room may exceed the number of filters.
    if (dst)
        dst->MakeRoomForRenderers(static_cast<std::size_t>(dst.use_count()));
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
