/*
 * Checks which UI graphics a screen point reaches and in what order, along with the canvas group
 * and text alignment rules. Each test builds images under the fixture's 800 x 600 canvas, at one
 * pixel per unit, and queries the static raycaster directly, with no event system and no frame
 * stepped. Overlapping images share a point, so the order of the returned names shows the drawing
 * order reversed. The last test queries twice within one frame, so that a list kept from the first
 * query has to notice the change made in between.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {
class UiRaycast : public UiTest {
protected:
    // Keeps the order of the hits, so comparing the names also checks which graphic lies on top.
    // Each hit must still have a live game object.
    static std::vector<std::string> Names(const std::vector<RaycastResult>& hits)
    {
        std::vector<std::string> names;
        for (const RaycastResult& hit : hits)
            names.push_back(hit.gameObject->Name());
        return names;
    }
};

TEST_F(UiRaycast, TopmostIsTheLastDrawnAndAllListsTopFirst)
{
    // Back covers x 200 to 600. Child's centre counts from Back's bottom-left corner, (200, 100),
    // so it lands at (400, 300) and spans x 350 to 450. Front spans 400 to 500, so x = 420 is
    // inside all three and x = 300 only inside Back.
    Image& back = AddImage("Back", {400, 300}, {400, 400});
    AddImage("Child", {200, 200}, {100, 100}, &back.gameObject());
    AddImage("Front", {450, 300}, {100, 100});

    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({420, 300})), (std::vector<std::string>{"Front", "Child", "Back"}));
    EXPECT_EQ(GraphicRaycaster::Raycast({420, 300})->Name(), "Front");
    EXPECT_EQ(GraphicRaycaster::Raycast({300, 300})->Name(), "Back");
    EXPECT_EQ(GraphicRaycaster::Raycast({10, 10}), nullptr);
}

TEST_F(UiRaycast, HigherSortingOrderCanvasIsOnTop)
{
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    // Top is made before Bottom, so creation order alone would put it underneath; the canvas's
    // sorting order has to outrank it.
    AddImage("Top", {400, 300}, {50, 50}, overlay);
    AddImage("Bottom", {400, 300}, {50, 50});
    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({400, 300})), (std::vector<std::string>{"Top", "Bottom"}));
}

TEST_F(UiRaycast, SkipsWhatCannotBeHit)
{
    // Back is the control: it lies under everything else at the same point and has to remain the
    // only hit.
    AddImage("Back", {400, 300}, {200, 200});
    Image& notTarget = AddImage("NotTarget", {400, 300}, {50, 50});
    notTarget.SetRaycastTarget(false);
    Image& disabled = AddImage("Disabled", {400, 300}, {50, 50});
    disabled.SetEnabled(false);
    Image& hidden = AddImage("Hidden", {400, 300}, {50, 50});
    hidden.gameObject().SetActive(false);
    Image& group = AddImage("Group", {400, 300}, {50, 50});
    // (25, 25) is the middle of the 50 x 50 Group, so this child also lies over (400, 300). It has
    // no group of its own and is skipped only through its parent's.
    AddImage("UnderGroup", {25, 25}, {20, 20}, &group.gameObject());
    group.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({400, 300})), (std::vector<std::string>{"Back"}));

    // A disabled group stops nothing.
    group.GetComponent<CanvasGroup>()->SetEnabled(false);
    // Group and its child come back together, child first; the other three stay out, each for its
    // own reason.
    EXPECT_EQ(Names(GraphicRaycaster::RaycastAll({400, 300})), (std::vector<std::string>{"UnderGroup", "Group", "Back"}));
}

TEST_F(UiRaycast, CanvasGroupsCombineDownTheTree)
{
    Image& outer = AddImage("Outer", {400, 300}, {200, 200});
    Image& inner = AddImage("Inner", {400, 300}, {100, 100}, &outer.gameObject());
    auto* outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto* innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    // Alphas multiply down the tree: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(inner.gameObject()), 0.25f);
    // One group that is not interactable is enough to block everything below it, though the inner
    // group still allows interaction. Raycasts are a separate switch and stay allowed.
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner.gameObject()));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(inner.gameObject()));
    outerGroup->SetInteractable(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner.gameObject()));
}

TEST_F(UiRaycast, TextAlignsItsBlockInsideTheRectangle)
{
    // A 20 x 10 block leaves 80 x 40 to spare. The origin is the block's bottom-left corner with y
    // upwards, so the upper left gives (0, 40), the middle takes half of each, (40, 20), and the
    // lower right gives (80, 0).
    const Rect area(0, 0, 100, 50);
    Text& text = *AddRect("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}).gameObject().AddComponent<Text>();
    const struct {
        TextAnchor anchor;
        Vector2 origin;
    } cases[] = {{TextAnchor::UpperLeft, {0, 40}}, {TextAnchor::MiddleCenter, {40, 20}}, {TextAnchor::LowerRight, {80, 0}}};
    for (const auto& c : cases) {
        text.SetAlignment(c.anchor);
        EXPECT_EQ(text.AlignedOrigin(area, {20, 10}), c.origin) << static_cast<int>(c.anchor);
    }
}

// The list of graphics is kept for the frame; every change to what it holds or to its order shows at once,
// within the same frame.
TEST_F(UiRaycast, ChangesWithinAFrameShowInTheNextRaycast)
{
    const struct {
        const char* change;
        std::string topAfter;
        void (*apply)(Image& front, Image& back, GameObject& other);
    } cases[] = {
        {"front disabled", "Back", [](Image& front, Image&, GameObject&) { front.SetEnabled(false); }},
        {"front deactivated", "Back", [](Image& front, Image&, GameObject&) { front.gameObject().SetActive(false); }},
        {"back brought to the front", "Back",
         [](Image&, Image& back, GameObject&) { back.transform().SetAsLastSibling(); }},
        {"front moved to a disabled canvas", "Back",
         [](Image& front, Image&, GameObject& other) {
             other.GetComponent<Canvas>()->SetEnabled(false);
             // The local placement is kept, so Front would still cover the point; only the
             // disabled canvas takes it out.
             front.transform().SetParent(&other.transform(), false);
         }},
        {"back moved to a canvas on top", "Back",
         [](Image&, Image& back, GameObject& other) {
             other.GetComponent<Canvas>()->SetSortingOrder(1);
             back.transform().SetParent(&other.transform(), false);
         }},
        {"front's group stops blocking", "Back",
         [](Image& front, Image&, GameObject&) {
             front.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         }},
        {"a new image on top", "New",
         [](Image& front, Image&, GameObject&) {
             // The copy joins Front's parent as a later sibling and so draws over it. It is
             // renamed to tell it from the original.
             GameObject* made = GameObject::Instantiate(front.gameObject(), front.transform().Parent());
             made->SetName("New");
         }},
    };
    for (const auto& c : cases) {
        Image& back = AddImage("Back", {400, 300}, {100, 100});
        Image& front = AddImage("Front", {400, 300}, {100, 100});
        GameObject* other = GameObject::Create("Other");
        // At constant pixel size, an image moved under this canvas with its local placement kept
        // still covers (400, 300).
        other->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        // This raycast also fills the list kept for the frame. No frame is stepped before the
        // second one, so a stale list would still answer Front.
        ASSERT_EQ(GraphicRaycaster::Raycast({400, 300}), &front.gameObject()) << c.change;
        c.apply(front, back, *other);
        EXPECT_EQ(GraphicRaycaster::Raycast({400, 300})->Name(), c.topAfter) << c.change;
        // The images go before `other`, because some cases have moved one of them under it.
        for (GameObject* object : {&back.gameObject(), &front.gameObject(), other})
            GameObject::DestroyImmediate(object);
        // Removes what a case added itself, such as the copy named New, so the next case starts
        // with an empty canvas. The loop runs over a copy of the child list because destroying a
        // child changes the original.
        for (Transform* child : std::vector<Transform*>(canvas->transform().Children()))
            GameObject::DestroyImmediate(&child->gameObject());
    }
}
} // namespace
