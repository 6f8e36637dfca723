/*
 * Checks that the hider shows and hides a panel through the canvas group it was given, leaving the
 * object active. Without a group it must change nothing and log nothing, even if one sits on the
 * same object.
 */
#include "src/ui/widgets/UIHiderComponent.h"

#include "support/EngineTest.h"

using namespace engine;
using Game::UI::UIHiderComponent;

namespace {

using UIHiderComponentTest = EngineTest;

TEST_F(UIHiderComponentTest, SetVisibleSwitchesTheGroupsOpacityAndInteraction)
{
    GameObject* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    auto* hider = panel->AddComponent<UIHiderComponent>();
    hider->m_CanvasGroup = group;
    struct Case {
        bool visible;
        float alpha;
    };
    // Hides, shows and hides again, so both directions are tested from the opposite state.
    for (const Case c : {Case{false, 0.0f}, Case{true, 1.0f}, Case{false, 0.0f}}) {
        hider->SetVisible(c.visible);
        EXPECT_EQ(group->Alpha(), c.alpha) << c.visible;
        EXPECT_EQ(group->Interactable(), c.visible) << c.visible;
        // Asked from the panel's side, which shows that the group's setting takes effect there.
        EXPECT_EQ(ui::CanvasGroup::AllowsInteraction(*panel), c.visible) << c.visible;
        // Hidden, not deactivated: the panel keeps its place and its layout.
        EXPECT_TRUE(panel->ActiveInHierarchy());
    }
}

TEST_F(UIHiderComponentTest, WithoutAGroupSetVisibleDoesNothing)
{
    // A group on the panel that the hider was not given is not its to switch.
    GameObject* panel = GameObject::Create("Panel");
    // Deliberately not assigned to m_CanvasGroup, so a hider that searched its own object would
    // fail here.
    auto* unnamed = panel->AddComponent<ui::CanvasGroup>();
    auto* hider = panel->AddComponent<UIHiderComponent>();
    LogCapture log;
    for (const bool visible : {false, true}) {
        hider->SetVisible(visible);
        EXPECT_EQ(unnamed->Alpha(), 1.0f) << visible;
        EXPECT_TRUE(unnamed->Interactable()) << visible;
        EXPECT_TRUE(panel->ActiveInHierarchy()) << visible;
    }
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
