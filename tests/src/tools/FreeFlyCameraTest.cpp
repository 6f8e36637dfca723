#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "src/tools/FreeFlyCamera.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using Game::Tools::FreeFlyCamera;

namespace {
class FreeFlyCameraTest : public ::testing::Test {
protected:
    FreeFlyCameraTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR); // the desktop bindings
        Input::Reset();
        VirtualInput::Reset();
    }
    ~FreeFlyCameraTest() override
    {
        Input::Reset();
        VirtualInput::Reset();
        Paths::SetDataDirectory({});
    }

    // A flyer at the origin turned by `euler`, stepped once so it has started.
    FreeFlyCamera& Flyer(const Vector3& euler = Vector3::Zero())
    {
        GameObject* object = GameObject::Create("Flyer");
        object->transform().SetEulerAngles(euler);
        FreeFlyCamera* flyer = object->AddComponent<FreeFlyCamera>();
        runtime.Step(Delta);
        return *flyer;
    }

    static constexpr float Delta = 0.25f; // below the longest frame the clock takes
    Runtime runtime;
};

struct KeyCase {
    const char* name;
    std::vector<KeyCode> keys;
    Vector3 expected; // position after one step of Delta at MoveSpeed 20
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class FreeFlyCameraKeys : public FreeFlyCameraTest, public ::testing::WithParamInterface<KeyCase> {};

// Moves follow the view: forward, strafing, rising, and sprinting five times as fast.
TEST_P(FreeFlyCameraKeys, MoveAlongTheView)
{
    FreeFlyCamera& flyer = Flyer({0, 90, 0}); // looking along +x
    for (KeyCode key : GetParam().keys)
        Input::SimulateKey(key, true);
    runtime.Step(Delta);
    const Vector3 at = flyer.transform().Position();
    EXPECT_LT((at - GetParam().expected).Magnitude(), 1e-3f) << at;
}

INSTANTIATE_TEST_SUITE_P(Keys, FreeFlyCameraKeys,
                         ::testing::Values(KeyCase{"Forward", {KeyCode::W}, {5, 0, 0}},
                                           KeyCase{"Back", {KeyCode::S}, {-5, 0, 0}},
                                           KeyCase{"Right", {KeyCode::D}, {0, 0, -5}},
                                           KeyCase{"Up", {KeyCode::E}, {0, 5, 0}},
                                           KeyCase{"SprintForward", {KeyCode::W, KeyCode::LeftShift}, {25, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeFlyCameraTest, MouseTurnsAndPitchStopsShortOfStraightUp)
{
    FreeFlyCamera& flyer = Flyer({10, 30, 0});
    Input::SimulateMouseDelta({100, 0}); // "Mouse X" 0.2: 15 degrees
    runtime.Step(Delta);
    EXPECT_NEAR(flyer.transform().EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(flyer.transform().EulerAngles().x, 10.0f, 1e-3f); // the start pitch is kept

    Input::SimulateMouseDelta({0, 100000});
    runtime.Step(Delta);
    EXPECT_NEAR(flyer.transform().EulerAngles().x, 360.0f - flyer.MaxPitch, 1e-2f);
}

} // namespace
