/*
 * Turns a route of points into a flat strip of quads on a mesh. Awake finds or adds the renderer
 * and mesh filter and creates the mesh that SetPositions later refills in place. Each new route is
 * copied, then FillVertices writes a left and a right vertex per position and FillTriangles joins
 * neighbouring pairs by index, so both must agree that pair i sits at 2i and 2i + 1. Array room
 * beyond the current route is overwritten on each redraw, so nothing of a longer earlier route
 * shows.
 */
#include "src/map/AdvancedGPSRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <span>

namespace Game::MapStuff {

using engine::Vector3;

namespace {

// Across the segment a to b, pointing left of the way (x right, y up, z forward); zero for equal points.
Vector3 Across(const Vector3& a, const Vector3& b)
{
    // The second vector is the first raised by 2, so their cross product has no height part and
    // the result is level even on a slope. From (0,0,0) to (0,0,1) it is (-2,0,0), normalised to
    // (-1,0,0).
    return Vector3::Cross(b - a, (b + 2.0f * Vector3::Up()) - a).Normalized();
}

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// Across the corner at b, along its bisector, pointing out of the bend; across the way where it runs straight.
Vector3 Bend(const Vector3& a, const Vector3& b, const Vector3& c)
{
    if (a == b)
        return Across(b, c);
    if (b == c)
        return Across(a, b);
    // The unit vectors from both neighbours towards b add up to the outer side. With a (0,0,0), b
    // (0,0,10) and c (10,0,10) they are (0,0,1) and (-1,0,0), giving about (-0.71,0,0.71). Without
    // unit length the longer leg would pull the sum off the bisector.
    const Vector3 outside = ((Flat(b) - Flat(a)).Normalized() + (Flat(b) - Flat(c)).Normalized()).Normalized();
    return outside == Vector3::Zero() ? Across(Flat(a), Flat(b)) : outside;
}

bool IsRight(const Vector3& bend, const Vector3& a, const Vector3& b) { return Vector3::Dot(Across(a, b), bend) > 0.0f; }

} // namespace

void AdvancedGPSRenderer::Awake()
{
    engine::GameObject& object = gameObject();
    engine::MeshRenderer* display = object.GetComponent<engine::MeshRenderer>();
    if (!display)
        display = object.AddComponent<engine::MeshRenderer>();
    engine::MeshFilter* holder = object.GetComponent<engine::MeshFilter>();
    if (!holder)
        holder = object.AddComponent<engine::MeshFilter>();
    // A clone takes the colour, so the material set in the field keeps its own.
    std::shared_ptr<engine::Material> look = Material ? Material->Clone() : std::make_shared<engine::Material>();
    look->SetColor(Color);
    display->SetSharedMaterial(std::move(look));
    meshRenderer = display;
    mesh = std::make_shared<engine::Mesh>("GPSRoute");
    holder->SetSharedMesh(mesh);
    transform().SetPosition(Vector3::Zero()); // the vertices are in world coordinates
    // Room for 60 positions: 120 vertices and 59 quads of 6 indices, 354 in all.
    verticesArray.assign(2 * DefaultPathLenght, nullVector);
    trianglesArray.assign(6 * (DefaultPathLenght - 1), 0);
}

void AdvancedGPSRenderer::SetPositions(const std::vector<Vector3>* route)
{
    engine::MeshRenderer* display = meshRenderer.Get();
    if (!display || !mesh)
        return; // not woken yet
    if (!route) {
        display->SetEnabled(false);
        return;
    }
    if (route->size() < 2) {
        engine::Log::Error("Less than two positions");
        return;
    }
    display->SetEnabled(true);
    positions.assign(route->begin(), route->end());
    const int count = static_cast<int>(positions.size());
    FillVertices();
    FillTriangles();
    // The mesh never holds triangles of vertices it does not have.
    if (oldVertexCount < count) {
        mesh->SetVertices(std::span<const Vector3>(verticesArray));
        mesh->SetTriangles(std::span<const int>(trianglesArray));
    } else {
        mesh->SetTriangles(std::span<const int>(trianglesArray));
        mesh->SetVertices(std::span<const Vector3>(verticesArray));
    }
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mesh->SetUv(std::vector<engine::Vector2>(verticesArray.size()));
    // Counts positions, not vertices. It starts at 0, so the first route sends its vertices before
    // its triangles.
    oldVertexCount = count;
}

void AdvancedGPSRenderer::FillVertices()
{
    const std::size_t n = positions.size();
    if (verticesArray.size() < 2 * n)
        verticesArray.resize(2 * n + 20);
    const float half = Width / 2.0f;
    const auto place = [&](std::size_t i, const Vector3& left, const Vector3& right) {
        verticesArray[2 * i] = {left.x, Y, left.z};
        verticesArray[2 * i + 1] = {right.x, Y, right.z};
    };
    const Vector3 first = Across(positions[0], positions[1]) * half;
    place(0, positions[0] + first, positions[0] - first);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector3 bend = Bend(positions[i - 1], positions[i], positions[i + 1]);
        // A right turn has its outside on the left; a simple route repeats its first point.
        const bool right = IsRight(bend, positions[i - 1], positions[i]) || (i == 1 && positions[0] == positions[1]);
        // Makes the offset point right of the way on either turn. With Width 10 and the bend
        // (-0.71,0,0.71) of a right turn it is about (3.5,0,-3.5).
        const Vector3 offset = bend * half * (right ? -1.0f : 1.0f);
        place(i, positions[i] - offset, positions[i] + offset);
    }
    // Measured looking back along the route, so it points right of the way; hence the signs
    // opposite to the first pair's.
    const Vector3 last = Across(positions[n - 1], positions[n - 2]) * half;
    place(n - 1, positions[n - 1] - last, positions[n - 1] + last);
    std::fill(verticesArray.begin() + static_cast<std::ptrdiff_t>(2 * n), verticesArray.end(), nullVector);
}

void AdvancedGPSRenderer::FillTriangles()
{
    const std::size_t n = positions.size();
    if (trianglesArray.size() < 6 * n - 6)
        trianglesArray.resize(6 * n + 48);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The right vertex of pair i. For i = 0 the indices are 3, 1, 0 and 3, 0, 2, both
        // clockwise seen from above on a straight stretch.
        const int v = static_cast<int>(2 * i + 1);
        int* six = &trianglesArray[6 * i];
        six[0] = v + 2, six[1] = v, six[2] = v - 1, six[3] = v + 2, six[4] = v - 1, six[5] = v + 1;
    }
    // Spare triangles collapse onto vertex 0.
    std::fill(trianglesArray.begin() + static_cast<std::ptrdiff_t>(6 * n - 6), trianglesArray.end(), 0);
}

void AdvancedGPSRenderer::Declare(engine::Declaration<AdvancedGPSRenderer>& d)
{
    d.Field("Width", &AdvancedGPSRenderer::Width)
        .Field("Y", &AdvancedGPSRenderer::Y)
        .Field("Color", &AdvancedGPSRenderer::Color)
        .Field("Material", &AdvancedGPSRenderer::Material);
}

} // namespace Game::MapStuff

ENGINE_REGISTER_TYPE(Game::MapStuff::AdvancedGPSRenderer);
