/*
 * Holds triangle geometry and tells the renderers drawing it about changes. Edits to the geometry
 * end in Changed, which raises the version and drops merged copies, while new bounds go out
 * through BoundsChanged. Vertices are set before triangles, because SetTriangles checks indices
 * against the current vertex count and then computes the bounds from the vertices.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> values)
{
    vertices = std::move(values);
    VerticesChanged();
}

void Mesh::SetVertices(std::span<const Vector3> values)
{
    vertices.assign(values.begin(), values.end());
    VerticesChanged();
}

// Bounds are left as they were; after moving vertices without setting triangles, call
// RecalculateBounds. Kept normals also still describe the old shape until they are set or
// recalculated.
void Mesh::VerticesChanged()
{
    if (normals.size() != vertices.size())
        normals.clear();
    if (uv.size() != vertices.size())
        uv.clear();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> values)
{
    normals = std::move(values);
    Changed();
}

void Mesh::SetUv(std::vector<Vector2> values)
{
    uv = std::move(values);
    Changed();
}

// The old list is cleared before the values are read, so they must not view this mesh's own
// triangles.
void Mesh::SetTriangles(std::span<const int> values)
{
    const int count = VertexCount();
    std::size_t dropped = 0;
    triangles.clear();
    triangles.reserve(values.size());
    // Testing i + 2 keeps a partial triangle out without unsigned underflow: 7 indices give two
    // triangles and leave one index over.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        const int a = values[i], b = values[i + 1], c = values[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        triangles.insert(triangles.end(), {a, b, c});
    }
    if (values.size() % 3 != 0)
        Log::Error("mesh \"{}\": {} triangle indices are not whole triangles; the last ones are dropped", name,
                   values.size());
    if (dropped > 0)
        Log::Error("mesh \"{}\": dropped {} triangles with indices outside its {} vertices", name, dropped, count);
    RecalculateBounds();
    Changed();
}

void Mesh::Clear()
{
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    bounds = Bounds();
    Changed();
    BoundsChanged();
}

void Mesh::SetBounds(const Bounds& value)
{
    bounds = value;
    BoundsChanged();
}

// The callbacks must not add or remove renderers of this mesh, as that would upset the loop over
// the list.
void Mesh::Changed()
{
    ++version;
    for (MeshRenderer* renderer : renderers.list)
        renderer->DropMergedCopy();
}

void Mesh::BoundsChanged()
{
    for (MeshRenderer* renderer : renderers.list)
        renderer->BoundsChanged();
}

void Mesh::MakeRoomForRenderers(std::size_t holders)
{
    std::vector<MeshRenderer*>& list = renderers.list;
    // With room for 8, asking for 9 reserves 16 and asking for 20 reserves 20.
    if (list.capacity() < holders)
        list.reserve(std::max(holders, 2 * list.capacity())); // doubling: a mesh copied many times reserves rarely
}

void Mesh::AddRenderer(MeshRenderer& renderer)
{
    renderer.meshIndex = renderers.list.size();
    renderers.list.push_back(&renderer);
}

// Removes in constant time by moving the last renderer into the gap: taking A from [A, B, C]
// leaves [C, B] with C's index now 0. The renderer must be in the list, since its stored index is
// used unchecked.
void Mesh::RemoveRenderer(MeshRenderer& renderer)
{
    auto& list = renderers.list;
    list[renderer.meshIndex] = list.back();
    list[renderer.meshIndex]->meshIndex = renderer.meshIndex;
    list.pop_back();
}

void Mesh::RecalculateBounds()
{
    bounds = Bounds();
    if (!vertices.empty()) {
        // Starting from a vertex rather than zero keeps the origin out: x values 5 and 7 span
        // 5..7, not 0..7.
        Vector3 min = vertices.front();
        Vector3 max = vertices.front();
        for (const Vector3& v : vertices) {
            min = Vector3::Min(min, v);
            max = Vector3::Max(max, v);
        }
        bounds.SetMinMax(min, max);
    }
    BoundsChanged();
}

void Mesh::RecalculateNormals()
{
    normals.assign(vertices.size(), Vector3::Zero());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Clockwise from the front in a left-handed frame: this cross product points out of the front.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals)
        n = n.Normalized();
    Changed();
}

} // namespace engine
