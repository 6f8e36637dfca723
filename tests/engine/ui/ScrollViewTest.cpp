// The scroll view: a grid of tiles in a masked viewport, moved by a dragging finger and the mouse wheel within
// the content's reach; what the mask cuts away is out of the pointer's reach.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {

// A 300 x 200 viewport at the screen's bottom left holding 7 tiles of 100 x 100, three to a row, 10 apart: three
// rows, 320 high, so the content reaches 120 below the viewport.
class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest()
    {
        RectTransform& view = AddRect("View", nullptr, {0, 0}, {0, 0}, {0, 0}, {300, 200}, {0, 0});
        scroll = view.gameObject().AddComponent<ScrollRect>();
        viewport = &AddRect("Viewport", &view.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        viewport->gameObject().AddComponent<Image>();
        viewport->gameObject().AddComponent<RectMask>();
        content = &AddRect("Content", &viewport->gameObject(), {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 10});
        grid->SetConstraintCount(3);
        for (int i = 0; i < 7; ++i) {
            RectTransform& tile = AddRect("Tile", &content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {10, 10}, {0, 0});
            tile.gameObject().AddComponent<Image>();
            tiles.push_back(tile.gameObject().AddComponent<Button>());
        }
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        Frame();
    }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Button*> tiles;
};

TEST_F(ScrollViewTest, TheGridLaysOutRowsAndTheContentHoldsThemAll)
{
    const auto at = [&](int i) { return tiles[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()->AnchoredPosition(); };
    EXPECT_EQ(at(0), Vector2(0, 0));
    EXPECT_EQ(at(2), Vector2(220, 0));
    EXPECT_EQ(at(3), Vector2(0, -110));
    EXPECT_EQ(at(6), Vector2(0, -220));
    EXPECT_EQ(tiles[0]->GetComponent<RectTransform>()->SizeDelta(), Vector2(100, 100));
    EXPECT_FLOAT_EQ(content->GetRect().height, 320.0f);
    EXPECT_EQ(scroll->ScrollRange(), Vector2(0, 120));
}

TEST_F(ScrollViewTest, ScrollingStaysWithinTheContentsReach)
{
    scroll->ScrollBy({0, 50});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0, 50));
    scroll->ScrollBy({30, 500});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0, 120)) << "held to the bottom row, and not sideways";
    scroll->ScrollBy({0, -1000});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(ScrollViewTest, AFingerDragsTheContentAndTheWheelTurnsIt)
{
    AddEventSystem();
    Frame();
    Input::SimulateTouch(0, TouchPhase::Began, {150, 50});
    Frame();
    for (float y = 60; y <= 120; y += 10) {
        Input::SimulateTouch(0, TouchPhase::Moved, {150, y});
        Frame();
    }
    Input::SimulateTouch(0, TouchPhase::Ended, {150, 120});
    Frame();
    const float dragged = content->AnchoredPosition().y;
    EXPECT_GT(dragged, 30.0f);
    EXPECT_LE(dragged, 70.0f);

    Input::SimulateMousePosition({150, 100});
    Input::SimulateScroll({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, dragged - 40.0f) << "the wheel turned forward shows what lies above";
    Input::SimulateMousePosition({500, 500});
    Input::SimulateScroll({0, -1});
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, dragged - 40.0f) << "a wheel away from the viewport scrolls nothing";
}

// The third row lies below the viewport: it is not drawn there, and a tap there reaches what is under the view.
TEST_F(ScrollViewTest, WhatTheMaskCutsAwayIsOutOfReach)
{
    const Vector2 thirdRow(50, -30); // below the viewport, where the tile of the third row hangs
    ASSERT_TRUE(tiles[6]->GetComponent<RectTransform>()->ContainsScreenPoint(thirdRow));
    GameObject* hit = GraphicRaycaster::Raycast(thirdRow);
    EXPECT_NE(hit, &tiles[6]->gameObject());
    const Vector2 firstRow(50, 150);
    EXPECT_EQ(GraphicRaycaster::Raycast(firstRow), &tiles[0]->gameObject());
    EXPECT_EQ(viewport->gameObject().GetComponent<RectMask>()->ScreenClip(), Rect(0, 0, 300, 200));
}

} // namespace
