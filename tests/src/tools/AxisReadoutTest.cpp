/*
 * Checks the text that shows the two move axes, first its formatting alone and then in the loaded
 * first scene with simulated keys. The fixture resets the input state and the data directory
 * around each test, because they are shared and would carry over.
 */
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "src/tools/AxisReadout.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Tools::AxisReadout;

namespace {
class AxisReadoutTest : public ::testing::Test {
protected:
    AxisReadoutTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Input::Reset();
        VirtualInput::Reset();
    }
    ~AxisReadoutTest() override
    {
        Input::Reset();
        VirtualInput::Reset();
        Paths::SetDataDirectory({});
    }
    Runtime runtime;
};
} // namespace

TEST_F(AxisReadoutTest, FormatsBothAxes)
{
    EXPECT_EQ(AxisReadout::Describe(1.0f, -0.5f), "Horizontal 1.00  Vertical -0.50");
    // Negative zero must appear without a minus sign.
    EXPECT_EQ(AxisReadout::Describe(-0.0f, 0.0f), "Horizontal 0.00  Vertical 0.00");
}

// The first scene shows the on-screen controls and a readout of the move axes that the keys also drive.
TEST_F(AxisReadoutTest, FirstSceneShowsTheKeysOnTheReadout)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("First").IsValid());
    ASSERT_NE(GameObject::Find("UI/Canvas/Game/Controls"), nullptr);
    GameObject* text = GameObject::Find("Readout/AxisText");
    ASSERT_NE(text, nullptr);
    Input::SimulateKey(KeyCode::D, true);
    Input::SimulateKey(KeyCode::W, true);
    // The keys reach the text through a frame, and one step must be enough for both axes.
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(text->GetComponent<ui::Text>()->GetText(), "Horizontal 1.00  Vertical 1.00");
}
