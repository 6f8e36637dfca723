/*
 * Sets sizes and densities on the engine's shared Screen and checks the factors derived from them.
 * The fixture reads the Screen state as it is built and writes it back in its destructor, so a
 * case may leave its own values behind.
 */
#include "src/core/ScreenUtils.h"

#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using engine::Screen;
using Game::ScreenUtils;

namespace {
class ScreenUtilsTest : public ::testing::Test {
protected:
    ~ScreenUtilsTest() override
    {
        Screen::SetSize(width, height);
        Screen::SetDpi(dpi);
    }

private:
    int width = Screen::Width();
    int height = Screen::Height();
    float dpi = Screen::Dpi();
};
} // namespace

TEST_F(ScreenUtilsTest, ScaleRatioIsOneOnTheReferenceScreen)
{
    // The ratio is (width + height) / 3000: 1280 + 720 gives 2000 / 3000, and 2400 + 1080 gives
    // 3480 / 3000 = 1.16.
    const struct {
        int width, height;
        float ratio;
    } cases[] = {{ScreenUtils::EthalonWidth, ScreenUtils::EthalonHeight, 1.0f}, {1280, 720, 2000.0f / 3000.0f}, {2400, 1080, 1.16f}};
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(ScreenUtils::ScaleRatio(), c.ratio) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenUtilsTest, DpxRatioIsDensityOver160OrOneWhenUnknown)
{
    const struct {
        float dpi;
        float ratio;
    } cases[] = {{320.0f, 2.0f}, {160.0f, 1.0f}, {480.0f, 3.0f}, {240.0f, 1.5f}, {0.0f, 1.0f}};
    for (const auto& c : cases) {
        Screen::SetDpi(c.dpi);
        EXPECT_FLOAT_EQ(ScreenUtils::DpxRatio(), c.ratio) << c.dpi;
    }
}
