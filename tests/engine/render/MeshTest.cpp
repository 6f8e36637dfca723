/*
 * Checks the built-in primitive shapes and the rules by which a Mesh keeps its data consistent.
 * The parameterised tests run over six shapes and compare size, winding and normals; the rest feed
 * small hand-made meshes through the setters. Triangle indices are checked against the vertices
 * present when they are set, so vertices must be set before triangles. Refused triangles are
 * counted through a LogCapture.
 */
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <span>

namespace engine {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    bool closed; // every normal points away from the centre
};
// GoogleTest finds this by argument lookup and prints the shape's name when a case fails, in place
// of raw bytes.
void PrintTo(const PrimitiveCase& shape, std::ostream* os) { *os << EnumName(shape.type); }

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, HasItsSizeCentredOnTheOrigin)
{
    const auto mesh = PrimitiveMesh::Create(GetParam().type);
    const Bounds& bounds = mesh->GetBounds();
    EXPECT_LT((bounds.center - Vector3::Zero()).Magnitude(), 1e-5f) << bounds.center;
    EXPECT_LT((bounds.Size() - GetParam().size).Magnitude(), 1e-4f) << bounds.Size();
    // The name must lead back to the same enum value.
    EXPECT_EQ(EnumFromName<PrimitiveType>(EnumName(GetParam().type)), GetParam().type);
}

// Faces are clockwise from the front, and their normals agree with that front: a wrong winding would be
// culled away or lit from behind.
TEST_P(Primitive, FacesWindClockwiseTowardsTheirNormals)
{
    const auto mesh = PrimitiveMesh::Create(GetParam().type);
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& t = mesh->Triangles();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh->Uv().size(), v.size());
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.size() % 3, 0u);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (face.SqrMagnitude() < 1e-12f)
            continue; // the poles of round shapes close with degenerate triangles
        // The three normals are summed because on round shapes a vertex normal leans away from the
        // flat face. Only the sign of the dot product matters: positive means both point to the
        // same side.
        const Vector3 normal = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        EXPECT_GT(Vector3::Dot(face, normal), 0.0f) << "triangle " << i / 3;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(n[i].Magnitude(), 1.0f, 1e-4f);
        if (GetParam().closed) {
            // On a closed shape centred on the origin, an outward normal never points back towards
            // the centre. The small negative limit allows for rounding.
            EXPECT_GE(Vector3::Dot(n[i], v[i]), -1e-5f) << "vertex " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, false},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, false}),
                         [](const auto& info) { return std::string(EnumName(info.param.type)); });

TEST(PrimitiveMesh, FlatShapesFaceTheirDocumentedWay)
{
    EXPECT_EQ(PrimitiveMesh::Create(PrimitiveType::Plane)->Normals().front(), Vector3::Up());
    EXPECT_EQ(PrimitiveMesh::Create(PrimitiveType::Quad)->Normals().front(), Vector3::Back());
}

TEST(PrimitiveMesh, SharedMeshesAreMadeOncePerShape)
{
    EXPECT_EQ(PrimitiveMesh::Shared(PrimitiveType::Box), PrimitiveMesh::Shared(PrimitiveType::Box));
    // Create makes a new mesh on each call, so it cannot return the shared one.
    EXPECT_NE(PrimitiveMesh::Shared(PrimitiveType::Box), PrimitiveMesh::Create(PrimitiveType::Box));
    EXPECT_FALSE(EnumFromName<PrimitiveType>("Teapot").has_value());
}

Mesh Triangle()
{
    Mesh mesh("triangle");
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {3, 0, 1}});
    mesh.SetTriangles({0, 1, 2});
    return mesh;
}

TEST(Mesh, RecalculatesNormalsFromClockwiseFaces)
{
    Mesh mesh = Triangle();
    mesh.RecalculateNormals();
    // Clockwise seen from -z: the face looks towards -z (and a little -x, as the triangle leans).
    const Vector3 expected = Vector3::Cross({0, 2, 0}, {3, 0, 1}).Normalized();
    ASSERT_EQ(mesh.Normals().size(), 3u);
    for (const Vector3& n : mesh.Normals())
        EXPECT_EQ(n, expected);
    // The cross product is (2, 0, -6) before it is normalised, so z ends near -0.95.
    EXPECT_LT(expected.z, 0.0f);
}

TEST(Mesh, TrianglesSetTheBoundsAndBadOnesAreDropped)
{
    Mesh mesh = Triangle();
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(3, 2, 1));

    LogCapture log;
    // Of these eight indices the first three are kept. The next three name vertex 7 of a mesh with
    // three vertices, and the last two do not make a whole triangle: one error for each.
    mesh.SetTriangles({0, 1, 2, 0, 1, 7, 2, 1});
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(Mesh, EveryChangeBumpsTheVersionAndNewVerticesDropStaleAttributes)
{
    Mesh mesh = Triangle();
    mesh.RecalculateNormals();
    mesh.SetUv({{0, 0}, {0, 1}, {1, 0}});
    const auto before = mesh.Version();
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_GT(mesh.Version(), before);
    EXPECT_EQ(mesh.Normals().size(), 3u); // same count: kept
    // Two vertices no longer match three normals and three texture coordinates, so both arrays are
    // emptied rather than left to be read against the wrong vertices.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.Uv().empty());
}

// A mesh rebuilt often from buffers of its own: the span setters copy into the mesh's storage, which is kept
// while the geometry is no larger than before, and behave as the vector setters do.
TEST(Mesh, SpanSettersReuseTheMeshsStorageForGeometryNoLargerThanBefore)
{
    Mesh mesh("ribbon");
    const std::vector<Vector3> four{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}};
    const std::vector<int> two{0, 1, 2, 2, 1, 3};
    mesh.SetVertices(std::span<const Vector3>(four));
    mesh.SetTriangles(std::span<const int>(two));
    mesh.RecalculateNormals();
    // The addresses are noted once the larger geometry is in place. If any array were allocated
    // anew for the smaller one, its address would be expected to change.
    const Vector3* vertices = mesh.Vertices().data();
    const int* triangles = mesh.Triangles().data();
    const Vector3* normals = mesh.Normals().data();
    const std::vector<Vector3> three{{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
    const std::vector<int> one{0, 1, 2, 0, 1, 9};
    LogCapture log;
    // Triangles go first: the old ones use vertex 3, which the three new vertices lack, while 0,
    // 1, 2 is valid both before and after. Index 9 is refused even against the four vertices still
    // present.
    mesh.SetTriangles(std::span<const int>(one)); // the second triangle names a vertex the mesh lacks
    mesh.SetVertices(std::span<const Vector3>(three));
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.Vertices(), three);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(mesh.Vertices().data(), vertices);
    EXPECT_EQ(mesh.Triangles().data(), triangles);
    EXPECT_EQ(mesh.Normals().data(), normals) << "normals summed in place";
}

} // namespace
} // namespace engine
