/*
 * Steps first-person, debug, orbit and look-at cameras frame by frame and compares the pose they
 * give the camera with worked-out values. A test starts its mode through the fixture, lets it
 * settle, then feeds it input: rotation, zoom and pan go through the custom input inside StepWith,
 * keys and the pointer through the engine's simulated input. The results are read back from the
 * camera and from the mode's own getters. Simulated input is global, so it has to be cleared
 * between cases and between tests, and a loop that starts a mode per case also has to remove the
 * previous manager and mode.
 */
#include "support/CameraRigTest.h"

#include "src/camera/config/DebugConfig.h"
#include "src/camera/config/FPSConfig.h"
#include "src/camera/config/LookAtConfig.h"
#include "src/camera/config/OrbitConfig.h"
#include "src/camera/modes/DebugCameraMode.h"
#include "src/camera/modes/FPSCameraMode.h"
#include "src/camera/modes/LookAtCameraMode.h"
#include "src/camera/modes/OrbitCameraMode.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

using namespace Game::Character;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float Deg = 0.017453292f;

// One mode of each kind under test, as the start mode, with its configuration tuned before it wakes.
class ViewerModeTest : public CameraRigTest {
protected:
    // Simulated keys and the pointer outlive the fixture. Clearing them here also covers a test
    // that a failed assertion ended early.
    ~ViewerModeTest() override { engine::Input::Reset(); }

    // Neither type can be deduced from a lambda passed as tune, so callers name both the mode and
    // its configuration.
    template <typename Mode, typename Cfg>
    Mode& Start(const std::function<void(Cfg&)>& tune = {}, const Vector3& cameraAt = {0, 0, -4})
    {
        return StartMode<Mode, Cfg>("Mode", tune, cameraAt);
    }
    // Positive when looking down: a forward vector with y = -0.5 gives +30 degrees.
    float Pitch() const { return -std::asin(Camera().Forward().y) / Deg; }
    // Zero along +z and growing towards +x, so a forward of (1, 0, 0) gives 90. The result jumps
    // from 180 to -180 behind the camera, so differences of two yaws hold for turns that do not
    // cross that seam.
    float Yaw() const { return std::atan2(Camera().Forward().x, Camera().Forward().z) / Deg; }
    engine::MeshRenderer* GiveTargetAMesh()
    {
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->transform().SetParent(&target->transform(), false);
        body->AddComponent<engine::MeshFilter>();
        return body->AddComponent<engine::MeshRenderer>();
    }
};

TEST_F(ViewerModeTest, FirstPersonHidesTheTargetOnlyAfterTheHoldAndShowsItWhenLeft)
{
    engine::MeshRenderer* body = GiveTargetAMesh();
    // A second mode for the manager to switch to at the end; leaving first person is what has to
    // bring the mesh back.
    AddMode<Modes::DebugCameraMode>("Debug")->gameObject().AddComponent<Config::DebugConfig>();
    auto& fps = Start<Modes::FPSCameraMode, Config::FPSConfig>();
    Step(50); // 0.83 s: still inside the hold after activation
    EXPECT_TRUE(body->Enabled());
    EXPECT_FALSE(fps.TargetHidden());
    // Now 70 frames in, about 1.17 s, which is past the hold.
    Step(20);
    EXPECT_FALSE(body->Enabled());
    // No frame is stepped between the switch and the check, so the renderer has to be restored
    // during the switch itself.
    manager->SetMode(Modes::Type::Debug);
    EXPECT_TRUE(body->Enabled());
}

TEST_F(ViewerModeTest, FirstPersonSitsAtTheEyePointAndStopsExactlyAtThePitchLimits)
{
    auto& fps = Start<Modes::FPSCameraMode, Config::FPSConfig>(
        [](Config::FPSConfig& cfg) { cfg.SetVector3("Default", "TargetOffset", {0, 1.6f, 0}); });
    target->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Step(70);
    // The offset is in world axes, not turned with the target.
    target->transform().SetPosition({3, 0, 1});
    // One frame is enough: the camera lands on the target's position plus the offset, (3, 0 + 1.6,
    // 1), with no smoothing lag.
    Step();
    EXPECT_NEAR((Camera().Position() - Vector3{3, 1.6f, 1}).Magnitude(), 0.0f, 1e-4f);
    // Far more than the range allows. Negative vertical input looks down, which is positive pitch,
    // so this runs into RotationYMax and the opposite input into RotationYMin.
    StepWith([&] { custom->OnRotate({0.0f, -1000.0f}); });
    EXPECT_NEAR(Pitch(), fps.Configuration()->GetFloat("RotationYMax"), 1e-3f);
    StepWith([&] { custom->OnRotate({0.0f, 1000.0f}); });
    EXPECT_NEAR(Pitch(), fps.Configuration()->GetFloat("RotationYMin"), 1e-3f);
    // Sideways input turns by "RotationSpeedX" hundredths of a radian per unit.
    const float before = Yaw();
    StepWith([&] { custom->OnRotate({1.0f, 0.0f}); });
    // 8 units of speed times 0.01 rad is 0.08 rad, about 4.58 degrees.
    EXPECT_NEAR(Yaw() - before, 8.0f * 0.01f / Deg, 1e-2f);
}

TEST_F(ViewerModeTest, DebugCameraFliesFiveUnitsASecondAtMoveSpeedHalfAndOppositeKeysCancel)
{
    struct Case {
        const char* name;
        std::vector<engine::KeyCode> keys;
        Vector3 moved;
    };
    const Case cases[] = {
        {"W", {engine::KeyCode::W}, {0, 0, 5}},
        {"D", {engine::KeyCode::D}, {5, 0, 0}},
        {"W and S", {engine::KeyCode::W, engine::KeyCode::S}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& mode = Start<Modes::DebugCameraMode, Config::DebugConfig>();
        // Lets the mode take up its starting pose first, so that this placement does not count as
        // distance flown.
        Step();
        const Vector3 from = Camera().Position();
        for (engine::KeyCode key : c.keys)
            engine::Input::SimulateKey(key, true);
        // The keys stay down for 60 frames, one second, so the distance moved equals the speed per
        // second.
        Step(60);
        EXPECT_NEAR((Camera().Position() - from - c.moved).Magnitude(), 0.0f, 1e-3f);
        // Without this the W of the first case would still be held in the next one and add 5 along
        // z to its movement.
        engine::Input::Reset();
        // The next pass starts another mode, so this pass's manager and mode are removed at once
        // instead of staying beside the new ones.
        for (engine::GameObject* o : {&manager->gameObject(), &mode.gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}

TEST_F(ViewerModeTest, OrbitTurnsAboutTheLookPointAndKeepsItsDistance)
{
    auto& orbit = Start<Modes::OrbitCameraMode, Config::OrbitConfig>();
    Step();
    const float distance = Vector3::Distance(Camera().Position(), orbit.CameraTarget());
    const float before = Yaw();
    // One unit of sideways input is 8 whole degrees here, unlike first person, where the same
    // input gives hundredths of a radian.
    StepWith([&] { custom->OnRotate({1.0f, 0.0f}); });
    EXPECT_NEAR(Yaw() - before, 8.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), orbit.CameraTarget()), distance, 1e-3f);
    EXPECT_NEAR((orbit.CameraTarget() - target->transform().Position()).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(ViewerModeTest, OrbitPitchLimitAppliesOnlyInsideItsRange)
{
    struct Case {
        const char* name;
        float limit;
        float expected;
    };
    // The range's end (90) leaves the pitch free; 30 holds it.
    for (const Case c : {Case{"at the end", 90.0f, 75.0f}, Case{"inside", 30.0f, 30.0f}}) {
        SCOPED_TRACE(c.name);
        auto& mode = Start<Modes::OrbitCameraMode, Config::OrbitConfig>(
            [&](Config::OrbitConfig& cfg) { cfg.SetFloat("Default", "RotationYMax", c.limit); });
        Step();
        // The input is worked out from the pitch the mode starts with: from 0, reaching 75 at 5
        // degrees per unit takes an input of -15.
        const float start = Pitch();
        // Downwards input of 1 turns by "RotationSpeedY" (5) degrees.
        StepWith([&] { custom->OnRotate({0.0f, -(c.expected - start) / 5.0f}); });
        EXPECT_NEAR(Pitch(), c.expected, 1e-2f);
        for (engine::GameObject* o : {&manager->gameObject(), &mode.gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}

TEST_F(ViewerModeTest, OrbitZoomNeverPassesTheLookPointAndPanStaysInsideTheDragLimits)
{
    auto& orbit = Start<Modes::OrbitCameraMode, Config::OrbitConfig>([](Config::OrbitConfig& cfg) {
        cfg.SetBool("Default", "DragLimits", true);
        cfg.SetVector2("Default", "DragLimitX", {-1, 1});
    });
    Step();
    const float distance = orbit.TargetDistance();
    // A zoom step that would carry the camera past the look point is refused whole. The distance
    // stays as it was instead of being cut to some smallest value.
    StepWith([&] { custom->OnZoom(1000.0f); });
    EXPECT_NEAR(orbit.TargetDistance(), distance, 1e-4f);
    // Small enough to fit, so it is applied; positive input moves the camera closer.
    StepWith([&] { custom->OnZoom(0.5f); });
    EXPECT_LT(orbit.TargetDistance(), distance);
    EXPECT_GT(orbit.TargetDistance(), 0.0f);
    // The push ends with the look point at the upper end of DragLimitX, x = 1. The camera is
    // carried along with it, which keeps the zoomed distance.
    StepWith([&] { custom->OnMove({1.0f, 0.0f}); }, 100);
    EXPECT_NEAR(orbit.CameraTarget().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), orbit.CameraTarget()), orbit.TargetDistance(), 1e-3f);
}

TEST_F(ViewerModeTest, LookAtStartsFromTheLookPointInViewNotTheWorldOrigin)
{
    auto& look = Start<Modes::LookAtCameraMode, Config::LookAtConfig>();
    target->transform().SetPosition({10, 0, 0});
    Step();
    // Nothing in view: the look point was 100 ahead of the camera and glides from there.
    EXPECT_GT(look.CameraTarget().z, 50.0f);
    // Ten seconds for the glide to settle. The look point ends one unit above the target's
    // position.
    Step(600);
    EXPECT_NEAR((look.CameraTarget() - Vector3{10, 1, 0}).Magnitude(), 0.0f, 1e-2f);
    const Vector3 toPoint = (Vector3{10, 1, 0} - Camera().Position()).Normalized();
    // The dot product of two unit vectors is 1 when they agree; this tolerance allows an angle of
    // about 0.8 degrees.
    EXPECT_NEAR(Vector3::Dot(Camera().Forward(), toPoint), 1.0f, 1e-4f);
}

TEST_F(ViewerModeTest, LookAtRunsItsFinishCallbackOnceWhenATurnCompletes)
{
    auto& look = Start<Modes::LookAtCameraMode, Config::LookAtConfig>(
        [](Config::LookAtConfig& cfg) { cfg.SetBool("Default", "InterpolateTarget", false); });
    Step();
    // Without a target nothing re-arms the turn every physics step.
    engine::Object::DestroyImmediate(target);
    int finished = 0;
    auto count = [&] { ++finished; };
    look.RegisterFinishCallback(count);
    // Half a second is 30 frames. The checks after 29 and 31 frames leave one frame of margin on
    // either side of the end.
    look.LookAt({5, 0, 0}, 0.5f);
    Step(29);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(look.Turning());
    Step(2);
    EXPECT_EQ(finished, 1);
    // As long again as the turn itself, so a callback that fired on later frames or on a repeated
    // turn would be counted.
    Step(30);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(look.Turning());
}

} // namespace

namespace {

TEST_F(ViewerModeTest, OrbitResetGlidesTheLookPointToWhatLiesUnderThePointer)
{
    auto& orbit = Start<Modes::OrbitCameraMode, Config::OrbitConfig>();
    // One unit thick and centred on z = 8, so the face towards the camera lies at z = 7.5.
    SceneryBox("Wall", {0, 0, 8}, {20, 20, 1});
    Step();
    const float distance = orbit.TargetDistance();
    engine::Input::SimulateMousePosition({640, 360});
    const engine::Ray ray = camera->ScreenPointToRay({640, 360, 0});
    // Where the ray meets the wall's near face.
    const Vector3 aim = ray.GetPoint((7.5f - ray.origin.z) / ray.direction.z);
    // The reset is written straight into the input slot for a single frame. It is cleared after
    // that frame so that the glide is not asked for again while it runs.
    Input::InputManager::Instance().GetInput(Input::InputType::Reset) = {true, Input::InputType::Reset, true, true};
    Step();
    Input::InputManager::Instance().ResetInputArray();
    EXPECT_TRUE(orbit.Gliding());
    Step(40); // past "TargetInterpolation", 0.5 s
    EXPECT_FALSE(orbit.Gliding());
    EXPECT_LT((orbit.CameraTarget() - aim).Magnitude(), 0.1f);
    // The camera travels with the look point during the glide, so the distance measured before the
    // reset still holds.
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), orbit.CameraTarget()), distance, 1e-3f);
}

} // namespace
