#include "support/CameraRigTest.h"

#include "src/camera/config/CarConfig.h"
#include "src/camera/modes/VehicleCameraMode.h"

#include "engine/core/Time.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Cursor.h"

#include <cmath>

using Game::Character::Config::CarConfig;
using Game::Character::Modes::VehicleCameraMode;
using engine::Vector3;

namespace {

constexpr float Deg = 0.017453292f;

// Drives its object at a set velocity, one move per physics step, as a vehicle's body moves.
struct Drive : engine::Component {
    Vector3 velocity;
    void FixedUpdate() override
    {
        transform().SetPosition(transform().Position() + velocity * engine::Time::DeltaTime());
    }
};

// The vehicle mode as the start mode, following "Target" (facing +z) from behind.
class VehicleCameraTest : public CameraRigTest {
protected:
    VehicleCameraTest() { drive = target->AddComponent<Drive>(); }
    ~VehicleCameraTest() override { engine::VirtualInput::Reset(); }

    VehicleCameraMode& Start(const std::function<void(CarConfig&)>& tune = {})
    {
        mode = &StartMode<VehicleCameraMode, CarConfig>("Vehicle", tune, {0, 0, -4});
        return *mode;
    }
    static float Yaw(const Vector3& forward) { return std::atan2(forward.x, forward.z); }
    float Pitch() const { return -std::asin(Camera().Forward().y) / Deg; }
    static void TurnFast(CarConfig& cfg) { cfg.SetFloat("Default", "AutoTurnAcceleration", 1000.0f); }
    static float KmhToUnits(float kmh) { return kmh / 3.6f; }

    Drive* drive = nullptr;
    VehicleCameraMode* mode = nullptr;
};

} // namespace

TEST_F(VehicleCameraTest, IsHeldBehindTheVehicleThenTurnsBehindItsDirectionOfTravel)
{
    Start(TurnFast);
    drive->velocity = {KmhToUnits(60.0f), 0, 0};
    // Held along the vehicle's heading for the activation second and the re-centring timeout after it.
    Step(55);
    EXPECT_NEAR(Yaw(Camera().Forward()), 0.0f, 1e-3f);
    EXPECT_FALSE(mode->AutoCameraVelocityTurn());
    Step(4 * 60);
    EXPECT_TRUE(mode->AutoCameraVelocityTurn());
    EXPECT_NEAR(Yaw(Camera().Forward()), 90.0f * Deg, 1e-2f);
    // Behind the vehicle: the camera stands on the side it comes from.
    EXPECT_LT(Camera().Position().x, target->transform().Position().x);
    EXPECT_NEAR(Pitch(), mode->Configuration()->GetFloat("DefaultYRotation"), 1e-2f);
}

TEST_F(VehicleCameraTest, TheTurnStartsAboveTheThresholdSpeedAndLastsDownToATenthOfIt)
{
    Start(TurnFast);
    struct Phase {
        float kmh;
        bool turning;
    };
    // The threshold "WhenRotateSpeed" is 20 km/h.
    for (const Phase p : {Phase{19.5f, false}, Phase{21.0f, true}, Phase{2.5f, true}, Phase{1.5f, false},
                          Phase{19.5f, false}}) {
        SCOPED_TRACE(p.kmh);
        drive->velocity = {0, 0, -KmhToUnits(p.kmh)};
        Step(3 * 60);
        EXPECT_EQ(mode->AutoCameraVelocityTurn(), p.turning);
    }
}

TEST_F(VehicleCameraTest, TheCameraPullsBackWithSpeedUpToTwiceTheDistance)
{
    Start([](CarConfig& cfg) {
        cfg.SetFloat("Default", "SpeedRollback", 0.03f);
        cfg.SetFloat("Default", "Distance", 2.0f);
    });
    struct Case {
        float speed;
        float distance;
    };
    for (const Case c : {Case{20.0f, 3.2f}, Case{40.0f, 4.0f}, Case{0.0f, 2.0f}}) {
        SCOPED_TRACE(c.speed);
        drive->velocity = {0, 0, c.speed};
        Step(3 * 60);
        EXPECT_NEAR(mode->RollbackDistance(), c.distance - 2.0f, 1e-3f);
        EXPECT_NEAR(mode->TargetDistance(), c.distance, 1e-2f);
    }
}

// Set up again without restarting the point, the mode goes on from where its point was, not from the origin.
TEST_F(VehicleCameraTest, ASecondSetUpKeepsTheTargetPointWhenItIsNotToRestart)
{
    target->transform().SetPosition({50, 0, 50});
    Start();
    Step(60);
    const Vector3 point = mode->TargetPoint();
    ASSERT_LT(Vector3::Distance(point, {50, 0, 50}), 1.0f);
    mode->LerpFromLastPos = false;
    target->transform().SetPosition({55, 0, 50});
    mode->Init();
    EXPECT_EQ(mode->TargetPoint(), point);
}

TEST_F(VehicleCameraTest, TheRightStickPostponesTheRecentringAndStopsAVelocityTurn)
{
    Start();
    drive->velocity = {KmhToUnits(60.0f), 0, 0};
    Step(3 * 60);
    ASSERT_TRUE(mode->AutoCameraVelocityTurn());
    ASSERT_GT(mode->AutoRotSpeed(), 5.0f);
    // Held for a few frames, so that physics steps see it.
    engine::VirtualInput::SimulateAxis("Horizontal_R", 0.05f);
    Step(3);
    engine::VirtualInput::SimulateAxis("Horizontal_R", 0.0f);
    EXPECT_FALSE(mode->AutoCameraVelocityTurn());
    EXPECT_EQ(mode->AutoRotSpeed(), mode->Configuration()->GetFloat("AutoTurnMinSpeed"));
    // Untouched, the camera stays where the stick left it (once its filter and its blend between steps have
    // caught up) until the timeout ("AutoResetTimeout", 1 s) runs out.
    Step(3);
    const float left = Yaw(Camera().Forward());
    Step(47);
    EXPECT_NEAR(Yaw(Camera().Forward()), left, 1e-4f);
    EXPECT_FALSE(mode->AutoCameraVelocityTurn());
    Step(30);
    EXPECT_TRUE(mode->AutoCameraVelocityTurn());
}

// As the hero's own look: the mouse turns the camera only while the cursor is locked to the window.
TEST_F(VehicleCameraTest, TheMouseTurnsTheCameraWhileTheCursorIsLocked)
{
    Start([](CarConfig& cfg) { cfg.SetBool("Default", "AutoReset", false); });
    Step(70);
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        engine::Cursor::SetLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
        const float before = Yaw(Camera().Forward());
        engine::VirtualInput::SimulateAxis("Mouse X", 0.3f);
        Step(3);
        engine::VirtualInput::SimulateAxis("Mouse X", 0.0f);
        Step(3);
        if (locked)
            EXPECT_GT(std::abs(Yaw(Camera().Forward()) - before), 0.05f);
        else
            EXPECT_NEAR(Yaw(Camera().Forward()), before, 1e-4f);
    }
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

TEST_F(VehicleCameraTest, TheResetInputPutsTheCameraBehindTheVehicleWithinATenthOfASecond)
{
    Start([](CarConfig& cfg) {
        cfg.SetFloat("Default", "DefaultYRotation", 15.0f);
        cfg.SetBool("Default", "AutoReset", false);
    });
    target->transform().SetRotation(engine::Quaternion::Euler(0, 40, 0));
    Step(70);
    engine::VirtualInput::SimulateAxis("Horizontal_R", 0.3f);
    Step(3);
    engine::VirtualInput::SimulateAxis("Horizontal_R", 0.0f);
    ASSERT_GT(std::abs(Yaw(Camera().Forward()) - 40.0f * Deg), 0.1f);
    SetSlot(Game::Character::Input::InputType::Reset, true);
    Step(6);
    EXPECT_NEAR(Yaw(Camera().Forward()), 40.0f * Deg, 1e-3f);
    EXPECT_NEAR(Pitch(), 15.0f, 1e-2f);
}

TEST_F(VehicleCameraTest, InsideADeadZoneTheSpeedIsStillTheVehiclesOwn)
{
    Start([](CarConfig& cfg) { cfg.SetVector2("Default", "DeadZone", {6.0f, 6.0f}); });
    drive->velocity = {3, 0, 4};
    Step(20);
    // The target point has not left the zone, yet the measured speed is the vehicle's.
    EXPECT_NEAR((mode->TargetVelocity() - Vector3{3, 0, 4}).Magnitude(), 0.0f, 1e-3f);
    drive->velocity = {0, 0, 0};
    Step(3);
    EXPECT_NEAR(mode->TargetVelocity().Magnitude(), 0.0f, 1e-4f);
}

// Physics steps 50 times a second under 60 frames: the camera is shown on its way from one step's pose to the
// next, so behind a vehicle at a steady speed it moves on every frame by about the same distance.
TEST_F(VehicleCameraTest, BetweenStepsTheCameraIsShownOnItsWayFromOneStepToTheNext)
{
    Start();
    drive->velocity = {0, 0, 12};
    Step(120);
    const float perFrame = 12.0f * Frame;
    float last = Camera().Position().z;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        SCOPED_TRACE(frame);
        const float now = Camera().Position().z;
        EXPECT_NEAR(now - last, perFrame, 0.25f * perFrame);
        last = now;
    }
}
