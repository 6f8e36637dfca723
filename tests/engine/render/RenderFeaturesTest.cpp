#include "RenderTestScene.h"

#include "engine/core/Data.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace engine::testing {
namespace {

Color At(const Image& frame, const Vector2& p) { return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

// An object in front of the camera is drawn where it projects; one behind the camera never is, even when a
// wrong projection would fold it into the view.
TEST_F(RenderTest, OnlyWhatIsInFrontOfTheCameraIsDrawn)
{
    Camera& camera = AddCamera();
    AddShape(PrimitiveType::Box, Color::Red(), {-1.5f, 0, 6});
    AddShape(PrimitiveType::Box, Color::Green(), {1.5f, 0, -6});
    const Image frame = RenderFrame();
    const Vector3 red = camera.WorldToScreenPoint({-1.5f, 0, 6});
    EXPECT_TRUE(Reddish(frame.GetPixel(static_cast<int>(red.x), static_cast<int>(red.y))));
    EXPECT_EQ(Count(frame, Greenish), 0);
    EXPECT_TRUE(Near(At(frame, {Width * 0.8f, Height / 2.0f}), ClearColor));
}

TEST_F(RenderTest, FogTurnsTheFarColourTowardsTheFogColour)
{
    AddCamera();
    const Color fog{0.9f, 0.9f, 0.9f, 1.0f};
    // A near box on the left, a far wall on the right, both red.
    AddShape(PrimitiveType::Box, Color::Red(), {-1.2f, 0, 4});
    AddShape(PrimitiveType::Box, Color::Red(), {30, 0, 60}, Vector3::Zero(), {40, 40, 1});
    const Vector2 nearPoint{Width * 0.25f, Height / 2.0f}, farPoint{Width * 0.9f, Height / 2.0f};

    const Image clear = RenderFrame();
    ASSERT_TRUE(Reddish(At(clear, nearPoint)));
    ASSERT_TRUE(Reddish(At(clear, farPoint)));

    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(fog);
    RenderSettings::SetFogStartDistance(10.0f);
    RenderSettings::SetFogEndDistance(61.0f); // just past the wall, so it is drawn
    const Image fogged = RenderFrame();
    EXPECT_TRUE(Near(At(fogged, nearPoint), At(clear, nearPoint))) << At(fogged, nearPoint);
    EXPECT_TRUE(Near(At(fogged, farPoint), fog, 0.03f)) << At(fogged, farPoint);
    EXPECT_TRUE(Near(At(fogged, Vector2{2, 2}), ClearColor)); // the background is not fogged

    // Past the end of the fog a lit surface is all fog: it is not drawn at all.
    RenderSettings::SetFogEndDistance(50.0f);
    EXPECT_TRUE(Near(At(RenderFrame(), farPoint), ClearColor)) << At(RenderFrame(), farPoint);

    RenderSettings::SetFog(false);
    EXPECT_TRUE(Near(At(RenderFrame(), farPoint), At(clear, farPoint)));
}

TEST_F(RenderTest, AnEmptySceneFileLeavesFogAsCodeSetItAndSettingsReadFromData)
{
    RenderSettings::SetFog(true);
    EXPECT_TRUE(RenderSettings::Fog());
    std::string error;
    const auto document = DataDocument::Parse(
        R"({"fog": true, "fogColor": [0.1, 0.2, 0.3, 1], "fogStartDistance": 5, "fogEndDistance": 25})", &error);
    ASSERT_TRUE(document) << error;
    RenderSettings::ApplySceneSettings(document->Root());
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::FogColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(15.0f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(99.0f), 1.0f);
    RenderSettings::ApplySceneSettings(DataNode());
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(1000.0f), 0.0f);
}

// A property block recolours one renderer; the material they share keeps its colour for the other.
TEST_F(RenderTest, PropertyBlocksOverrideASharedMaterialForOneRenderer)
{
    AddCamera();
    auto shared = std::make_shared<Material>();
    shared->SetColor(Color::Red());
    MeshRenderer& left = AddShape(PrimitiveType::Box, Color::White(), {-1.2f, 0, 4});
    MeshRenderer& right = AddShape(PrimitiveType::Box, Color::White(), {1.2f, 0, 4});
    left.SetSharedMaterial(shared);
    right.SetSharedMaterial(shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Green());
    right.SetPropertyBlock(block);

    const Vector2 leftPoint{Width * 0.25f, Height / 2.0f}, rightPoint{Width * 0.75f, Height / 2.0f};
    Image frame = RenderFrame();
    EXPECT_TRUE(Reddish(At(frame, leftPoint))) << At(frame, leftPoint);
    EXPECT_TRUE(Greenish(At(frame, rightPoint))) << At(frame, rightPoint);
    EXPECT_EQ(shared->GetColor(), Color::Red());

    right.SetPropertyBlock(MaterialPropertyBlock());
    frame = RenderFrame();
    EXPECT_TRUE(Reddish(At(frame, rightPoint)));
}

// A camera drawing into a texture, shown by an unlit quad in front of the screen camera in the same frame.
TEST_F(RenderTest, ARenderTextureShowsWhatItsCameraDrew)
{
    Camera& screenCamera = AddCamera();
    screenCamera.SetCullingMask(1 << 0);
    Camera& offscreen = AddCamera({0, 0, 100});
    offscreen.SetBackgroundColor({0.0f, 1.0f, 0.0f, 1.0f});
    offscreen.SetCullingMask(1 << 8);
    auto texture = std::make_shared<RenderTexture>(32, 32);
    offscreen.SetTargetTexture(texture);
    EXPECT_EQ(offscreen.PixelWidth(), 32);
    MeshRenderer& seen = AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 104}, Vector3::Zero(), {1, 10, 1});
    seen.gameObject().SetLayer(8);

    MeshRenderer& quad = AddShape(PrimitiveType::Quad, Color::White(), {0, 0, 3}, Vector3::Zero(), {3, 3, 1});
    quad.GetMaterial().SetMainTexture(texture);
    quad.GetMaterial().SetLit(false);

    const Image frame = RenderFrame();
    const Vector2 Centre{Width / 2.0f, Height / 2.0f};
    // The quad's middle shows the red box, its sides the offscreen camera's green background, unlit.
    EXPECT_TRUE(Reddish(At(frame, Centre))) << At(frame, Centre);
    const Color side = At(frame, {Width / 2.0f + 20.0f, Height / 2.0f});
    EXPECT_TRUE(Near(side, Color::Green(), 0.05f)) << side;
    EXPECT_TRUE(Near(At(frame, {2, 2}), ClearColor));
}

} // namespace
} // namespace engine::testing
