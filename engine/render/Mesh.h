#pragma once

#include "engine/core/FileAsset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class MeshRenderer;

// Triangle geometry in the object's local space, shared by the renderers that draw it (held by
// std::shared_ptr). Triangles are wound clockwise seen from their front. The GPU copy is made by the
// renderer when first drawn and again after every change (Version() tells it); the renderers drawing it hear
// when its bounds change. Made in code, built in (PrimitiveMesh) or loaded from a Wavefront OBJ file
// (Resources::Load<Mesh>("Meshes/Ramp"), shared by all who load it).
class Mesh : public FileAsset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}
    Mesh(const Mesh&) = default;
    Mesh(Mesh&&) = default;
    Mesh& operator=(const Mesh&) = default;
    Mesh& operator=(Mesh&&) = default;
    ~Mesh() override { ++destroyed; }

    // Meshes destroyed so far: the renderer looks for GPU copies to free only after one was.
    static std::uint64_t Destroyed() { return destroyed.load(std::memory_order_relaxed); }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector2>& Uv() const { return uv; }
    // Three vertex indices per triangle.
    const std::vector<int>& Triangles() const { return triangles; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }

    // Setting the vertices keeps normals and uv only when they still match the vertex count. The span forms
    // copy into the mesh's own storage, which allocates only when it holds more than ever before: for meshes
    // rebuilt often from buffers of their own.
    void SetVertices(std::vector<Vector3> values);
    void SetVertices(std::span<const Vector3> values);
    void SetNormals(std::vector<Vector3> values);
    void SetUv(std::vector<Vector2> values);
    // Indices outside the vertices are dropped with the whole triangle (logged); bounds are recalculated.
    void SetTriangles(std::span<const int> values);
    void SetTriangles(const std::vector<int>& values) { SetTriangles(std::span<const int>(values)); }
    void Clear();

    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value);
    void RecalculateBounds();
    // Area-weighted average of the faces around each vertex; vertices shared by faces give smooth shading. The
    // normals are summed in their own storage, so a mesh of the same size allocates nothing.
    void RecalculateNormals();

    std::uint64_t Version() const { return version; }
    // The renderers drawing it.
    std::size_t RendererCount() const { return renderers.list.size(); }
    // Room in the list of renderers drawing it for `holders` of it (filters and renderers), made while a copy
    // is made: the copies a pool makes at load are enabled in play without growing the list.
    void MakeRoomForRenderers(std::size_t holders);

private:
    friend class GpuResources;
    friend class MeshRenderer;
    // A new version for the GPU copy; renderers that merged it with others hear of it.
    void Changed();
    void VerticesChanged();
    void BoundsChanged();
    void AddRenderer(MeshRenderer& renderer);
    void RemoveRenderer(MeshRenderer& renderer);

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    Bounds bounds;
    std::uint64_t version = 0;
    // The enabled renderers drawing it, each knowing its index; a copy of the mesh starts without any.
    struct Renderers {
        std::vector<MeshRenderer*> list;
        Renderers() = default;
        Renderers(const Renderers&) {}
        Renderers& operator=(const Renderers&) { return *this; }
    } renderers;
    // The renderer's GPU copy: which resources hold it, and where (checked against the mesh, as copies carry it).
    mutable const void* gpuOwner = nullptr;
    mutable std::size_t gpuEntry = 0;
    static inline std::atomic<std::uint64_t> destroyed{0};
};

} // namespace engine
