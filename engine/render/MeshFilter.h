#pragma once

#include "engine/core/TypeOf.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Data names a built-in shape, "mesh": "Box" (see PrimitiveType), or a mesh file under assets/,
// "mesh": "Meshes/Ramp" (an OBJ file, loaded once and shared).
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Read(const DataNode& node, std::shared_ptr<Mesh>& out, FieldReader& reader);
    // The copy shares the mesh, whose list of renderers makes room for all who hold it.
    static void Copy(std::shared_ptr<Mesh>& dst, const std::shared_ptr<Mesh>& src, const CloneMap&);
};

// The mesh that the object's MeshRenderer draws. Copies of the object share it.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);

    // The renderer keeps the mesh at hand; these tell it when the filter comes, changes or goes.
    void Awake() override;
    void OnDestroy() override;

    static void Declare(Declaration<MeshFilter>& d) { d.Field("mesh", &MeshFilter::mesh); }

private:
    void TellRenderer(const std::shared_ptr<Mesh>& value) const;

    std::shared_ptr<Mesh> mesh;
};

} // namespace engine
