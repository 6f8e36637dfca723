/*
 * Renders canvases over a camera's picture and checks the pixels that reach the window. Each test
 * adds boxes sized as shares of the window, steps the runtime once and reads single pixels from
 * points well inside or outside the boxes. Fills, group alpha, sprite orientation, text and
 * textures drawn by another camera are checked this way; one test looks at the mesh alone and
 * needs no frame.
 */
#include "tests/engine/render/RenderTestScene.h"

#include "engine/core/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <epoxy/gl.h>

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {
class UiDraw : public engine::testing::RenderTest {
protected:
    UiDraw()
    {
        AddCamera();
        GameObject* object = GameObject::Create("Canvas");
        canvas = object->AddComponent<Canvas>();
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    }

    // With no size delta the box covers exactly the share of the window between its anchors,
    // whatever the window's size.
    RectTransform& AddBox(const Vector2& anchorMin, const Vector2& anchorMax)
    {
        GameObject* object = GameObject::Create("Box");
        object->transform().SetParent(&canvas->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetSizeDelta(Vector2::Zero());
        return *rect;
    }

    // The window's pixel after the frame (origin bottom-left).
    static Color WindowPixel(int x, int y)
    {
        unsigned char p[4] = {};
        // glReadPixels reads from the bound read framebuffer, and drawing may have left another
        // one bound; 0 is the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        // Alpha is set to 1 so that comparisons with opaque colours do not depend on what the
        // window stores there.
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }

    Canvas* canvas = nullptr;
};

TEST_F(UiDraw, ImagesDrawOverTheSceneWithGroupAlphaAndFill)
{
    // Image is qualified because both engine and engine::ui have one and both namespaces are open
    // here.
    AddBox({0, 0}, {0.5f, 0.5f}).gameObject().AddComponent<ui::Image>()->SetColor(Color::Red());
    // Right half: green at half alpha through a group, filled only over its left half.
    RectTransform& right = AddBox({0.5f, 0}, {1, 1});
    right.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ui::Image* filled = right.gameObject().AddComponent<ui::Image>();
    filled->SetColor(Color::Green());
    filled->SetType(ImageType::Filled);
    filled->SetFillMethod(FillMethod::Horizontal);
    filled->SetFillAmount(0.5f);
    runtime.Step(1.0f / 60.0f);

    EXPECT_TRUE(Reddish(WindowPixel(20, 20)));
    EXPECT_TRUE(Near(WindowPixel(20, 100), ClearColor));
    const Color blended = WindowPixel(90, 60);
    // Half of full green plus half of the background; blue has only the background's half. The
    // point lies in the filled part, while x = 150 lies in the part left unfilled.
    EXPECT_NEAR(blended.g, 0.5f + ClearColor.g * 0.5f, 0.03f);
    EXPECT_NEAR(blended.b, ClearColor.b * 0.5f, 0.03f);
    EXPECT_TRUE(Near(WindowPixel(150, 60), ClearColor));
}

// A sprite shows the way its file does: the file's top row at the top of the image.
TEST_F(UiDraw, SpritesShowTheRightWayUp)
{
    Paths::SetDataDirectory(CITY_TEST_FIXTURES);
    AddBox({0, 0}, {1, 1}).gameObject().AddComponent<ui::Image>()->SetSprite("Textures/Quadrants");
    runtime.Step(1.0f / 60.0f);
    // The directory is shared state that would outlast this test. It is put back only after the
    // frame, so the fixture is found whether the sprite loads when set or when first drawn.
    Paths::SetDataDirectory({});
    EXPECT_TRUE(Reddish(WindowPixel(20, Height - 20)));
    EXPECT_TRUE(Greenish(WindowPixel(Width - 20, Height - 20)));
    EXPECT_TRUE(Near(WindowPixel(20, 20), Color::Blue()));
    EXPECT_TRUE(Near(WindowPixel(Width - 20, 20), Color::White()));
}

// A raw image shows what another camera drew into its texture this frame, and the texture reads back the same.
TEST_F(UiDraw, ARawImageShowsACamerasPictureOfThisFrame)
{
    Camera& offscreen = AddCamera({0, 0, -50});
    offscreen.SetBackgroundColor(Color::Red());
    // Nothing passes an empty culling mask, so the picture is just the red background.
    offscreen.SetCullingMask(0);
    auto picture = std::make_shared<RenderTexture>(32, 32);
    offscreen.SetTargetTexture(picture);
    RawImage* raw = AddBox({0, 0}, {0.5f, 1}).gameObject().AddComponent<RawImage>();
    raw->SetTexture(picture);
    // A single step: the offscreen camera has to finish its picture before the canvas that shows
    // it is drawn.
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(Reddish(WindowPixel(20, 60)));
    EXPECT_TRUE(Near(WindowPixel(140, 60), ClearColor)) << "beside the image the screen camera's picture";
    const engine::Image read = renderer.ReadTexture(picture);
    ASSERT_EQ(read.Width(), 32);
    EXPECT_TRUE(Reddish(read.GetPixel(16, 16)));
}

TEST_F(UiDraw, ARawImagesMeshSpansItsRectangleWithTheUvRectangle)
{
    RawImage& raw = *AddBox({0, 0}, {1, 1}).gameObject().AddComponent<RawImage>();
    raw.SetUvRect(Rect(0.25f, 0.5f, 0.5f, 0.25f));
    std::vector<UiVertex> mesh;
    raw.BuildMesh(Rect(0, 0, 100, 50), Color::White(), mesh);
    // Two triangles of three vertices. Vertex 0 is the bottom-left corner and vertex 2 the
    // opposite one, whose uv is the rectangle's origin plus its size: 0.25 + 0.5 and 0.5 + 0.25.
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_EQ(mesh[0].position, Vector2(0, 0));
    EXPECT_EQ(mesh[0].uv, Vector2(0.25f, 0.5f));
    EXPECT_EQ(mesh[2].position, Vector2(100, 50));
    EXPECT_EQ(mesh[2].uv, Vector2(0.75f, 0.75f));
}

TEST_F(UiDraw, TextLeavesGlyphPixels)
{
    Text* text = AddBox({0, 0}, {1, 1}).gameObject().AddComponent<Text>();
    text->SetText("HELLO");
    text->SetFontSize(40);
    text->SetColor(Color::White());
    text->SetAlignment(TextAnchor::MiddleCenter);
    runtime.Step(1.0f / 60.0f);
    // Counts nearly white pixels in a 120 x 40 band where the centred text lies. The low threshold
    // asks only that glyphs were drawn, not for an exact shape.
    int bright = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 20; x < 140; ++x)
            bright += WindowPixel(x, y).r > 0.8f ? 1 : 0;
    EXPECT_GT(bright, 50);
}
} // namespace
