// The back key presses the button whose back button was enabled last, and one press answers one panel.
#include "src/ui/BackButton.h"

#include "support/EngineTest.h"

#include "engine/input/Input.h"

using namespace engine;
using Game::UI::BackButton;

namespace {

// Counts clicks per button, so each test can tell which button answered a press as well as that
// one did.
class BackButtonTest : public EngineTest {
protected:
    // Input state is static and outlives the test's objects; the reset keeps a simulated Escape
    // from reaching the next test.
    ~BackButtonTest() override { Input::Reset(); }

    // A button with a back button, counting its clicks.
    GameObject* AddButton(const char* name, int& clicks)
    {
        GameObject* object = GameObject::Create(name);
        // The counter is captured by reference and must outlive the button, which is why tests
        // pass fixture members and not locals.
        object->AddComponent<ui::Button>()->OnClick() += Delegate<>::Bound(*object, [&clicks] { ++clicks; });
        object->AddComponent<BackButton>();
        return object;
    }
    // One whole press: a frame sees the key go down and another sees it released, so a second call
    // counts as a new press and not as a held key.
    void PressBack()
    {
        Input::SimulateKey(KeyCode::Escape, true);
        Frames(1);
        Input::SimulateKey(KeyCode::Escape, false);
        Frames(1);
    }

    int first = 0;
    int second = 0;
};

TEST_F(BackButtonTest, OnlyTheLastEnabledAnswersAndAfterItIsDisabledTheEarlierOne)
{
    AddButton("First", first);
    GameObject* later = AddButton("Second", second);
    Frames(1);
    PressBack();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    later->SetActive(false);
    PressBack();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    later->SetActive(true);
    PressBack();
    EXPECT_EQ(second, 2) << "enabled again, it is the last once more";
    EXPECT_EQ(first, 1);
}

TEST_F(BackButtonTest, NothingAnswersWithoutAPressOrWhenTheButtonCannotBePressed)
{
    GameObject* only = AddButton("Only", first);
    Frames(5);
    EXPECT_EQ(first, 0);
    only->GetComponent<ui::Button>()->SetInteractable(false);
    PressBack();
    EXPECT_EQ(first, 0);
}

// A press whose button opens a panel with its own back button is not answered again by that panel.
TEST_F(BackButtonTest, APressThatOpensAPanelIsNotAnsweredByThatPanelToo)
{
    GameObject* panelButton = AddButton("Resume", second);
    // Made first and switched off, so the opener is the last enabled button when the key goes
    // down.
    panelButton->SetActive(false);
    GameObject* opener = AddButton("Pause", first);
    // The panel's button becomes the last enabled one in the middle of the press. The first press
    // must still count 1 and 0, and only the second reaches the panel.
    opener->GetComponent<ui::Button>()->OnClick() += Delegate<>::Bound(*opener, [panelButton] { panelButton->SetActive(true); });
    Frames(1);
    PressBack();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    PressBack();
    EXPECT_EQ(second, 1);
}

TEST_F(BackButtonTest, TheListHoldsEachEnabledButtonOnceInOrder)
{
    GameObject* a = AddButton("A", first);
    GameObject* b = AddButton("B", second);
    ASSERT_EQ(BackButton::Buttons().size(), 2u);
    EXPECT_EQ(BackButton::Buttons().back(), b->GetComponent<ui::Button>());
    // Off and on again moves A behind B: the order A, B becomes B, A, with no second entry for A.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(BackButton::Buttons().back(), a->GetComponent<ui::Button>());
    Object::Destroy(a);
    // Destroy is not immediate, so a frame passes before the list is counted.
    Frames(1);
    EXPECT_EQ(BackButton::Buttons().size(), 1u) << "a destroyed button leaves the list";
}

} // namespace
