/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle on the screen,
 * and how screen points map back. Elements are laid out under the fixture's 800 x 600 canvas and
 * read again straight after each change, without stepping a frame, so layout must follow its
 * inputs at once. Expected rectangles are in pixels from the bottom-left corner, while an
 * element's own rectangle is in canvas units; the two differ once the canvas has a scale.
 */
#include "tests/engine/ui/UiTestScene.h"

#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {
class RectTransformLayout : public UiTest {};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect screen; // expected on the 800 x 600 canvas
};

TEST_F(RectTransformLayout, AnchorsPivotAndSizePlaceTheScreenRectangle)
{
    // The anchors take a share of the parent, the size delta is added to it, and the anchored
    // position moves the pivot from the anchor. Top-right: (800, 600) + (-10, -20) puts the pivot
    // at (790, 580), and taking off 100 x 50 gives (690, 530). With a margin: 800 - 20 = 780 wide,
    // centred, so it starts at 10.
    const std::vector<LayoutCase> cases = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
        {"bottom-left corner, pivot at its own corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {690, 530, 100, 50}},
        {"stretched full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
        {"stretched with a margin of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 780, 580}},
        {"stretched across the bottom, 40 high", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 5}, {0, 5, 800, 40}},
        {"anchors at a quarter each way", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {200, 150, 400, 300}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform& rect = AddRect(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        EXPECT_EQ(rect.ScreenRect(), c.screen) << c.name;
        EXPECT_EQ(rect.GetRect().Size(), c.screen.Size()) << c.name;
    }
}

TEST_F(RectTransformLayout, NestedElementsLayOutAgainstTheirParent)
{
    RectTransform& panel = AddRect("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 100});
    RectTransform& child = AddRect("Child", &panel.gameObject(), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10});
    RectTransform& fill = AddRect("Fill", &panel.gameObject(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Panel's top-right corner is (500, 300); 10 inwards and 50 back gives (440, 240). Fill takes
    // half of the 400 width and the full height.
    EXPECT_EQ(child.ScreenRect(), Rect(440, 240, 50, 50));
    EXPECT_EQ(fill.ScreenRect(), Rect(100, 100, 200, 200));

    // Growing the parent moves the pinned child and stretches the filling one.
    panel.SetSizeDelta({600, 300});
    EXPECT_EQ(child.ScreenRect(), Rect(640, 340, 50, 50));
    EXPECT_EQ(fill.ScreenRect(), Rect(100, 100, 300, 300));
}

TEST_F(RectTransformLayout, CanvasScalesWithTheScreenAgainstItsReferenceResolution)
{
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({400, 300});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas->Size(), Vector2(400, 300));
    RectTransform& rect = AddRect("Corner", nullptr, {1, 0}, {1, 0}, {1, 0}, {50, 25}, {-10, 10});
    // In units the pivot is at (400 - 10, 10) and the left edge at 390 - 50 = 340; doubled, that
    // is (680, 20). The element's own rectangle stays in units.
    EXPECT_EQ(rect.ScreenRect(), Rect(680, 20, 100, 50));
    EXPECT_EQ(rect.GetRect().Size(), Vector2(50, 25));

    // Width matched against height blends in log space: 800/200 = 4 wide, 600/600 = 1 high -> 2 halfway.
    canvas->SetReferenceResolution({200, 600});
    canvas->SetMatchWidthOrHeight(0.5f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    Screen::SetSize(1600, 1200);
    // Now 1600/200 = 8 and 1200/600 = 2, and halfway in log space is the square root of 16. The
    // factor follows the new screen size without a frame.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 4.0f);
}

TEST_F(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition)
{
    RectTransform& thumb = AddRect("Thumb", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {100, 100});
    // With anchors at the origin and a scale of 1, the position and the anchored position are the
    // same numbers, so each can be checked by setting the other.
    thumb.transform().SetPosition({300, 250, 0});
    EXPECT_EQ(thumb.AnchoredPosition(), Vector2(300, 250));
    EXPECT_EQ(thumb.ScreenRect(), Rect(280, 230, 40, 40));

    thumb.SetAnchoredPosition({50, 60});
    EXPECT_EQ(Vector2(thumb.transform().Position()), Vector2(50, 60));
}

TEST_F(RectTransformLayout, ScreenPointsMapIntoLocalUnitsOfRotatedAndScaledElements)
{
    canvas->SetScaleFactor(2.0f);
    RectTransform& wheel = AddRect("Wheel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20}, {0, 0});
    wheel.transform().SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter, the long side is vertical; at two pixels per unit it spans 200 pixels.
    const Rect screen = wheel.ScreenRect();
    EXPECT_NEAR(screen.x, 380.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 200.0f, 1e-3f);
    EXPECT_NEAR(screen.width, 40.0f, 1e-3f);
    EXPECT_NEAR(screen.height, 200.0f, 1e-3f);
    EXPECT_TRUE(wheel.ContainsScreenPoint({400, 390}));
    // Inside if the element were not turned, when it would span x 300 to 500.
    EXPECT_FALSE(wheel.ContainsScreenPoint({490, 300}));
    // 50 pixels above the pivot is 25 units at scale 2, and after the quarter turn the local x
    // axis points up.
    const Vector2 local = wheel.ScreenToLocalPoint({400, 350});
    EXPECT_NEAR(local.x, 25.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}
} // namespace
