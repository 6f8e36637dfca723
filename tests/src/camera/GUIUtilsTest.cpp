/*
 * Tests the debug UI widgets by playing mouse and keyboard input into a window. Each frame calls
 * window.content, which draws one widget bound to a local variable, and the test then compares
 * that variable and the reported changes. Control positions are searched for in the drawn window
 * instead of being written down, so a test finds its control first and acts on it afterwards. The
 * popup tests use the same setup with a button at a fixed place.
 */
#include "src/camera/GUIUtils.h"
#include "src/camera/Popup.h"

#include "support/DebugUiWindow.h"
#include "support/EngineTest.h"

#include "engine/math/Rect.h"

#include <optional>
#include <string>
#include <vector>

using Game::Character::Utils::GUIUtils;
using Game::Character::Utils::Popup;
using engine::Vector2;
using engine::Vector3;

namespace {

// The widgets in a window at the top-left corner, played through the debug UI's input.
class GUIUtilsTest : public EngineTest {
protected:
    // The controls in the column where labelled widgets start, top to bottom.
    std::vector<Vector2> Controls()
    {
        return user.ControlsDown(window.ControlColumn(GUIUtils::labelMaxWidth), 20.0f, window.size.y);
    }
    // The controls on the row at `row`, left to right.
    std::vector<Vector2> Across(const Vector2& row)
    {
        // The search stops 4 short of the window's right edge.
        return user.ControlsAlong(row, {window.size.x - 4.0f, row.y});
    }

    DebugUiWindow window{{0.0f, 0.0f}, {600.0f, 400.0f}};
    // The driver gets its own way to run frames, so a click or a retype has taken effect by the
    // time it returns. Content set by a test captures locals by reference and may only run while
    // they exist.
    DebugUiDriver user{[this] { Frames(1); }};
};

TEST_F(GUIUtilsTest, SlidersClampWhatTheyGiveAndReportOnlyARealChange)
{
    struct Case {
        const char* what;
        float value;
        std::optional<std::string> typed; // none: left untouched
        float expected;
        bool changed;
    };
    const Case cases[] = {
        {"a value above the range, untouched", 150.0f, std::nullopt, 100.0f, true},
        {"a value below the range, untouched", 5.0f, std::nullopt, 20.0f, true},
        {"a value inside the range, untouched", 50.0f, std::nullopt, 50.0f, false},
        {"typed above the range", 50.0f, "250", 100.0f, true},
        {"typed below the range", 50.0f, "-5", 20.0f, true},
        {"typed inside the range", 50.0f, "75.5", 75.5f, true},
        {"typed as it was", 50.0f, "50", 50.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float value = c.value;
        int changes = 0;
        window.content = [&] { changes += GUIUtils::SliderEdit("FOV", 20.0f, 100.0f, value) ? 1 : 0; };
        // This frame alone settles the untouched cases: 150 is clamped to 100 and reported
        // although nobody used the slider.
        Frames(1);
        if (c.typed) {
            const std::vector<Vector2> controls = Controls();
            ASSERT_EQ(controls.size(), 1u);
            // From here on only changes caused by the typing count.
            changes = 0;
            // A control-click turns the slider into a text field, which Retype then fills.
            user.ControlClick(controls[0]);
            user.Retype(*c.typed);
        }
        EXPECT_EQ(value, c.expected);
        // Several frames have run by now, so a widget that went on reporting the same change would
        // give more than 1.
        EXPECT_EQ(changes, c.changed ? 1 : 0);
        user.Click({580.0f, 380.0f}); // away from the slider, so the next case starts afresh
    }
}

TEST_F(GUIUtilsTest, AWholeNumberSliderClampsLikeTheOther)
{
    int value = 12;
    bool changed = false;
    // Holds the answer of the latest frame only: the first frame clamps 12 to 10 and reports it,
    // the second finds 10 already in range.
    window.content = [&] { changed = GUIUtils::SliderEdit("Segments", 3, 10, value); };
    Frames(1);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(changed);
    Frames(1);
    EXPECT_FALSE(changed);
}

TEST_F(GUIUtilsTest, AToggleFlipsOnAClickAndReportsItOnce)
{
    bool value = false;
    int changes = 0;
    window.content = [&] { changes += GUIUtils::Toggle("Orthographic", value) ? 1 : 0; };
    Frames(1);
    const std::vector<Vector2> controls = Controls();
    ASSERT_EQ(controls.size(), 1u);
    changes = 0;
    user.Click(controls[0]);
    EXPECT_TRUE(value);
    EXPECT_EQ(changes, 1);
    user.Click(controls[0]);
    EXPECT_FALSE(value);
    EXPECT_EQ(changes, 2);
}

TEST_F(GUIUtilsTest, ATextFieldEditsTheText)
{
    std::string value = "Player";
    bool everChanged = false;
    // The widget call stands to the left of the || on purpose. The other way round, the first
    // change would short-circuit it and the field would no longer be drawn.
    window.content = [&] { everChanged = GUIUtils::String("IgnoreCollisionTag", value) || everChanged; };
    Frames(1);
    const std::vector<Vector2> controls = Controls();
    ASSERT_EQ(controls.size(), 1u);
    user.Click(controls[0]);
    // Giving the field the focus is not a change yet.
    EXPECT_FALSE(everChanged);
    user.Retype("Hero");
    EXPECT_EQ(value, "Hero");
    EXPECT_TRUE(everChanged);
}

TEST_F(GUIUtilsTest, VectorFieldsReadBackOnlyNumbers)
{
    // One text typed into one field, and the whole vector expected afterwards. Where the text is
    // not a number as a whole, the expected value is the start value.
    struct Case {
        const char* what;
        std::size_t field;
        const char* typed;
        Vector3 expected;
    };
    const Vector3 start{1.0f, 2.0f, 3.0f};
    const Case cases[] = {
        {"a number in x", 0, "7", {7.0f, 2.0f, 3.0f}},
        {"a number in z", 2, "-2.5", {1.0f, 2.0f, -2.5f}},
        {"blanks and a sign around a number", 1, " +4 ", {1.0f, 4.0f, 3.0f}},
        {"an exponent", 0, "1e2", {100.0f, 2.0f, 3.0f}},
        {"text in y: y and z stay", 1, "abc", start},
        {"a number with text after it in x", 0, "5m", start},
        {"an empty field", 2, "", start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 value = start;
        bool everChanged = false;
        window.content = [&] { everChanged = GUIUtils::Vector3("TargetOffset", value) || everChanged; };
        Frames(1);
        const std::vector<Vector2> rows = Controls();
        // The three fields share one row, so searching down the column meets only the first;
        // Across then finds all three.
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<Vector2> fields = Across(rows[0]);
        ASSERT_EQ(fields.size(), 3u);
        user.Click(fields[c.field]);
        user.Retype(c.typed);
        EXPECT_EQ(value, c.expected);
        // Rejected text must not be reported as a change either.
        EXPECT_EQ(everChanged, c.expected != start);
        user.Click({580.0f, 380.0f});
    }
}

TEST_F(GUIUtilsTest, ATwoComponentVectorHasTwoFieldsAndKeepsItsValueOnText)
{
    Vector2 value{0.5f, 1.0f};
    window.content = [&] { GUIUtils::Vector2("ConeRadius", value); };
    Frames(1);
    const std::vector<Vector2> rows = Controls();
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<Vector2> fields = Across(rows[0]);
    ASSERT_EQ(fields.size(), 2u);
    user.Click(fields[0]);
    user.Retype("x");
    // Text in x leaves both components alone, and the number typed next changes y only.
    EXPECT_EQ(value, Vector2(0.5f, 1.0f));
    user.Click(fields[1]);
    user.Retype("0.25");
    EXPECT_EQ(value, Vector2(0.5f, 0.25f));
}

TEST_F(GUIUtilsTest, SelectionsAndSeparatorsOfferNothingToChange)
{
    const std::vector<std::string> labels{"Simple", "Spherical", "Volumetric"};
    std::int32_t index = 1;
    // These start with values the widgets should not give back, so the checks below fail if the
    // calls leave them unwritten.
    bool changed = true;
    std::optional<int> chosen = 5;
    window.content = [&] {
        GUIUtils::Separator("Default", 23.0f);
        changed = GUIUtils::Selection("CollisionAlgorithm", labels, index);
        bool enumChanged = false;
        chosen = GUIUtils::EnumSelection("Kind", 2, enumChanged);
    };
    Frames(1);
    // No control is found, so the selection only displays its value and cannot be clicked.
    EXPECT_TRUE(Controls().empty());
    EXPECT_FALSE(changed);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(chosen.has_value());
}

// A drop-down list at (20, 40) in the window's content, 120 by 20, over three entries.
class PopupListTest : public GUIUtilsTest {
protected:
    PopupListTest()
    {
        window.content = [this] {
            const bool result = Popup::List(Button, showList, entry, "Pick", entries, {}, [this] { ++calls; });
            results += result ? 1 : 0;
        };
        // Draws the closed list once, so the button is there before a test moves the mouse.
        Frames(1);
    }
    Vector2 ButtonCentre() const { return {Button.x + 60.0f, Button.y + 10.0f}; }
    // Rows are counted from the top of the button, not from below it, so the first row of the open
    // list lies over the button.
    Vector2 Row(int row) const { return {Button.x + 60.0f, Button.y + Popup::EntryHeight * (row + 0.5f)}; }

    const engine::Rect Button{20.0f, 40.0f, 120.0f, 20.0f};
    const std::vector<std::string> entries{"Simple", "Spherical", "Volumetric"};
    bool showList = false;
    std::int32_t entry = 0;
    int calls = 0;
    int results = 0;
};

TEST_F(PopupListTest, APressOpensTheListAndTheReleaseCallsBackAndClosesIt)
{
    user.MoveTo(ButtonCentre());
    user.Press();
    EXPECT_TRUE(showList);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(entry, 0); // the press on the button does not pick the entry under it
    // The release after a press on the button ends the interaction: the callback runs, List
    // returns true once and the list closes.
    user.Release();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(showList);
    // Idle frames must not repeat the callback.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupListTest, APressOnARowOfTheOpenListSelectsItAndKeepsItOpen)
{
    // Opens the list directly, so that no press on the button comes before the press on the row.
    showList = true;
    Frames(1);
    user.MoveTo(Row(2));
    user.Press();
    EXPECT_EQ(entry, 2);
    EXPECT_TRUE(showList);
    // Unlike the release after a press on the button, this one neither calls back nor closes the
    // list.
    user.Release();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(showList);
}

TEST_F(PopupListTest, PressesOutsideTheButtonLeaveAClosedListClosed)
{
    // Where the third row would be if the list were open, a spot far away, and one 5 to the left
    // of the button at its own height.
    for (const Vector2& at : {Row(2), Vector2(300.0f, 300.0f), Vector2(Button.x - 5.0f, Button.y + 10.0f)}) {
        user.Click(at);
        EXPECT_FALSE(showList);
        EXPECT_EQ(entry, 0);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(results, 0);
}

} // namespace
