#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Collects vertices and triangles; every triangle it adds is clockwise seen from its normal's side.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(const Vector3& position, const Vector3& normal, const Vector2& texcoord)
    {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(vertices.size()) - 1;
    }

    // A flat rectangle centred on `center`, facing `normal`; `up` and `right` are its half edges as seen from
    // the front.
    void Rectangle(const Vector3& center, const Vector3& normal, const Vector3& up, const Vector3& right)
    {
        const int a = Add(center - right - up, normal, {0, 0});
        Add(center - right + up, normal, {0, 1});
        Add(center + right + up, normal, {1, 1});
        Add(center + right - up, normal, {1, 0});
        triangles.insert(triangles.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }

    // A surface of revolution about y. Each profile point is (radius, height) with its normal in the same
    // (radial, up) plane; the surface faces to the right of the profile's direction of travel.
    struct ProfilePoint {
        float radius, height, normalRadial, normalUp;
    };
    void Lathe(const std::vector<ProfilePoint>& profile, int slices)
    {
        const int first = static_cast<int>(vertices.size());
        const int ring = slices + 1; // the seam is doubled so uv wraps cleanly
        for (std::size_t k = 0; k < profile.size(); ++k) {
            const ProfilePoint& p = profile[k];
            for (int j = 0; j <= slices; ++j) {
                const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(slices);
                const float s = std::sin(phi), c = std::cos(phi);
                const Vector3 normal = Vector3(p.normalRadial * s, p.normalUp, p.normalRadial * c).Normalized();
                Add({p.radius * s, p.height, p.radius * c}, normal,
                    {static_cast<float>(j) / static_cast<float>(slices),
                     static_cast<float>(k) / static_cast<float>(profile.size() - 1)});
            }
        }
        for (int k = 0; k + 1 < static_cast<int>(profile.size()); ++k)
            for (int j = 0; j < slices; ++j) {
                const int a = first + k * ring + j, b = a + ring, c = b + 1, d = a + 1;
                triangles.insert(triangles.end(), {a, c, b, a, d, c});
            }
    }

    std::shared_ptr<Mesh> Finish(const char* name)
    {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

constexpr float Radius = 0.5f;
constexpr int Slices = 24;

// Quarter circle of a hemisphere around height `center`, from angle `from` to `to` (radians from the equator).
void AddArc(std::vector<Builder::ProfilePoint>& profile, float center, float from, float to, int steps)
{
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        profile.push_back({Radius * std::cos(a), center + Radius * std::sin(a), std::cos(a), std::sin(a)});
    }
}

std::shared_ptr<Mesh> Box()
{
    Builder b;
    const Vector3 up = Vector3::Up() * 0.5f;
    const Vector3 forward = Vector3::Forward() * 0.5f;
    for (const Vector3& n : {Vector3::Right(), Vector3::Left(), Vector3::Forward(), Vector3::Back()})
        b.Rectangle(n * 0.5f, n, up, Vector3::Cross(n, up));
    for (const Vector3& n : {Vector3::Up(), Vector3::Down()})
        b.Rectangle(n * 0.5f, n, forward, Vector3::Cross(n, forward));
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Sphere()
{
    std::vector<Builder::ProfilePoint> profile;
    AddArc(profile, 0.0f, -Mathf::PI / 2, Mathf::PI / 2, 16);
    Builder b;
    b.Lathe(profile, Slices);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule()
{
    std::vector<Builder::ProfilePoint> profile;
    AddArc(profile, -0.5f, -Mathf::PI / 2, 0.0f, 8);
    AddArc(profile, 0.5f, 0.0f, Mathf::PI / 2, 8);
    Builder b;
    b.Lathe(profile, Slices);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder()
{
    Builder b;
    b.Lathe({{Radius, -1, 1, 0}, {Radius, 1, 1, 0}}, Slices);
    b.Lathe({{0, -1, 0, -1}, {Radius, -1, 0, -1}}, Slices); // bottom cap: travelling outwards faces down
    b.Lathe({{Radius, 1, 0, 1}, {0, 1, 0, 1}}, Slices);     // top cap: travelling inwards faces up
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane()
{
    constexpr int Cells = 10;
    constexpr float Size = 10.0f;
    Builder b;
    for (int i = 0; i <= Cells; ++i)
        for (int j = 0; j <= Cells; ++j) {
            const float u = static_cast<float>(i) / Cells, v = static_cast<float>(j) / Cells;
            b.Add({(u - 0.5f) * Size, 0.0f, (v - 0.5f) * Size}, Vector3::Up(), {u, v});
        }
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j) {
            const int a = i * (Cells + 1) + j, d = a + Cells + 1; // a..d along x, a..a+1 along z
            b.triangles.insert(b.triangles.end(), {a, a + 1, d + 1, a, d + 1, d});
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad()
{
    Builder b;
    b.Rectangle(Vector3::Zero(), Vector3::Back(), Vector3::Up() * 0.5f, Vector3::Right() * 0.5f);
    return b.Finish("Quad");
}

} // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
    }
    return nullptr;
}

std::shared_ptr<Mesh> PrimitiveMesh::Shared(PrimitiveType type)
{
    static std::array<std::shared_ptr<Mesh>, 6> shared; // one per shape
    auto& mesh = shared[static_cast<std::size_t>(type)];
    if (!mesh)
        mesh = Create(type);
    return mesh;
}

} // namespace engine
