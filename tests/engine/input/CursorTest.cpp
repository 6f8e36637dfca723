/*
 * Checks that an attached cursor hook is told the current lock state and visibility at once and
 * again after a real change, and that screen values have defaults and a lower size limit. Cursor
 * and screen state is static, so the fixture's restore step before and after a test keeps one test
 * from seeing another's settings.
 */
#include "InputTestSupport.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

class CursorTest : public InputFixture {
protected:
    void WatchCursor()
    {
        // The hook captures this and writes into the fixture, so it must not outlive it; the base
        // TearDown replaces it with an empty one.
        Cursor::SetApplyHook([this](CursorLockMode mode, bool visible) { applied.emplace_back(mode, visible); });
    }

    std::vector<std::pair<CursorLockMode, bool>> applied;
};

TEST_F(CursorTest, HookReceivesTheWishNowAndOnEveryChange)
{
    Cursor::SetLockState(CursorLockMode::Confined);  // before the window exists
    WatchCursor();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], std::make_pair(CursorLockMode::Confined, true));

    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    Cursor::SetVisible(false);  // no change, nothing to apply
    Cursor::SetLockState(CursorLockMode::Locked);
    // One entry from attaching, one for Locked and one for hiding; the two repeated calls add
    // none.
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_EQ(applied[1], std::make_pair(CursorLockMode::Locked, true));
    EXPECT_EQ(applied[2], std::make_pair(CursorLockMode::Locked, false));
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::Visible());
}

TEST_F(CursorTest, DetachedHookIsNoLongerCalled)
{
    WatchCursor();
    Cursor::SetApplyHook({});
    Cursor::SetVisible(false);
    // The single entry dates from attaching. The wish itself still changes without a hook.
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_FALSE(Cursor::Visible());
}

class ScreenTest : public InputFixture {};

TEST_F(ScreenTest, DefaultsAndSizesBelowOnePixel)
{
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::Dpi(), 0.0f);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Landscape);
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::SetDpi(96.0f);
    EXPECT_EQ(Screen::Dpi(), 96.0f);
}

} // namespace
} // namespace engine
