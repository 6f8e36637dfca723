/*
 * Checks how GameInput::FindWaypointPosition turns a screen point into a world position by looking
 * along the camera's view. The fixture assembles a camera rig at the origin, and each test places
 * walls or trigger volumes ahead of it. Success gives the point on the first hit that qualifies;
 * failure returns false and sets the position to zero.
 */
#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/CollisionConfig.h"
#include "src/input/GameInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using Game::Character::Input::GameInput;
using engine::Vector2;
using engine::Vector3;

namespace {

// A rig camera at the origin looking along +z, with the view collision at its default settings.
class FindWaypointPositionTest : public ::testing::Test {
protected:
    static constexpr Vector2 ScreenCentre{640.0f, 360.0f};

    FindWaypointPositionTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        engine::GameObject* rig = engine::GameObject::Create("GameCamera");
        rig->AddComponent<Game::Character::Config::CollisionConfig>();
        rig->AddComponent<Game::Character::Collision::CameraCollision>();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        // Kept inactive while it is assembled, so the rig's camera list is filled before the
        // components go live together.
        camera->SetActive(false);
        auto* lens = camera->AddComponent<engine::Camera>();
        camera->AddComponent<Game::Character::MultiCamera>()->rigCameras = {lens};
        camera->AddComponent<Game::Character::CameraManager>();
        camera->SetActive(true);
        runtime.StepFrames(1, 0.02f);
    }
    ~FindWaypointPositionTest() override
    {
        // Both settings are static, so they are put back for the tests that follow.
        engine::Paths::SetDataDirectory({});
        engine::Layers::Reset();
    }

    engine::BoxCollider& WallAt(float z, bool trigger = false)
    {
        engine::GameObject* o = engine::GameObject::Create(trigger ? "Volume" : "Wall");
        // The box is 1 deep, so shifting its centre by half puts the near face at z: 12 gives a
        // centre of 12.5 and a face at 12.
        o->transform().SetPosition({0.0f, 0.0f, z + 0.5f});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({10.0f, 10.0f, 1.0f});
        box->SetTrigger(trigger);
        return *box;
    }

    // As a member it exists before the constructor body creates objects.
    engine::Runtime runtime;
};

TEST_F(FindWaypointPositionTest, EmptySkyIsAFailureAtTheOrigin)
{
    // Starts nonzero so that the check can tell a written zero from an untouched value.
    Vector3 pos{1.0f, 1.0f, 1.0f};
    EXPECT_FALSE(GameInput::FindWaypointPosition(ScreenCentre, pos));
    EXPECT_EQ(pos, Vector3::Zero());
}

TEST_F(FindWaypointPositionTest, NonBlockingNearestHitIsSkippedForTheWallBehind)
{
    WallAt(5.0f, true);
    WallAt(12.0f);
    Vector3 pos;
    ASSERT_TRUE(GameInput::FindWaypointPosition(ScreenCentre, pos));
    EXPECT_NEAR(pos.z, 12.0f, 1e-3f);
}

TEST_F(FindWaypointPositionTest, HitsThatAllDoNotQualifyAreAFailure)
{
    // The view does meet a collider here, but a trigger does not qualify, so the outcome matches
    // the empty sky.
    WallAt(5.0f, true);
    Vector3 pos{1.0f, 1.0f, 1.0f};
    EXPECT_FALSE(GameInput::FindWaypointPosition(ScreenCentre, pos));
    EXPECT_EQ(pos, Vector3::Zero());
}

} // namespace
