#include "RenderTestScene.h"

#include "engine/core/Layers.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class StaticBatching : public RenderTest {
protected:
    static std::shared_ptr<Material> Colored(const Color& color)
    {
        auto material = std::make_shared<Material>();
        material->SetColor(color);
        return material;
    }

    // With a mesh of its own, as the city's one-off pieces of ground: copies of one mesh are drawn instanced.
    MeshRenderer& AddStatic(PrimitiveType shape, const std::shared_ptr<Material>& material, const Vector3& position,
                            const Vector3& euler = Vector3::Zero(), const Vector3& scale = Vector3::One())
    {
        MeshRenderer& renderer = AddShape(shape, Color::White(), position, euler, scale);
        renderer.GetComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(*renderer.DrawnMesh()));
        renderer.SetSharedMaterial(material);
        renderer.gameObject().SetStatic(true);
        return renderer;
    }

    // Seen from here, the scenes below stand in one cell.
    static constexpr Vector3 Viewpoint{50, 0, 0};

    // A row of turned and scaled shapes in two materials, all static, in front of the viewpoint.
    std::vector<MeshRenderer*> AddStreet()
    {
        const auto red = Colored(Color::Red()), green = Colored(Color::Green());
        const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder};
        std::vector<MeshRenderer*> street;
        for (int i = 0; i < 6; ++i) {
            const auto f = static_cast<float>(i);
            street.push_back(&AddStatic(shapes[i % 3], i % 2 ? green : red, {Viewpoint.x - 3.0f + 1.2f * f, -0.5f, 6.0f + f},
                                        {10.0f * f, 25.0f * f, 0}, {1.0f, 0.6f + 0.2f * f, 1.0f}));
        }
        return street;
    }

    // Pixels that differ by more than rounding between two frames.
    static int Differences(const Image& a, const Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                n += Near(a.GetPixel(x, y), b.GetPixel(x, y), 0.03f) ? 0 : 1;
        return n;
    }
};

// Merged geometry looks as the renderers drawn one by one do, in a draw per material.
TEST_F(StaticBatching, MergedRenderersLookAsWhenDrawnOneByOne)
{
    AddCamera(Viewpoint);
    const std::vector<MeshRenderer*> street = AddStreet();
    const Image merged = RenderFrame();
    EXPECT_EQ(renderer.DrawCalls(), 2);
    EXPECT_GT(Count(merged, Reddish), 100);
    EXPECT_GT(Count(merged, Greenish), 100);

    for (MeshRenderer* r : street) {
        r->gameObject().SetStatic(false);
        r->SetEnabled(false);
        r->SetEnabled(true);
    }
    const Image single = RenderFrame();
    EXPECT_EQ(renderer.DrawCalls(), 6); // a call per mesh
    // Only edges may round the other way.
    EXPECT_LT(Differences(merged, single), Width * Height / 100);
}

// Merged renderers answer as any renderer does.
TEST_F(StaticBatching, AMergedRendererStillAnswersAsARenderer)
{
    Camera& camera = AddCamera();
    const auto red = Colored(Color::Red());
    MeshRenderer& box = AddStatic(PrimitiveType::Box, red, {0, 0, 5}, Vector3::Zero(), {2, 1, 1});
    box.gameObject().SetLayer(Layers::NameToLayer("Water"));
    ASSERT_GT(Count(RenderFrame(), Reddish), 0);
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.SharedMaterial(), red.get());
    EXPECT_EQ(box.WorldBounds().Size(), Vector3(2, 1, 1));
    EXPECT_EQ(std::count(MeshRenderer::All().begin(), MeshRenderer::All().end(), &box), 1);

    camera.SetCullingMask(~(1 << Layers::NameToLayer("Water")));
    EXPECT_EQ(Count(RenderFrame(), Reddish), 0);
    EXPECT_EQ(renderer.DrawCalls(), 0);
}

// Whatever changes a merged renderer shows the next frame, and its neighbours stay as they were.
struct Change {
    const char* name;
    std::function<void(MeshRenderer&)> apply;
    enum { Clear, Red, Green } after; // what shows where the changed box stood
};

class ChangedWhileMerged : public StaticBatching, public ::testing::WithParamInterface<Change> {
protected:
    static bool Shows(decltype(Change::after) look, const Color& c)
    {
        return look == Change::Clear ? Near(c, ClearColor) : look == Change::Red ? Reddish(c) : Greenish(c);
    }
};

TEST_P(ChangedWhileMerged, ShowsTheNextFrame)
{
    AddCamera(Viewpoint);
    const auto red = Colored(Color::Red());
    MeshRenderer& changed = AddStatic(PrimitiveType::Box, red, Viewpoint + Vector3(-1.2f, 0, 4));
    // A mesh of its own, that it can change alone.
    changed.GetComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(*changed.DrawnMesh()));
    AddStatic(PrimitiveType::Box, red, Viewpoint + Vector3(1.2f, 0, 4));
    Image frame = RenderFrame();
    ASSERT_EQ(renderer.DrawCalls(), 1);
    ASSERT_TRUE(Reddish(frame.GetPixel(Width / 4, Height / 2)));

    GetParam().apply(changed);
    frame = RenderFrame();
    const Color now = frame.GetPixel(Width / 4, Height / 2);
    EXPECT_TRUE(Shows(GetParam().after, now)) << now;
    EXPECT_TRUE(Reddish(frame.GetPixel(Width * 3 / 4, Height / 2)));
}

INSTANTIATE_TEST_SUITE_P(
    StaticBatching, ChangedWhileMerged,
    ::testing::Values(
        Change{"Disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, Change::Clear},
        Change{"Deactivated", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, Change::Clear},
        Change{"MovedAllTheSame", [](MeshRenderer& r) { r.transform().Translate({0, 0, 400}); }, Change::Clear},
        Change{"NewSharedMaterial",
               [](MeshRenderer& r) {
                   auto green = std::make_shared<Material>();
                   green->SetColor(Color::Green());
                   r.SetSharedMaterial(green);
               },
               Change::Green},
        Change{"OwnCopyRecoloured", [](MeshRenderer& r) { r.GetMaterial().SetColor(Color::Green()); }, Change::Green},
        Change{"PropertyBlock",
               [](MeshRenderer& r) {
                   MaterialPropertyBlock block;
                   block.SetColor("_Color", Color::Green());
                   r.SetPropertyBlock(block);
               },
               Change::Green},
        Change{"MeshEdited",
               [](MeshRenderer& r) {
                   // Flattened out of the pixel looked at.
                   Mesh& mesh = *r.DrawnMesh();
                   std::vector<Vector3> vertices = mesh.Vertices();
                   for (Vector3& v : vertices)
                       v.y = v.y * 0.1f - 0.45f;
                   std::vector<Vector3> normals = mesh.Normals();
                   std::vector<Vector2> uv = mesh.Uv();
                   mesh.SetVertices(std::move(vertices));
                   mesh.SetNormals(std::move(normals));
                   mesh.SetUv(std::move(uv));
               },
               Change::Clear},
        Change{"DisabledAndEnabledInPlace",
               [](MeshRenderer& r) {
                   r.SetEnabled(false);
                   r.SetEnabled(true);
               },
               Change::Red}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A material's colour set after merging shows on every renderer merged with it.
TEST_F(StaticBatching, MaterialChangesShowOnMergedRenderers)
{
    AddCamera();
    const auto material = Colored(Color::Red());
    AddStatic(PrimitiveType::Box, material, {0, 0, 5});
    ASSERT_GT(Count(RenderFrame(), Reddish), 0);
    material->SetColor(Color::Green());
    const Image frame = RenderFrame();
    EXPECT_EQ(Count(frame, Reddish), 0);
    EXPECT_GT(Count(frame, Greenish), 0);
}

// Cells are drawn only where the frustum, far plane included, reaches them.
TEST_F(StaticBatching, CellsOutOfViewOrPastTheFarPlaneAreNotDrawn)
{
    Camera& camera = AddCamera();
    const auto red = Colored(Color::Red());
    AddStatic(PrimitiveType::Box, red, {0, 0, 5});
    AddStatic(PrimitiveType::Box, red, {0, 0, 50}, Vector3::Zero(), {10, 10, 10});  // the same cell
    AddStatic(PrimitiveType::Box, red, {0, 0, 350}, Vector3::Zero(), {40, 40, 40}); // three cells further
    AddStatic(PrimitiveType::Box, red, {0, 0, -50});                                // behind the camera
    const struct {
        float farClip;
        int drawCalls;
    } cases[] = {{1000, 2}, {100, 1}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.farClip);
        camera.SetFarClipPlane(c.farClip);
        RenderFrame();
        EXPECT_EQ(renderer.DrawCalls(), c.drawCalls);
    }
}

// Static copies of one mesh in cells of their own are not merged per cell: one instanced call draws them all.
TEST_F(StaticBatching, StaticCopiesOfOneMeshAreDrawnInOneCallAcrossCells)
{
    AddCamera({0, 20, -150}, {10, 0, 0});
    const auto red = Colored(Color::Red());
    for (int i = 0; i < 4; ++i) {
        MeshRenderer& box = AddShape(PrimitiveType::Box, Color::White(), {-150.0f + 100.0f * i, 0, 0}, Vector3::Zero(),
                                     Vector3::One() * 10);
        box.SetSharedMaterial(red);
        box.gameObject().SetStatic(true);
    }
    EXPECT_GT(Count(RenderFrame(), Reddish), 0);
    EXPECT_EQ(renderer.DrawCalls(), 1);
}

// Copies of one mesh and material take one draw call whatever colour their overrides give each.
TEST_F(StaticBatching, CopiesOfOneMeshAndMaterialShareADrawCall)
{
    AddCamera({0, 0, -10});
    const auto shared = Colored(Color::Red());
    MaterialPropertyBlock green;
    green.SetColor("_Color", Color::Green());
    for (int i = 0; i < 40; ++i) {
        const Vector3 at{-5.0f + static_cast<float>(i % 8) * 1.4f, -3.0f + static_cast<float>(i / 8) * 1.4f, 8};
        MeshRenderer& box = AddShape(PrimitiveType::Box, Color::White(), at);
        box.SetSharedMaterial(shared);
        if (i % 2)
            box.SetPropertyBlock(green);
    }
    AddShape(PrimitiveType::Sphere, Color::Red(), {0, 0, 20}).SetSharedMaterial(shared);
    const Image frame = RenderFrame();
    EXPECT_EQ(renderer.DrawCalls(), 2);
    EXPECT_GT(Count(frame, Reddish), 200);
    EXPECT_GT(Count(frame, Greenish), 200);
}

} // namespace
} // namespace engine::testing
