/*
 * Runs three camera modes on the test rig and compares the camera's pose with values worked out by
 * hand. A test places the target, attaches a mode with a start position for the camera, and steps
 * at least one frame before measuring. Further frames then show whether the camera circles, closes
 * in, creeps towards a viewpoint or stays put.
 */
#include "support/CameraRigTest.h"

#include "src/camera/config/DeadConfig.h"
#include "src/camera/config/EmptyConfig.h"
#include "src/camera/modes/DeadCameraMode.h"
#include "src/camera/modes/EmptyCameraMode.h"
#include "src/camera/modes/ShopCameraMode.h"

#include "engine/math/Quaternion.h"

#include <cmath>

using namespace Game::Character;
using engine::Vector3;

namespace {

constexpr float Deg = 0.017453292f;

class StillModeTest : public CameraRigTest {
protected:
    // In degrees, positive when looking down: a forward y of -0.766 gives about 50.
    float Pitch() const { return -std::asin(Camera().Forward().y) / Deg; }
    // In radians, zero along +z and growing towards +x. The value jumps at pi, so two yaws can be
    // subtracted only while the turn stays clear of that seam.
    static float Yaw(const Vector3& forward) { return std::atan2(forward.x, forward.z); }
};

} // namespace

TEST_F(StillModeTest, TheDeadCameraCirclesTheBodyAtItsPitchAndSpeed)
{
    // The body lies where the hero fell; the camera was 5 units behind it.
    target->transform().SetPosition({10, 0, 10});
    StartMode<Modes::DeadCameraMode, Config::DeadConfig>("Dead", [](Config::DeadConfig& cfg) {
        cfg.SetFloat("Default", "RotationSpeed", 0.5f);
        cfg.SetFloat("Default", "Angle", 50.0f);
        cfg.SetBool("Default", "Collision", false);
    }, {10, 0, 5});
    Step();
    const float start = Yaw(Camera().Forward());
    EXPECT_NEAR(Pitch(), 50.0f, 1e-2f);
    // Sixty frames make one second, so a speed of 0.5 must add 0.5 radians.
    Step(60);
    EXPECT_NEAR(Yaw(Camera().Forward()) - start, 0.5f, 1e-3f);
    EXPECT_NEAR(Pitch(), 50.0f, 1e-2f);
    // Without the view collision the circle keeps the distance of the switch, not "Distance" (2).
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), {10, 0, 10}), 5.0f, 1e-3f);
    // The right distance alone would not show where the camera looks; going 5 units along the view
    // must also end at the body.
    EXPECT_NEAR((Camera().Position() + Camera().Forward() * 5.0f - Vector3{10, 0, 10}).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(StillModeTest, WithTheViewCollisionTheDeadCameraClosesInToItsDistance)
{
    StartMode<Modes::DeadCameraMode, Config::DeadConfig>("Dead", [](Config::DeadConfig& cfg) {
        cfg.SetFloat("Default", "Distance", 3.0f);
        cfg.SetBool("Default", "Collision", true);
    }, {0, 0, -8});
    Step(5 * 60);
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), target->transform().Position()), 3.0f, 1e-2f);
}

TEST_F(StillModeTest, TheShopCameraCoversOneHundredthOfTheWayEachFrame)
{
    engine::GameObject* room = engine::GameObject::Create("Room");
    room->transform().SetPosition({0, 0, 20});
    target->transform().SetParent(&room->transform(), false);
    // This is (1, 1, 22) in the world. The viewpoint takes -2 in place of the local x and keeps y
    // and z: local (-2, 1, 2), world (-2, 1, 22).
    target->transform().SetLocalPosition({1, 1, 2});
    engine::GameObject* object = Child("Shop");
    auto* shop = object->AddComponent<Modes::ShopCameraMode>();
    MakeManager(shop, {0, 0, 0});
    Step();
    ASSERT_NE(shop->PositionFinder(), nullptr);
    const Vector3 viewpoint = shop->PositionFinder()->transform().Position();
    // Two units along the room's negative x at the target's height and depth, looking at the target.
    EXPECT_NEAR((viewpoint - Vector3{-2, 1, 22}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((shop->PositionFinder()->transform().Forward() - Vector3{1, 0, 0}).Magnitude(), 0.0f, 1e-4f);
    const float before = Vector3::Distance(Camera().Position(), viewpoint);
    Step();
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), viewpoint), before * 0.99f, 1e-3f);
    // The share is per frame: a long frame covers no more than a short one.
    Step(1, 0.25f);
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), viewpoint), before * 0.99f * 0.99f, 1e-3f);
}

TEST_F(StillModeTest, ANewShopTargetMovesTheViewpointRatherThanMakingASecond)
{
    auto* shop = Child("Shop")->AddComponent<Modes::ShopCameraMode>();
    MakeManager(shop, {0, 0, 0});
    Step();
    engine::GameObject* finder = shop->PositionFinder();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->transform().SetPosition({5, 0, 5});
    // No frame is stepped after this call, so the viewpoint has to move within it.
    shop->SetCameraTarget(&other->transform());
    EXPECT_EQ(shop->PositionFinder(), finder);
    // The target has no parent here, so the x of -2 is a world coordinate and the target's own x
    // of 5 does not enter.
    EXPECT_NEAR((finder->transform().Position() - Vector3{-2, 0, 5}).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(StillModeTest, TheEmptyCameraLooksAtTheTargetOnceAndThenLeavesTheCameraAlone)
{
    target->transform().SetPosition({4, 0, 0});
    engine::GameObject* object = Child("Empty");
    object->AddComponent<Config::EmptyConfig>();
    auto* empty = object->AddComponent<Modes::EmptyCameraMode>();
    MakeManager(empty, {0, 0, -4});
    Step();
    // From (0, 0, -4) to (4, 0, 0) is (4, 0, 4), which points along (1, 0, 1).
    EXPECT_NEAR((Camera().Forward() - Vector3{1, 0, 1}.Normalized()).Magnitude(), 0.0f, 1e-4f);
    // Camera and target both move, so a mode that still followed or aimed would fail one of the
    // two checks below.
    Camera().SetPosition({7, 3, 1});
    target->transform().SetPosition({-5, 0, 9});
    Step(30);
    EXPECT_NEAR((Camera().Position() - Vector3{7, 3, 1}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((Camera().Forward() - Vector3{1, 0, 1}.Normalized()).Magnitude(), 0.0f, 1e-4f);
}
