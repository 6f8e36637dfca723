/*
 * Exercises a drop-down made from a template, partly by taps at fixed points of the screen and
 * partly by direct calls. The fixture records every value its listeners hear in changes and counts
 * openings in shows. Tests hold these records against the value, the caption and the option
 * toggles, which have to agree with one another.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {

// The fixture's drop-down of "Red", "Green", "Blue" (Green chosen): 200 x 40 with its top-left corner at
// (100, 500) and its list of 40-unit options below it.
class DropdownTest : public UiTest {
protected:
    DropdownTest()
    {
        AddEventSystem();
        GameObject* made = Resources::LoadTemplate("Prefabs/Dropdown")->Instantiate(&canvas->transform());
        dropdown = made->GetComponent<Dropdown>();
        // Subscribed after Instantiate, so nothing the template sets while it is being made gets
        // recorded.
        dropdown->OnValueChanged() += [this](int value) { changes.push_back(value); };
        dropdown->OnShow() += [this] { ++shows; };
        Frame();
    }

    // The middle of an option. The closed drop-down ends at y = 500 - 40 = 460, so option 0 has
    // its middle at 440 and option 2 at 440 - 80 = 360.
    static Vector2 Option(int index) { return {200.0f, 440.0f - 40.0f * static_cast<float>(index)}; }
    std::string Caption() const { return dropdown->transform().Find("Caption")->gameObject().GetComponent<Text>()->GetText(); }

    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
    int shows = 0;
};

TEST_F(DropdownTest, OneToggleShowsEachOptionAndTheChosenOneIsOn)
{
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(Caption(), "Green");
    EXPECT_FALSE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->OptionToggles().size(), 3u);
    const char* names[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dropdown->OptionLabel(i)->GetText(), names[i]);
        EXPECT_EQ(dropdown->OptionToggles()[static_cast<std::size_t>(i)]->IsOn(), i == 1);
    }
}

TEST_F(DropdownTest, ATapOpensTheListAndAnOptionChoosesAndClosesIt)
{
    // The middle of the closed drop-down: 20 below its top edge at 500.
    Tap({200, 480});
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(shows, 1);
    Tap(Option(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(Caption(), "Blue");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_TRUE(dropdown->OptionToggles()[2]->IsOn());
    EXPECT_FALSE(dropdown->OptionToggles()[1]->IsOn());

    // Choosing the option already chosen only closes the list.
    Tap({200, 480});
    Tap(Option(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_TRUE(dropdown->OptionToggles()[2]->IsOn());

    // A second tap on the drop-down closes the list without a choice.
    Tap({200, 480});
    Tap({200, 480});
    EXPECT_FALSE(dropdown->IsExpanded());
    // Three taps opened the list; those that closed it did not count.
    EXPECT_EQ(shows, 3);
}

TEST_F(DropdownTest, TheValueStaysWithinTheOptions)
{
    // 7 is past the last index, so the value becomes 2, and 2 is what the listeners hear.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    // With two options left, the value 2 drops to 1. Listeners are not told, so changes still
    // holds just the 2 from SetValue.
    dropdown->SetOptions({"One", "Two"});
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(Caption(), "Two");
    // The spare third toggle stays in the list but inactive, so there can be more toggles than
    // options.
    EXPECT_FALSE(dropdown->OptionToggles()[2]->gameObject().ActiveSelf());
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(changes, std::vector<int>{2}) << "only SetValue tells the listeners";
    dropdown->SetOptions({});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(Caption(), "");
    Tap({200, 480});
    EXPECT_FALSE(dropdown->IsExpanded()) << "nothing to choose from";
}

TEST_F(DropdownTest, AToggleFlipsAndShowsItsMarkOnlyWhileOn)
{
    Toggle* toggle = dropdown->OptionToggles()[0].Get();
    auto* check = dropdown->transform().Find("List/Item/Check")->gameObject().GetComponent<Image>();
    EXPECT_FALSE(check->Enabled());
    std::vector<bool> heard;
    toggle->OnValueChanged() += [&](bool on) { heard.push_back(on); };
    toggle->SetIsOn(true);
    // Setting the state it already has is not heard, and neither is SetIsOnWithoutNotify below,
    // which leaves one entry in heard.
    toggle->SetIsOn(true);
    EXPECT_TRUE(check->Enabled());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->Enabled());
    EXPECT_EQ(heard, std::vector<bool>{true});
}

} // namespace
