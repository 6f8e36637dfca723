#include "CameraRigFixture.h"

#include "src/camera/config/ThirdPersonConfig.h"
#include "src/camera/modes/ThirdPersonCameraMode.h"

#include "engine/math/Quaternion.h"

#include <cmath>

using Game::Character::Config::ThirdPersonConfig;
using Game::Character::Modes::ThirdPersonCameraMode;
using engine::Vector3;

namespace {

constexpr float Deg = 0.017453292f;

// The third-person mode as the start mode, following "Target" at the origin.
class ThirdPersonTest : public CameraRigTest {
protected:
    ThirdPersonCameraMode& Start(const std::function<void(ThirdPersonConfig&)>& tune = {},
                                 const Vector3& cameraAt = {0, 0, -4})
    {
        engine::GameObject* object = Child("ThirdPerson");
        config = object->AddComponent<ThirdPersonConfig>();
        if (tune)
            tune(*config);
        mode = object->AddComponent<ThirdPersonCameraMode>();
        MakeManager(mode, cameraAt);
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
    Box("Wall", {0, 0, -3.5f}, {10, 10, 1});
    Step(150);
    EXPECT_NEAR(Camera().Position().z, -2.5f, 0.02f);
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
