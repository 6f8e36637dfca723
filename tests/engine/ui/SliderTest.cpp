/*
 * Checks that a slider limits its value to its range and shows it by moving the right anchor of
 * its fill. Everything happens inside the setter call; no frame is stepped.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {

class SliderTest : public UiTest {
protected:
    SliderTest()
    {
        RectTransform& bar = AddRect("Bar", nullptr, Vector2::Zero(), Vector2::Zero(), {0, 0}, {200, 20}, {0, 0});
        // With no size delta the anchors alone set the fill's extent: at 0.25 it covers 50 of the
        // bar's 200 units.
        fill = &AddRect("Fill", &bar.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
        slider = bar.gameObject().AddComponent<Slider>();
        slider->SetFillRect(fill);
    }

    RectTransform* fill = nullptr;
    Slider* slider = nullptr;
};

// The fill's right edge follows the value; values outside the range stop at its ends.
TEST_F(SliderTest, TheFillFollowsTheValueWithinTheRange)
{
    const struct {
        float value;
        float shown;
    } cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.3f, 0.0f}};
    // The same slider serves all cases, so the left and top anchors must also hold still from one
    // value to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(slider->Value(), c.shown);
        EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.shown);
        EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.0f);
        EXPECT_FLOAT_EQ(fill->AnchorMax().y, 1.0f);
    }
}

} // namespace
