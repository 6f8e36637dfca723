#include "support/CameraRigTest.h"

#include "src/camera/config/FlyConfig.h"
#include "src/camera/modes/FlyCameraMode.h"

#include "engine/input/VirtualInput.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector3;
using Game::Character::Config::FlyConfig;
using Game::Character::Modes::FlyCameraMode;

namespace {

class FlyCameraTest : public CameraRigTest {
protected:
    void Start(const std::function<void(FlyConfig&)>& tune = {})
    {
        mode = &StartMode<FlyCameraMode, FlyConfig>("Fly", [&](FlyConfig& cfg) {
            cfg.SetFloat("Default", "Distance", 4.0f);
            if (tune)
                tune(cfg);
        });
    }
    // The target moves by `velocity` every frame for `frames` frames.
    void Fly(const Vector3& velocity, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            target->transform().SetPosition(target->transform().Position() + velocity * Frame);
            Step();
        }
    }
    float Pitch() const
    {
        const Vector3 f = Camera().Forward();
        return -std::atan2(f.y, std::hypot(f.x, f.z)) * engine::Mathf::Rad2Deg;
    }

    FlyCameraMode* mode = nullptr;
};

// A glide straight down at speed with the stick untouched turns the view to look down along the flight path,
// and the camera pulls back with the speed.
TEST_F(FlyCameraTest, DivingFastTurnsTheViewDownTheFlightPath)
{
    target->transform().SetPosition({0, 200, 0});
    Start();
    Step(5);
    EXPECT_LT(std::abs(Pitch()), 5.0f);
    Fly({0, -30, 2}, 400);
    EXPECT_GT(Pitch(), 80.0f) << "looking down";
    EXPECT_GT(mode->TargetDistance(), 4.5f) << "pulled back with speed";
}

// With the input switched off the camera still follows the flight, and the right stick does not turn it.
TEST_F(FlyCameraTest, WithTheInputOffTheCameraFollowsAndTheStickIsNotRead)
{
    target->transform().SetPosition({0, 100, 0});
    Start();
    Step(70);
    mode->SetDisableInput(true);
    const float yaw = std::atan2(Camera().Forward().x, Camera().Forward().z);
    const float startZ = Camera().Position().z;
    engine::VirtualInput::SimulateAxis("Horizontal_R", 1.0f);
    Fly({0, 0, 10}, 60);
    engine::VirtualInput::SimulateAxis("Horizontal_R", 0.0f);
    EXPECT_NEAR(std::atan2(Camera().Forward().x, Camera().Forward().z), yaw, 0.05f);
    EXPECT_LT(Vector3::Distance(Camera().Position(), target->transform().Position()), 8.0f) << "left behind";
    EXPECT_GT(Camera().Position().z - startZ, 5.0f) << "the camera stayed where it was";
}

// In the second after activation the camera holds behind the target's heading at the pitch of its flight.
TEST_F(FlyCameraTest, AfterActivationItLooksAlongTheHeadingWithTheFlightPitch)
{
    target->transform().SetPosition({0, 100, 0});
    target->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Start();
    Fly({10, -10, 0}, 30);
    const Vector3 f = Camera().Forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg, 90.0f, 1.0f);
    EXPECT_NEAR(Pitch(), 45.0f, 3.0f);
}

// The re-centring turn speeds up by at most the acceleration factor a frame and does not slow down while the
// angle left is smaller.
TEST_F(FlyCameraTest, TheRecentringTurnAcceleratesByItsFactor)
{
    target->transform().SetPosition({0, 100, 0});
    Start([](FlyConfig& cfg) {
        cfg.SetFloat("Default", "AutoTurnAcceleration", 1.1f);
        cfg.SetFloat("Default", "AutoTurnMinSpeed", 5.0f);
        cfg.SetFloat("Default", "AutoTurnMaxSpeed", 7.0f);
        cfg.SetFloat("Default", "AutoResetTimeout", 0.0f);
    });
    Fly({-20, 0, -20}, 70);
    float previous = mode->AutoRotSpeed();
    for (int i = 0; i < 5; ++i) {
        Fly({-20, 0, -20}, 1);
        const float speed = mode->AutoRotSpeed();
        EXPECT_GE(speed, previous);
        EXPECT_LE(speed, std::max(previous * 1.1f, 5.0f) + 1e-3f);
        EXPECT_LE(speed, 7.0f + 1e-3f);
        previous = speed;
    }
    EXPECT_GT(previous, 5.0f) << "it has sped up from the minimum";
}

} // namespace
