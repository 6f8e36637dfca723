#include "RenderTestScene.h"

#include "support/EngineTest.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/internal/RendererGrid.h"

#include <algorithm>

#include <functional>

namespace engine::testing {
namespace {

// What can move a renderer, each from far out of view to in front of the camera at the origin.
struct Move {
    const char* name;
    std::function<void(MeshRenderer&)> bringIntoView;
};

class MovedIntoView : public RenderTest, public ::testing::WithParamInterface<Move> {};

TEST_P(MovedIntoView, IsDrawnTheNextFrame)
{
    AddCamera();
    MeshRenderer& box = AddShape(PrimitiveType::Box, Color::Red(), {500, 0, 500});
    ASSERT_EQ(Count(RenderFrame(), Reddish), 0);
    GetParam().bringIntoView(box);
    EXPECT_GT(Count(RenderFrame(), Reddish), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Culling, MovedIntoView,
    ::testing::Values(
        Move{"Itself", [](MeshRenderer& r) { r.transform().SetPosition({0, 0, 5}); }},
        Move{"ByItsParent",
             [](MeshRenderer& r) {
                 GameObject* parent = GameObject::Create("Parent");
                 parent->transform().SetPosition({500, 0, 500});
                 r.transform().SetParent(&parent->transform());
                 r.transform().Position(); // the pose was read, as a game would, before the parent moves
                 parent->transform().SetPosition({0, 0, 5});
             }},
        Move{"WhileDisabled",
             [](MeshRenderer& r) {
                 r.SetEnabled(false);
                 r.transform().SetPosition({0, 0, 5});
                 r.SetEnabled(true);
             }},
        Move{"ByItsMeshGrowing",
             [](MeshRenderer& r) {
                 // A mesh reaching from the renderer's place back to the camera's view.
                 auto mesh = std::make_shared<Mesh>("long");
                 mesh->SetVertices({{-500.5f, -0.5f, -495}, {-499.5f, 0.5f, -495}, {-499.5f, -0.5f, -495}});
                 mesh->SetTriangles({0, 1, 2});
                 r.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
             }}),
    [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ARendererMovedOutOfViewIsNoLongerDrawn)
{
    AddCamera();
    MeshRenderer& box = AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 5});
    ASSERT_GT(Count(RenderFrame(), Reddish), 0);
    box.transform().SetPosition({500, 0, 500});
    EXPECT_EQ(Count(RenderFrame(), Reddish), 0);
}

// A ground far wider than the grid's cells is seen from anywhere above it.
TEST_F(RenderTest, AHugeRendererIsDrawnWhereverTheCameraIs)
{
    AddCamera({3000, 10, 3000}, {90, 0, 0});
    AddShape(PrimitiveType::Plane, Color::Red(), Vector3::Zero(), Vector3::Zero(), {1000, 1, 1000});
    EXPECT_GT(Count(RenderFrame(), Reddish), Width * Height / 2);
}

// A renderer is left out only where all of it would cover less than a pixel.
TEST_F(RenderTest, ARendererSmallerThanAPixelIsNotDrawn)
{
    Camera& camera = AddCamera();
    MeshRenderer& box = AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 20}, Vector3::Zero(), Vector3::One() * 0.1f);
    // 120 pixels over 60 degrees: about 104 pixels per unit at depth 1, so the box's 0.17 across covers a
    // pixel out to about 18 units.
    const struct {
        bool orthographic;
        float z;
        int drawCalls;
    } cases[] = {{false, 10, 1}, {false, 25, 0}, {true, 25, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        camera.SetOrthographic(c.orthographic);
        camera.SetOrthographicSize(5);
        box.transform().SetPosition({0, 0, c.z});
        RenderFrame();
        EXPECT_EQ(renderer.DrawCalls(), c.drawCalls);
    }
    camera.SetOrthographicSize(500); // 0.12 pixels per unit
    RenderFrame();
    EXPECT_EQ(renderer.DrawCalls(), 0);
}

// Small things are drawn near the camera only, larger ones farther out, nothing beyond where the fog hides all.
TEST_F(RenderTest, HowFarAThingIsDrawnFollowsItsSizeAndTheFog)
{
    Camera& camera = AddCamera();
    MeshRenderer& box = AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 20});
    const struct {
        const char* what;
        float scale;
        float z;
        float perMetre;
        bool fog;
        bool orthographic;
        bool drawn;
    } cases[] = {
        {"a small box near", 1, 25, 25, false, false, true},
        {"a small box beyond the nearest draw distance", 1, 40, 25, false, false, false},
        {"a large box as far", 10, 40, 25, false, false, true},
        {"a large box beyond its distance (8.7 m of radius, 25 m a metre)", 10, 260, 25, false, false, false},
        {"the same with twice the distance a metre", 10, 260, 50, false, false, true},
        {"the same beyond the end of the fog", 10, 260, 50, true, false, false},
        {"an orthographic camera's small box, far", 1, 40, 25, false, true, true},
    };
    RenderSettings::SetFogStartDistance(50);
    RenderSettings::SetFogEndDistance(200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box.transform().SetLocalScale(Vector3::One() * c.scale);
        box.transform().SetPosition({0, 0, c.z});
        camera.SetDrawDistancePerMetre(c.perMetre);
        camera.SetOrthographic(c.orthographic);
        camera.SetOrthographicSize(5);
        RenderSettings::SetFog(c.fog);
        RenderFrame();
        EXPECT_EQ(renderer.DrawCalls(), c.drawn ? 1 : 0);
    }
}

class RendererBounds : public EngineTest {
protected:
    MeshRenderer& AddBox(const Vector3& position)
    {
        GameObject* object = GameObject::Create("Box");
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Shared(PrimitiveType::Box));
        return *object->AddComponent<MeshRenderer>();
    }
};

// Cached bounds follow every change that moves the drawn box.
TEST_F(RendererBounds, FollowTheTransformAndTheMesh)
{
    MeshRenderer& box = AddBox({1, 2, 3});
    EXPECT_EQ(box.WorldBounds().center, Vector3(1, 2, 3));
    box.transform().SetLocalScale({4, 1, 1});
    EXPECT_EQ(box.WorldBounds().Size(), Vector3(4, 1, 1));
    GameObject* parent = GameObject::Create("Parent");
    box.transform().SetParent(&parent->transform(), false);
    EXPECT_EQ(box.WorldBounds().center, Vector3(1, 2, 3));
    parent->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(box.WorldBounds().center, Vector3(11, 2, 3));
    box.GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_EQ(box.WorldBounds().Size(), Vector3::Zero());
    Object::Destroy(box.GetComponent<MeshFilter>());
    Frames(1);
    EXPECT_EQ(box.DrawnMesh(), nullptr);
}

// A renderer keeps its mesh while it is off, but counts among the mesh's renderers and draws it only while on;
// a mesh the filter changed to meanwhile is the one it draws when it comes back.
TEST_F(RendererBounds, CountAmongTheirMeshsRenderersOnlyWhileOn)
{
    MeshRenderer& box = AddBox({0, 0, 0});
    const std::shared_ptr<Mesh> first = box.DrawnMesh();
    ASSERT_NE(first, nullptr);
    const std::size_t drawing = first->RendererCount();
    box.gameObject().SetActive(false);
    EXPECT_EQ(box.DrawnMesh(), nullptr);
    EXPECT_EQ(first->RendererCount(), drawing - 1);
    box.gameObject().SetActive(true);
    EXPECT_EQ(box.DrawnMesh(), first);
    EXPECT_EQ(first->RendererCount(), drawing);

    const auto second = std::make_shared<Mesh>(*first);
    box.SetEnabled(false);
    box.GetComponent<MeshFilter>()->SetSharedMesh(second);
    box.SetEnabled(true);
    EXPECT_EQ(box.DrawnMesh(), second);
    EXPECT_EQ(second->RendererCount(), 1u);
    EXPECT_EQ(first->RendererCount(), drawing - 1);
    box.SetEnabled(false);
    box.GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    box.SetEnabled(true);
    EXPECT_EQ(box.DrawnMesh(), nullptr);
    EXPECT_EQ(second->RendererCount(), 0u);
}

// A camera looking at a corner of a wide city looks at the renderers near it, not at all of them.
TEST_F(RendererBounds, AViewLooksOnlyAtTheRenderersInTheCellsItReaches)
{
    RendererGrid grid;
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) {
            MeshRenderer& box = AddBox({x * 100.0f, 0.5f, z * 100.0f});
            grid.Insert(box, box.WorldBounds());
        }
    // Looking down from 20 m with a 30 m far plane: about 23 m of ground each way.
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(60, 1, 0.3f, 30) *
                                     Matrix4x4::TRS({0, 20, 0}, Quaternion::Euler(90, 0, 0), Vector3::One()).Inverse();
    Bounds viewBox({0, 5, 0}, {60, 40, 60});
    std::vector<MeshRenderer*> candidates;
    grid.Query(GeometryUtility::CalculateFrustumPlanes(viewProjection), viewBox, ViewReach{}, candidates);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0]->transform().Position(), Vector3(0, 0.5f, 0));

    // Every renderer once, however many cells it covers, and from no cell it has left.
    MeshRenderer& wide = AddBox({0, 0, 0});
    wide.transform().SetLocalScale({100, 1, 100});
    const RendererGrid::Span span = grid.Insert(wide, wide.WorldBounds());
    candidates.clear();
    grid.Query(GeometryUtility::CalculateFrustumPlanes(viewProjection), viewBox, ViewReach{}, candidates);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), &wide), 1);
    grid.Remove(wide, span);
    candidates.clear();
    grid.Query(GeometryUtility::CalculateFrustumPlanes(viewProjection), viewBox, ViewReach{}, candidates);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), &wide), 0);
}

// The cells are laid out again as renderers arrive further out on any side; one so far off that the cells
// between would be too many is still found, as are the others after its arrival, and each leaves when removed.
TEST_F(RendererBounds, RenderersAnywhereAreFoundAsTheWorldGrowsOnEverySide)
{
    RendererGrid grid;
    const Vector3 places[] = {{0, 0.5f, 0},       {-2000, 0.5f, 3000}, {4000, 0.5f, -4500},
                              {40, 0.5f, 40},     {1.0e6f, 0.5f, 0},   {-4000, 0.5f, -3000}};
    std::vector<std::pair<MeshRenderer*, RendererGrid::Span>> inserted;
    for (const Vector3& place : places) {
        MeshRenderer& box = AddBox(place);
        inserted.emplace_back(&box, grid.Insert(box, box.WorldBounds()));
    }
    auto seenLookingDownAt = [&](const Vector3& place) {
        const Matrix4x4 viewProjection =
            Matrix4x4::Perspective(60, 1, 0.3f, 30) *
            Matrix4x4::TRS({place.x, 20, place.z}, Quaternion::Euler(90, 0, 0), Vector3::One()).Inverse();
        std::vector<MeshRenderer*> found;
        grid.Query(GeometryUtility::CalculateFrustumPlanes(viewProjection), Bounds({place.x, 5, place.z}, {60, 40, 60}),
                   ViewReach{}, found);
        return found;
    };
    for (const auto& [box, span] : inserted) {
        const std::vector<MeshRenderer*> found = seenLookingDownAt(box->transform().Position());
        EXPECT_EQ(std::count(found.begin(), found.end(), box), 1) << box->transform().Position().x;
    }
    for (const auto& [box, span] : inserted) {
        grid.Remove(*box, span);
        const std::vector<MeshRenderer*> found = seenLookingDownAt(box->transform().Position());
        EXPECT_EQ(std::count(found.begin(), found.end(), box), 0) << box->transform().Position().x;
    }
}

// A far cell gives a view only what is large enough to be drawn that far.
TEST_F(RendererBounds, AFarCellGivesOnlyItsLargeRenderers)
{
    RendererGrid grid;
    MeshRenderer& nearSmall = AddBox({0, 0, 20});
    MeshRenderer& farSmall = AddBox({0, 0, 300});
    MeshRenderer& farLarge = AddBox({4, 0, 300});
    farLarge.transform().SetLocalScale(Vector3::One() * 20);
    for (MeshRenderer* r : {&nearSmall, &farSmall, &farLarge})
        grid.Insert(*r, r->WorldBounds());
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(60, 1, 0.3f, 1000);
    const FrustumPlanes view = GeometryUtility::CalculateFrustumPlanes(viewProjection);
    const Bounds viewBox({0, 0, 500}, {1200, 1200, 1000});
    const struct {
        const char* what;
        float perMetre;
        std::vector<MeshRenderer*> found;
    } cases[] = {
        {"a perspective view: small things near only", 25, {&nearSmall, &farLarge}},
        {"an orthographic one: everything", 0, {&nearSmall, &farSmall, &farLarge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MeshRenderer*> found;
        grid.Query(view, viewBox, ViewReach{Vector3::Zero(), 1000, c.perMetre}, found);
        std::vector<MeshRenderer*> expected = c.found;
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

} // namespace
} // namespace engine::testing
