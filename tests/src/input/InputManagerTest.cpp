/*
 * Drives the input hub by calling its update by hand and reads the outcome through its slots. An
 * update turns the wanted preset into the current one, if a component for it exists, and lets that
 * component fill the slots. A typed read then gives the slot's value, or the caller's default
 * while the slot is not valid. Group switches act on the slots' enabled flags, which the normal
 * preset obeys and the custom one ignores.
 */
#include "InputTestRig.h"

#include "src/input/CustomInput.h"
#include "src/input/ThirdPersonInput.h"


#include "engine/input/VirtualAxis.h"

#include <variant>

using namespace Game::Character::Input;
using engine::Vector2;

namespace {

class InputManagerTest : public InputTest {};

TEST_F(InputManagerTest, FreshHubHasEverySlotEnabledAndNoneValid)
{
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);
    EXPECT_EQ(&InputManager::Instance(), &hub);
    for (int i = 0; i < InputTypeCount; ++i) {
        const Input& slot = hub.GetInput(static_cast<InputType>(i));
        EXPECT_EQ(slot.Type, static_cast<InputType>(i));
        EXPECT_TRUE(slot.Enabled);
        EXPECT_FALSE(slot.Valid);
    }
    // Nothing has filled the slot yet, so the read falls back to the default passed in.
    EXPECT_FALSE(hub.GetInput(InputType::Fire, false));
    EXPECT_FALSE(hub.IsValid);
    hub.GameUpdate();
    EXPECT_TRUE(hub.IsValid);
}

TEST_F(InputManagerTest, DisabledCharacterGroupStaysInvalidWhileCameraSlotsUpdate)
{
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);
    hub.GameUpdate();
    EXPECT_TRUE(hub.GetInput(InputType::Fire).Valid);

    hub.EnableInputGroup(InputGroup::Character, false);
    hub.GameUpdate();
    // The loop relies on Fire to Action being a contiguous run of the enum that lies wholly within
    // the Character group.
    for (int i = static_cast<int>(InputType::Fire); i <= static_cast<int>(InputType::Action); ++i)
        EXPECT_FALSE(hub.GetInput(static_cast<InputType>(i)).Valid) << i;
    EXPECT_TRUE(hub.GetInput(InputType::Move).Valid);
    EXPECT_TRUE(hub.GetInput(InputType::Rotate).Valid);
    // InputLast is outside the Character group, but the All group below does reach it.
    EXPECT_TRUE(hub.GetInput(InputType::InputLast).Enabled);

    hub.EnableInputGroup(InputGroup::All, false);
    hub.EnableInputGroup(InputGroup::CameraMove, true);
    EXPECT_TRUE(hub.GetInput(InputType::Aim).Enabled);
    EXPECT_FALSE(hub.GetInput(InputType::Fire).Enabled);
    EXPECT_FALSE(hub.GetInput(InputType::InputLast).Enabled);
    // None selects no slot, so enabling it must leave Fire and InputLast as the All call left
    // them.
    hub.EnableInputGroup(InputGroup::None, true);
    EXPECT_FALSE(hub.GetInput(InputType::Fire).Enabled);
    EXPECT_FALSE(hub.GetInput(InputType::InputLast).Enabled);
}

TEST_F(InputManagerTest, PresetChangeTakesEffectAtTheNextUpdate)
{
    InputManager& hub = MakeHub<ThirdPersonInput, CustomInput>(InputPreset::ThirdPerson);
    EXPECT_EQ(hub.GetInputPresetCurrent()->PresetType(), InputPreset::ThirdPerson);
    hub.Preset = InputPreset::Custom;
    // Assigning Preset merely records a wish; the current component changes during the update, so
    // reads before it still see the old one.
    EXPECT_EQ(hub.GetInputPresetCurrent()->PresetType(), InputPreset::ThirdPerson);
    hub.GameUpdate();
    EXPECT_EQ(hub.GetInputPresetCurrent()->PresetType(), InputPreset::Custom);

    // A wanted preset that has no component leaves the current one in place, whether it is asked
    // for through the field or through SetInputPreset.
    hub.Preset = InputPreset::RTS; // no component for it
    hub.GameUpdate();
    EXPECT_EQ(hub.GetInputPresetCurrent()->PresetType(), InputPreset::Custom);
    hub.SetInputPreset(InputPreset::Orbit);
    EXPECT_EQ(hub.GetInputPresetCurrent()->PresetType(), InputPreset::Custom);
}

TEST_F(InputManagerTest, TypedReadOfAnotherKindIsAMismatch)
{
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);
    hub.GameUpdate();
    // Fire holds a bool, so reading it as a vector throws instead of returning the default.
    EXPECT_THROW(hub.GetInput<Vector2>(InputType::Fire, Vector2::Zero()), std::bad_variant_access);
    // The default is One, so a result of Zero must have come from the slot itself.
    EXPECT_EQ(hub.GetInput(InputType::Move, Vector2::One()), Vector2::Zero());
}

TEST_F(InputManagerTest, DisabledSlotOfTheNormalPresetReadsTheDefaultFromTheNextFrame)
{
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);
    engine::VirtualInput::SetButtonDown("Jump");
    hub.GameUpdate();
    EXPECT_TRUE(hub.GetInput(InputType::Jump, false));
    // Jump is still held down in the virtual registry, so the false read below comes from the
    // disabled slot and not from a release.
    hub.EnableInputGroup(InputGroup::Character, false);
    hub.GameUpdate();
    EXPECT_FALSE(hub.GetInput(InputType::Jump, false));
}

TEST_F(InputManagerTest, CustomPresetKeepsPushedValuesAndIgnoresEnabled)
{
    InputManager& hub = MakeHub<CustomInput>(InputPreset::Custom);
    auto& custom = *static_cast<CustomInput*>(hub.GetInputPresetCurrent());
    hub.EnableInputGroup(InputGroup::Character, false);
    custom.OnFire(true);
    custom.OnMove({0.5f, 1.0f});
    // Two updates show that pushed values persist from frame to frame without being pushed again.
    hub.GameUpdate();
    hub.GameUpdate();
    EXPECT_TRUE(hub.GetInput(InputType::Fire, false));
    EXPECT_EQ(hub.GetInput(InputType::Move, Vector2::Zero()), Vector2(0.5f, 1.0f));
    // Clearing the array drops the pushed value, so Fire reads its default again.
    hub.ResetInputArray();
    EXPECT_FALSE(hub.GetInput(InputType::Fire, false));
}

TEST_F(InputManagerTest, MissingHubIsMadeUnderTheCameraRoot)
{
    engine::LogCapture log;
    // No hub was built here, so asking for the instance creates one, and asking again below
    // returns the same object.
    InputManager& made = InputManager::Instance();
    EXPECT_EQ(made.gameObject().Name(), "CameraInput");
    ASSERT_NE(made.transform().Parent(), nullptr);
    EXPECT_EQ(made.transform().Parent()->gameObject().Name(), "GameCamera");
    EXPECT_EQ(&InputManager::Instance(), &made);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // It has no presets: its fills say so, once.
    for (int i = 0; i < 3; ++i)
        made.GameUpdate();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InputManager has no input preset for 0"));
}

// A hub that started without its preset takes it as soon as the preset is on its object.
TEST_F(InputManagerTest, AHubWithoutItsPresetTakesItOnceItIsThere)
{
    engine::LogCapture log;
    InputManager& made = InputManager::Instance();
    made.GameUpdate();
    ASSERT_EQ(made.GetInputPresetCurrent(), nullptr);
    // The preset joins a hub that is already running; the next update must look for it again
    // rather than settle for the earlier failure.
    auto* preset = made.gameObject().AddComponent<ThirdPersonInput>();
    made.GameUpdate();
    EXPECT_EQ(made.GetInputPresetCurrent(), preset);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "only the frame without it";
}

} // namespace
