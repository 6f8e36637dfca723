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
    for (const Case c : {Case{false, 0.0f}, Case{true, 1.0f}, Case{false, 0.0f}}) {
        hider->SetVisible(c.visible);
        EXPECT_EQ(group->Alpha(), c.alpha) << c.visible;
        EXPECT_EQ(group->Interactable(), c.visible) << c.visible;
        EXPECT_EQ(ui::CanvasGroup::AllowsInteraction(*panel), c.visible) << c.visible;
        // Hidden, not deactivated: the panel keeps its place and its layout.
        EXPECT_TRUE(panel->ActiveInHierarchy());
    }
}

TEST_F(UIHiderComponentTest, WithoutAGroupSetVisibleDoesNothing)
{
    auto* hider = GameObject::Create("Panel")->AddComponent<UIHiderComponent>();
    hider->SetVisible(false);
    hider->SetVisible(true);
}

} // namespace
