#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {
class VerticalLayoutGroupTest : public UiTest {};

// Lines of a feed placed all at the top of their panel are stacked, in child order, 4 apart; a hidden one takes
// no room, and each keeps its horizontal place.
TEST_F(VerticalLayoutGroupTest, ActiveChildrenStackFromTheTopInChildOrder)
{
    RectTransform& panel = AddRect("Panel", nullptr, {1, 1}, {1, 1}, {1, 1}, {400, 200}, {-20, -20});
    panel.gameObject().AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
    std::vector<RectTransform*> lines;
    for (const float height : {28.0f, 40.0f, 28.0f, 28.0f})
        lines.push_back(&AddRect("Line", &panel.gameObject(), {1, 1}, {1, 1}, {1, 1}, {300, height}, {-5, 0}));
    lines[2]->gameObject().SetActive(false);
    runtime.Step(0.02f);
    const std::vector<float> tops = {0, -32, 0, -76};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->AnchoredPosition().y, tops[i]) << i;
        EXPECT_EQ(lines[i]->AnchoredPosition().x, -5.0f) << i;
    }
}

} // namespace
