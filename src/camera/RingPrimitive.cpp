/*
 * Builds the mesh of a flat elliptical band and hangs it on a game object. Create sets up a new
 * object with a mesh filter, a renderer and a colour, while Generate gives an existing object a
 * newly built mesh. Both take their shape from GenerateGeometry, which fills matching vertex,
 * normal and uv arrays, joins them by index into triangles and hands them to the mesh.
 */
#include "src/camera/RingPrimitive.h"

#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Game::Character::Utils {

using engine::Vector2;
using engine::Vector3;

engine::GameObject* RingPrimitive::Create(float radiusA, float radiusB, float thickness, int segments,
                                          const engine::Color& color)
{
    engine::GameObject* ring = engine::GameObject::Create("DebugRing");
    auto mesh = std::make_shared<engine::Mesh>("DebugRing");
    GenerateGeometry(*mesh, radiusA, radiusB, thickness, segments);
    ring->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    ring->AddComponent<engine::MeshRenderer>()->GetMaterial().SetColor(color);
    ring->transform().Rotate(Vector3::Right(), 180.0f);
    return ring;
}

void RingPrimitive::Generate(engine::GameObject* obj, float radiusA, float radiusB, float thickness, int segments)
{
    // A null object and an object without a filter end the same way: nothing is built or changed.
    engine::MeshFilter* filter = obj ? obj->GetComponent<engine::MeshFilter>() : nullptr;
    if (!filter)
        return;
    // A shared shape is never changed in place.
    auto mesh = std::make_shared<engine::Mesh>("DebugRing");
    GenerateGeometry(*mesh, radiusA, radiusB, thickness, segments);
    filter->SetSharedMesh(std::move(mesh));
}

void RingPrimitive::GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int segments)
{
    radiusA = engine::Mathf::Clamp(radiusA, 0.0f, 100.0f);
    radiusB = engine::Mathf::Clamp(radiusB, 0.0f, 100.0f);
    thickness = engine::Mathf::Clamp(thickness, 0.0f, 100.0f);
    // Three corners are the fewest that enclose an area, and a count above zero also keeps the
    // division and the modulo by n below defined.
    const int n = std::clamp(segments, 3, 100);
    mesh.Clear();

    // A flat ellipse has no height to stretch the inner uv by.
    const float innerUv = radiusB > 0.0f ? radiusA / radiusB * 0.5f : 0.0f;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    vertices.reserve(2 * n);
    triangles.reserve(6 * n);
    for (int i = 0; i < n; ++i) {
        // The last angle stops one step short of the full turn, so no vertex is doubled at the
        // seam: n = 4 gives 0, 90, 180 and 270 degrees.
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * engine::Mathf::PI;
        const Vector2 d(std::cos(a), std::sin(a));
        vertices.emplace_back(radiusA * d.x, 0.0f, radiusB * d.y);
        vertices.emplace_back((radiusA - thickness) * d.x, 0.0f, (radiusB - thickness) * d.y);
        uv.push_back(Vector2(0.5f, 0.5f) + d * 0.5f);
        uv.push_back(Vector2(0.5f, 0.5f) + d * innerUv);
        normals.push_back(Vector3::Up());
        normals.push_back(Vector3::Up());
        const int outer = 2 * i, inner = outer + 1;
        // The modulo closes the ring. With n = 4 the last segment, i = 3, has outer 6 and inner 7
        // and joins back to 0 and 1, giving the triangles 6, 0, 7 and 7, 0, 1.
        const int nextOuter = 2 * ((i + 1) % n), nextInner = nextOuter + 1;
        triangles.insert(triangles.end(), {outer, nextOuter, inner, inner, nextOuter, nextInner});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
}

} // namespace Game::Character::Utils
