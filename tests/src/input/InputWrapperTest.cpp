/*
 * Checks where the static input wrapper sends its queries. With the mobile flag off they are
 * answered from the desktop bindings; with it on they go to the registered touch source. The hub
 * overwrites that flag from its own setting when it updates.
 */
#include "InputTestRig.h"

#include "src/input/InputWrapper.h"
#include "src/input/ThirdPersonInput.h"
#include "src/input/TouchInputSource.h"

using namespace Game::Character::Input;

namespace {

// Answers with fixed values that differ from the idle desktop result, so a query that reached the
// touch layer can be told from one that did not.
class FakeTouchLayer : public TouchInputSource {
public:
    float GetAxis(const std::string&) override { return 0.7f; }
    bool GetButton(const std::string&) override { return true; }
    bool GetButtonDown(const std::string&) override { return true; }
    bool GetButtonUp(const std::string&) override { return true; }
    float GetZoom(const std::string&) override { return 0.3f; }
    float GetRotation(const std::string&) override { return -0.2f; }
    engine::Vector2 GetPan(const std::string&) override { return {4.0f, 5.0f}; }
};

class InputWrapperTest : public InputTest {
protected:
    // The flag and the source pointer are static and outlive the test. The fake layer is a local
    // of the test body, so the pointer must be cleared before another test can use it.
    ~InputWrapperTest() override
    {
        InputWrapper::Mobile = false;
        InputWrapper::SetTouchSource(nullptr);
    }
};

TEST_F(InputWrapperTest, OnTheDesktopButtonUpHoldsOnlyInTheFrameOfTheRelease)
{
    engine::Input::SimulateMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(InputWrapper::GetButton("Fire"));
    EXPECT_FALSE(InputWrapper::GetButtonUp("Fire"));
    engine::Input::SimulateMouseButton(0, false);
    // The release shows as soon as it is simulated, with no frame in between; the frame that
    // follows ends it.
    EXPECT_TRUE(InputWrapper::GetButtonUp("Fire"));
    Frames(1);
    EXPECT_FALSE(InputWrapper::GetButtonUp("Fire"));
    // Zoom, rotation and pan have no desktop answer here and read as zero.
    EXPECT_EQ(InputWrapper::GetZoom("Zoom"), 0.0f);
    EXPECT_EQ(InputWrapper::GetRotation("Rotate"), 0.0f);
    EXPECT_EQ(InputWrapper::GetPan("Pan"), engine::Vector2::Zero());
}

TEST_F(InputWrapperTest, MobileRoutesEveryQueryToTheTouchLayer)
{
    FakeTouchLayer touch;
    // Registering a source is not enough to redirect queries, as the next check shows; the flag
    // decides.
    InputWrapper::SetTouchSource(&touch);
    EXPECT_EQ(InputWrapper::GetAxis("Horizontal"), 0.0f); // not mobile yet
    InputWrapper::Mobile = true;
    EXPECT_FLOAT_EQ(InputWrapper::GetAxis("Horizontal"), 0.7f);
    EXPECT_TRUE(InputWrapper::GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(InputWrapper::GetZoom("Zoom"), 0.3f);
    EXPECT_FLOAT_EQ(InputWrapper::GetRotation("Rotate"), -0.2f);
    EXPECT_EQ(InputWrapper::GetPan("Pan"), engine::Vector2(4.0f, 5.0f));
}

TEST_F(InputWrapperTest, HubCopiesItsMobileFlagEveryUpdate)
{
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);
    hub.MobileInput = true;
    hub.GameUpdate();
    EXPECT_TRUE(InputWrapper::Mobile);
    hub.MobileInput = false;
    hub.GameUpdate();
    EXPECT_FALSE(InputWrapper::Mobile);
}

} // namespace
