#include "support/CameraRigTest.h"

#include "src/camera/config/ThirdPersonConfig.h"
#include "src/camera/modes/ThirdPersonCameraMode.h"
#include "src/combat/TargetManager.h"
#include "src/input/PositionFilter.h"

#include "engine/core/Time.h"

#include "engine/math/Quaternion.h"

#include <cmath>

using Game::Character::Config::ThirdPersonConfig;
using Game::Character::Modes::ThirdPersonCameraMode;
using engine::Vector3;

namespace {

constexpr float Deg = 0.017453292f;

// The third-person mode as the start mode, following "Target" at the origin. The mode looks at the target
// point itself: the shipped framing's lift of the look point above the hero's feet is taken off.
class ThirdPersonTest : public CameraRigTest {
protected:
    ThirdPersonCameraMode& Start(const std::function<void(ThirdPersonConfig&)>& tune = {},
                                 const Vector3& cameraAt = {0, 0, -4})
    {
        mode = &StartMode<ThirdPersonCameraMode, ThirdPersonConfig>("ThirdPerson", [&](ThirdPersonConfig& c) {
            config = &c;
            c.SetVector3("Default", "TargetOffset", Vector3::Zero());
            if (tune)
                tune(c);
        }, cameraAt);
        return *mode;
    }
    float Pitch() const { return -std::asin(Camera().Forward().y) / Deg; }

    ThirdPersonConfig* config = nullptr;
    ThirdPersonCameraMode* mode = nullptr;
};

} // namespace

TEST_F(ThirdPersonTest, AfterActivationTheCameraIsBehindTheTargetAtTheDefaultPitch)
{
    struct Case {
        float yaw;
        float pitch;
    };
    for (const Case c : {Case{0, 20}, Case{90, 0}, Case{-135, 35}}) {
        SCOPED_TRACE(c.yaw);
        target->transform().SetRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        Start([&](ThirdPersonConfig& cfg) {
            cfg.SetFloat("Default", "DefaultYRotation", c.pitch);
            cfg.SetFloat("Default", "Distance", 4.0f);
        });
        Step(90);
        const Vector3 forward = Camera().Forward();
        EXPECT_NEAR(std::atan2(forward.x, forward.z), c.yaw * Deg, 1e-3f);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-2f);
        // With free view the camera looks at the target point from the configured distance.
        EXPECT_NEAR((Camera().Position() - (target->transform().Position() - forward * 4.0f)).Magnitude(), 0.0f, 0.02f);
        EXPECT_NEAR(lens->FieldOfView(), 60.0f, 1e-3f);
        for (engine::GameObject* o : {&mode->gameObject(), &manager->gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}

TEST_F(ThirdPersonTest, WallBehindTheTargetPullsTheCameraIn)
{
    Start([](ThirdPersonConfig& cfg) { cfg.SetFloat("Default", "Distance", 4.0f); });
    // The wall's face 3 behind the look point; the simple probe keeps its tolerance of 0.5 off it.
    SceneryBox("Wall", {0, 0, -3.5f}, {10, 10, 1});
    Step(150);
    EXPECT_NEAR(Camera().Position().z, -2.5f, 0.02f);
}

TEST_F(ThirdPersonTest, AWallNearerThanTheMinimumDistanceKeepsTheCameraOutOfIt)
{
    // With his back to a wall the camera may not keep its minimum distance (0.5) and stay out of the wall: it
    // comes forward along its view instead, a tenth off the wall.
    struct Case {
        float wall; // behind the look point
        float distance;
    };
    for (const Case c : {Case{0.8f, 0.5f}, Case{0.45f, 0.35f}, Case{0.25f, 0.15f}}) {
        SCOPED_TRACE(c.wall);
        Start([](ThirdPersonConfig& cfg) {
            cfg.SetFloat("Default", "Distance", 4.0f);
            cfg.SetFloat("Default", "DefaultYRotation", 0.0f);
        });
        engine::BoxCollider& wall = SceneryBox("Wall", {0, 0, -c.wall - 0.5f}, {10, 10, 1});
        Step(150);
        EXPECT_NEAR(Camera().Position().z, -c.distance, 0.02f);
        EXPECT_GT(Camera().Position().z, -c.wall) << "inside the wall";
        for (engine::GameObject* o : {&mode->gameObject(), &manager->gameObject(), &wall.gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}

TEST_F(ThirdPersonTest, RotationInputStopsExactlyAtThePitchLimit)
{
    Start();
    Step(70); // past the hold behind the target
    custom->OnRotate({0.0f, -1000.0f});
    Step();
    EXPECT_NEAR(Pitch(), config->GetFloat("RotationYMax"), 1e-3f);
    custom->OnRotate({0.0f, 1000.0f});
    Step();
    EXPECT_NEAR(Pitch(), config->GetFloat("RotationYMin"), 1e-3f);
}

TEST_F(ThirdPersonTest, DeadZoneHoldsTheTargetPointUntilTheTargetLeavesTheEllipse)
{
    struct Case {
        const char* name;
        Vector3 move;
        Vector3 point;
    };
    const Case cases[] = {
        {"along the view, inside", {0, 0, 1.5f}, {0, 0, 0}},
        {"across the view, outside", {1.5f, 0, 0}, {0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform().SetPosition({0, 0, 0});
        Start([](ThirdPersonConfig& cfg) { cfg.SetVector2("Default", "DeadZone", {1, 2}); });
        Step(10);
        target->transform().SetPosition(c.move);
        Step(60);
        EXPECT_NEAR((mode->TargetPos() - c.point).Magnitude(), 0.0f, 1e-3f);
        for (engine::GameObject* o : {&mode->gameObject(), &manager->gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}

TEST_F(ThirdPersonTest, FollowSpeedCountsAtMostFiveUnitsAFrame)
{
    Start();
    Step(5);
    target->transform().SetPosition({20, 0, 0});
    // With no spring and no dead zone the target point jumps with the filter; the speed of one frame is capped.
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        fastest = std::max(fastest, mode->TargetVelocity());
    }
    EXPECT_LE(fastest, 5.0f / Frame + 1e-2f);
    EXPECT_GT(fastest, 0.0f);
}

namespace {

float Yaw(const Vector3& forward) { return std::atan2(forward.x, forward.z); }

} // namespace

TEST_F(ThirdPersonTest, AfterIdleTimeTheCameraRecentresOnceAndThenStaysUnderThePlayer)
{
    Start();
    Step(70);
    custom->OnRotate({0.2f, 0.0f});
    Step();
    custom->OnRotate({0.0f, 0.0f});
    const float turned = Yaw(Camera().Forward());
    EXPECT_GT(turned, 1.0f);
    // Held for the idle timeout, then turned back behind the target.
    Step(50);
    EXPECT_NEAR(Yaw(Camera().Forward()), turned, 1e-3f);
    Step(180);
    EXPECT_LT(std::abs(Yaw(Camera().Forward())), 0.1f);
    // Done re-centring: a target that turns away is not followed until the player rotates again.
    const float settled = Yaw(Camera().Forward());
    target->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Step(180);
    EXPECT_NEAR(Yaw(Camera().Forward()), settled, 1e-3f);
}

TEST_F(ThirdPersonTest, StartingToAimPullsTowardsTheAutoAimTargetForItsDuration)
{
    auto* aiming = engine::GameObject::Create("Targeting")->AddComponent<Game::Combat::TargetManager>();
    aiming->AutoAimTarget = &engine::GameObject::Create("Enemy")->transform();
    aiming->AutoAimTarget->SetPosition({5, 0, 0});
    Start();
    custom->OnRotate({0.0f, 0.0f});
    Step(70);
    // Without a crosshair the service starts with auto-aim off; the player switches it on.
    aiming->UseAutoAim = true;
    const float before = Yaw(Camera().Forward());
    custom->OnAim(true);
    Step(15); // past the 0.2 s of the pull
    const float pulled = Yaw(Camera().Forward());
    EXPECT_GT(pulled, before + 0.05f);
    Step(30);
    EXPECT_NEAR(Yaw(Camera().Forward()), pulled, 1e-3f);
    // Aiming again pulls again.
    custom->OnAim(false);
    Step();
    custom->OnAim(true);
    Step(5);
    EXPECT_GT(Yaw(Camera().Forward()), pulled + 0.01f);
}

TEST_F(ThirdPersonTest, TheResetInputPutsTheCameraBehindTheTargetWithinATenthOfASecond)
{
    Start([](ThirdPersonConfig& cfg) { cfg.SetFloat("Default", "DefaultYRotation", 20.0f); });
    Step(70);
    custom->OnRotate({0.2f, 0.1f});
    Step();
    custom->OnRotate({0.0f, 0.0f});
    EXPECT_GT(std::abs(Yaw(Camera().Forward())), 1.0f);
    SetSlot(Game::Character::Input::InputType::Reset, true);
    Step(5);
    EXPECT_NEAR(Yaw(Camera().Forward()), 0.0f, 1e-3f);
    EXPECT_NEAR(Pitch(), 20.0f, 1e-2f);
}

TEST_F(ThirdPersonTest, WithoutASpringTheTargetPointIsTheFilteredPositionAndWithOneItLags)
{
    // One physics step a frame, so the filter takes one sample a frame.
    const float step = engine::Time::FixedDeltaTime();
    for (const float spring : {0.0f, 0.5f}) {
        SCOPED_TRACE(spring);
        target->transform().SetPosition({0, 0, 0});
        Start([&](ThirdPersonConfig& cfg) { cfg.SetFloat("Default", "Spring", spring); });
        Game::Character::Input::PositionFilter filter(Game::Character::Modes::TargetPointFollower::FilterSamples,
                                                      Game::Character::Modes::TargetPointFollower::FilterWeight);
        filter.Reset({0, 0, 0});
        target->transform().SetPosition({9, 0, 0});
        for (int i = 0; i < 5; ++i) {
            Step(1, step);
            filter.AddSample(target->transform().Position());
        }
        if (spring == 0.0f)
            EXPECT_NEAR((mode->TargetPos() - filter.GetValue()).Magnitude(), 0.0f, 1e-4f);
        else
            EXPECT_LT(mode->TargetPos().x, filter.GetValue().x - 0.5f);
        for (engine::GameObject* o : {&mode->gameObject(), &manager->gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}

TEST_F(ThirdPersonTest, ZoomFactorIsTheDistanceCompressedBeyondOne)
{
    const float e2 = std::exp(2.0f);
    struct Case {
        float distance;
        bool orthographic;
        float zoom;
    };
    // Orthographic: the size is half the distance.
    for (const Case c : {Case{0.5f, false, 0.5f}, Case{1.0f, false, 1.0f}, Case{e2, false, e2 / 3.0f},
                         Case{2.0f * e2, true, e2 / 3.0f}}) {
        SCOPED_TRACE(c.distance);
        Start({}, {0, 0, -c.distance});
        mode->EnableOrthoCamera(c.orthographic);
        EXPECT_NEAR(mode->GetZoomFactor(), c.zoom, 1e-4f);
        for (engine::GameObject* o : {&mode->gameObject(), &manager->gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}

TEST_F(ThirdPersonTest, TheOrthographicKeySwitchesTheCameraBothWays)
{
    Start([](ThirdPersonConfig& cfg) { cfg.SetFloat("Default", "Distance", 4.0f); });
    Step(90);
    config->SetBool("Default", "Orthographic", true);
    Step();
    ASSERT_TRUE(camera->orthographic());
    EXPECT_NEAR(camera->orthographicSize(), 2.0f, 0.02f);
    config->SetBool("Default", "Orthographic", false);
    Step();
    EXPECT_FALSE(camera->orthographic());
    EXPECT_NEAR((Camera().Position() - target->transform().Position()).Magnitude(), 4.0f, 0.05f);
}

TEST_F(ThirdPersonTest, CrouchingPutsTheHeadAtOnePointTwoWhateverTheCollisionSays)
{
    Start();
    target->transform().SetPosition({1, 2, 3});
    for (const bool crouch : {true, false}) {
        custom->OnCrouch(crouch);
        const float height = crouch ? 1.2f : collision->GetHeadOffset();
        EXPECT_EQ(mode->GetTargetHeadPos(), Vector3(1, 2 + height, 3)) << crouch;
    }
    EXPECT_NE(collision->GetHeadOffset(), 1.2f);
}

TEST_F(ThirdPersonTest, ADistanceOfZeroKeepsTheCameraFinite)
{
    // With the view collision and without it (then the free distance is the configured 0).
    for (const bool withCollision : {true, false}) {
        SCOPED_TRACE(withCollision);
        if (!withCollision)
            engine::Object::DestroyImmediate(collision);
        Start([](ThirdPersonConfig& cfg) { cfg.SetFloat("Default", "Distance", 0.0f); });
        Step(90);
        const Vector3 p = Camera().Position();
        const Vector3 f = Camera().Forward();
        for (const float v : {p.x, p.y, p.z, f.x, f.y, f.z, mode->TargetDistance()})
            EXPECT_TRUE(std::isfinite(v));
        for (engine::GameObject* o : {&mode->gameObject(), &manager->gameObject()})
            engine::Object::DestroyImmediate(o);
    }
}
