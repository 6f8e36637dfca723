/*
 * Loads mesh files through Resources and checks the triangles, attributes and errors that come
 * out. A good file is loaded by name, a broken one must give null and a logged error, and a
 * MeshFilter built from data must end up with the same shared mesh as a direct load.
 */
#include "support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class MeshFile : public EngineTest {};

TEST_F(MeshFile, PolygonIsFannedIntoTrianglesWithItsUvAndNormals)
{
    const std::shared_ptr<Mesh> mesh = Resources::Load<Mesh>("Meshes/Quad");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "Quad");
    EXPECT_EQ(mesh->VertexCount(), 4);
    // The four-cornered face is fanned from its first corner: 0, 1, 2 and then 0, 2, 3.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->Uv()[2], Vector2(2, 1)); // tiling coordinates beyond 1 are kept
    EXPECT_EQ(mesh->Normals()[3], Vector3(0, 1, 0));
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(2, 0, 1));
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/Quad.obj"), mesh); // loaded once, shared
}

TEST_F(MeshFile, AFaceReachingPastTheVerticesIsRefusedWithItsLine)
{
    // The capture has to exist before the load, or the error would be logged unseen.
    LogCapture log;
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/Broken"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Entries()[0].message.find("line 3"), std::string::npos) << log.Entries()[0].message;
}

TEST_F(MeshFile, MeshFiltersNameMeshFilesByPath)
{
    const char* json = R"({"name": "Floor", "components": [{"type": "MeshFilter", "fields": {"mesh": "Meshes/Quad"}}]})";
    std::optional<DataDocument> document = DataDocument::Parse(json);
    ASSERT_TRUE(document.has_value());
    ObjectBuilder builder(false, SceneManager::GetActiveScene().Handle(), "test");
    GameObject& object = builder.Build(document->Root(), nullptr);
    builder.ReadFields();
    EXPECT_EQ(object.GetComponent<MeshFilter>()->SharedMesh(), Resources::Load<Mesh>("Meshes/Quad"));
}
} // namespace
