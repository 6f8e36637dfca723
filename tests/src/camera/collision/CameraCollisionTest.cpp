/*
 * Drives the view collision through ProcessCollision against boxes placed behind the look point or
 * beside it, and checks the distance, target share, clear distance, fades and near plane that come
 * back. Process puts the look point and the head both at the origin, so the tests of the target
 * pull call ProcessCollision themselves with the two apart. Settings are changed on the fixture's
 * config after the collision has started and count from the next call. The host appends what it is
 * asked to do, so a test that runs several cases clears those lists between them.
 */
#include "CollisionTestRig.h"

#include "src/camera/collision/IgnoreCollision.h"
#include "src/camera/collision/TransparentCollision.h"

#include <cmath>
#include <functional>

using Game::Character::Collision::CameraCollision;
using Game::Character::Collision::CollisionClass;
using Game::Character::Collision::IgnoreCollision;
using Game::Character::Collision::TransparentCollision;

namespace {

// The numbers the host reports as the current mode; 11 is the one a marker listing Type::Fly
// matches.
constexpr std::int32_t ThirdPersonMode = 0;
constexpr std::int32_t FlyMode = 11;

} // namespace

TEST_F(CollisionTest, WallHalfwayShortensTheSimpleAnswerByTheTolerance)
{
    // The wall's face is at 4 of the wanted 8, and the tolerance of 0.5 leaves 3.5. Head and look
    // point coincide here, so nothing can shorten the target and its share stays 1.
    WallBehind(4.0f);
    const Answer answer = Process();
    EXPECT_NEAR(answer.distance, 3.5f, 1e-3f);
    EXPECT_FLOAT_EQ(answer.target, 1.0f);
}

TEST_F(CollisionTest, SphericalAlgorithmSweepsFromJustInFrontOfTheTarget)
{
    UseAlgorithm("Spherical");
    WallBehind(4.0f);
    // The sphere of 0.1 starts 0.1 in front of the look point, so it touches the wall after 4.0; stand-off 0.5.
    EXPECT_NEAR(Process().distance, 3.5f, 1e-3f);
}

TEST_F(CollisionTest, VolumetricAlgorithmTakesTheNearestConeRay)
{
    UseAlgorithm("Volumetric");
    WallBehind(4.0f);
    // Three rays from a ring of 0.5 around the look point to a ring of 1 around the camera, nudged left,
    // forward and right. The forward-nudged one is the steepest: its z runs 7 for 8 of cone length, with a
    // sideways part of 0.5 (the ring difference). Stand-off: tolerance 0.5 plus 0.5.
    const float forwardRay = 4.0f * std::sqrt(0.25f + 49.0f) / 7.0f;
    // This comes to about 4.010 − 1 = 3.010, far enough from the 3.5 of the other two algorithms
    // that running one of them instead would fail.
    EXPECT_NEAR(Process().distance, forwardRay - 1.0f, 1e-3f);
}

TEST_F(CollisionTest, OnlySolidUnmarkedCollidersBlock)
{
    // `mark` changes a wall that already stands, and `faded` says whether the host must be asked
    // to fade it. A fade goes with the full distance: a transparent wall never shortens the view.
    struct Case {
        const char* name;
        std::function<void(engine::BoxCollider&)> mark;
        float distance;
        bool faded;
    };
    const Case cases[] = {
        {"plain", [](engine::BoxCollider&) {}, 3.5f, false},
        {"player tag", [](engine::BoxCollider& c) { c.gameObject().SetTag("Player"); }, WantedDistance, false},
        {"trigger", [](engine::BoxCollider& c) { c.SetTrigger(true); }, WantedDistance, false},
        {"transparent tag", [](engine::BoxCollider& c) { c.gameObject().SetTag("CameraTransparent"); }, WantedDistance, true},
        {"transparent marker", [](engine::BoxCollider& c) { c.gameObject().AddComponent<TransparentCollision>(); },
         WantedDistance, true},
        {"ignore marker for all modes", [](engine::BoxCollider& c) { c.gameObject().AddComponent<IgnoreCollision>(); },
         WantedDistance, false},
        // Markers are data: switched off, they count all the same.
        {"disabled ignore marker", [](engine::BoxCollider& c) { c.gameObject().AddComponent<IgnoreCollision>()->SetEnabled(false); },
         WantedDistance, false},
        {"disabled transparent marker",
         [](engine::BoxCollider& c) { c.gameObject().AddComponent<TransparentCollision>()->SetEnabled(false); },
         WantedDistance, true},
    };
    for (const Case& c : cases) {
        // The wall carries the case's name, so the host's record shows which object was faded.
        engine::BoxCollider& wall = WallBehind(4.0f, c.name);
        c.mark(wall);
        host->faded.clear();
        EXPECT_NEAR(Process().distance, c.distance, 1e-3f) << c.name;
        EXPECT_EQ(host->faded, c.faded ? std::vector<std::string>{c.name} : std::vector<std::string>{}) << c.name;
        // No frame runs inside the loop, so the wall has to go at once; left standing, it would
        // block the next case at 3.5.
        engine::Object::DestroyImmediate(&wall.gameObject());
    }
}

TEST_F(CollisionTest, TransparentOccluderInFrontOfAWallIsFadedAndTheWallStillBlocks)
{
    // The glass is nearer than the wall. If it blocked, the answer would be 2 − 0.5 = 1.5; the
    // expected 4.5 comes from the wall at 5.
    WallBehind(2.0f, "Glass").gameObject().SetTag("CameraTransparent");
    WallBehind(5.0f);
    EXPECT_NEAR(Process().distance, 4.5f, 1e-3f);
    EXPECT_EQ(host->faded, std::vector<std::string>{"Glass"});
}

TEST_F(CollisionTest, IgnoreMarkerWorksOnlyForTheModesItLists)
{
    auto* marker = WallBehind(4.0f).gameObject().AddComponent<IgnoreCollision>();
    marker->NeededCameraMods = {Game::Character::Modes::Type::Fly};
    struct Case {
        std::optional<std::int32_t> mode;
        float distance;
    };
    // A marker with a list counts only in a listed mode, so with no current mode at all the wall
    // blocks. The table above shows the other side: a marker without a list is ignored in that
    // same state.
    const Case cases[] = {{ThirdPersonMode, 3.5f}, {FlyMode, WantedDistance}, {std::nullopt, 3.5f}};
    for (const Case& c : cases) {
        host->currentMode = c.mode;
        EXPECT_NEAR(Process().distance, c.distance, 1e-3f) << c.mode.value_or(-1);
    }
}

TEST_F(CollisionTest, AnswerStaysBetweenMinDistanceAndTheWantedDistance)
{
    // The open view has to be measured before the wall is built. With the wall at 0.6 the
    // tolerance alone would give 0.1, which is raised to the minimum of 0.5.
    EXPECT_FLOAT_EQ(Process().distance, WantedDistance);
    WallBehind(0.6f);
    EXPECT_FLOAT_EQ(Process().distance, 0.5f);
}

TEST_F(CollisionTest, TheClearDistanceKeepsTheCameraOutOfAWallNearerThanTheMinimumDistance)
{
    // The answer stays at the minimum distance; the clear distance is where the camera may really stand.
    struct Case {
        const char* name;
        std::optional<float> wall;
        float distance;
        float clear;
    };
    // Near walls leave 0.1 in front of them: 0.6 gives a clear 0.5 and 0.3 gives 0.2, while 0.05
    // ends at 0 instead of below it. For the far wall the clear distance is no longer than the
    // answer, 3.5.
    const Case cases[] = {
        {"open view", std::nullopt, WantedDistance, WantedDistance},
        {"wall far off", 4.0f, 3.5f, 3.5f},
        {"room for the minimum", 0.6f, 0.5f, 0.5f},
        {"wall nearer than the minimum", 0.3f, 0.5f, 0.2f},
        {"wall at the look point", 0.05f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::BoxCollider* wall = c.wall ? &WallBehind(*c.wall) : nullptr;
        float target = 0, distance = 0, clear = 0;
        collision->ProcessCollision({0, 0, 0}, {0, 0, 0}, engine::Vector3::Forward(), WantedDistance, target, distance, clear);
        EXPECT_NEAR(distance, c.distance, 1e-3f);
        EXPECT_NEAR(clear, c.clear, 1e-3f);
        if (wall)
            engine::Object::DestroyImmediate(&wall->gameObject());
    }
    // Switched off, the clear distance also ignores the wall at 0.3.
    collision->Enable(false);
    float target = 0, distance = 0, clear = 0;
    WallBehind(0.3f);
    collision->ProcessCollision({0, 0, 0}, {0, 0, 0}, engine::Vector3::Forward(), WantedDistance, target, distance, clear);
    EXPECT_FLOAT_EQ(clear, WantedDistance) << "disabled";
}

TEST_F(CollisionTest, DisabledCollisionGivesTheFullDistanceAndNoPull)
{
    // Both obstacles would count if collision were on: the wall lies behind the look point, and
    // the post spans x from 1 to 1.5, between the head at 0 and the look point at 2.
    WallBehind(4.0f);
    SceneryBox("Post", {1.25f, 2, 0}, {0.5f, 10, 0.5f});
    collision->Enable(false);
    float target = 0, distance = 0;
    collision->ProcessCollision({2, 2, 0}, {0, 2, 0}, engine::Vector3::Forward(), WantedDistance, target, distance);
    EXPECT_FLOAT_EQ(distance, WantedDistance);
    EXPECT_FLOAT_EQ(target, 1.0f);
}

TEST_F(CollisionTest, WallBetweenHeadAndLookPointPullsTheTargetIn)
{
    // Over-the-shoulder look point 2 to the right of the head, a post whose face is 1 from the head: the
    // clear part is 1 − 0.5 (the target sphere) of 2.
    SceneryBox("Post", {1.25f, 2, 0}, {0.5f, 1, 0.5f});
    float target = 0, distance = 0;
    collision->ProcessCollision({2, 2, 0}, {0, 2, 0}, engine::Vector3::Forward(), WantedDistance, target, distance);
    // `target` is a share of the way from head to look point, not a length: 0.5 of 2 is 0.25. The
    // post ends at x = 1.5, beside the line behind the look point, so the distance stays full.
    EXPECT_NEAR(target, 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(distance, WantedDistance);
}

TEST_F(CollisionTest, NearClipPlaneDropsBelowTwoMetres)
{
    // Started with the configured plane.
    EXPECT_EQ(host->nearClipPlanes, std::vector<float>{0.01f});
    // The near plane follows the distance even with collision switched off.
    collision->Enable(false);
    // The cameras change only when the wanted plane differs from the applied one.
    struct Case {
        float distance;
        std::vector<float> applied;
    };
    // The order matters, since each row starts from the plane the previous one left. 1.9 switches
    // to 0.07 and 1.5 keeps it; exactly 2.0 is no longer below the limit and switches back, and
    // 5.0 changes nothing.
    const Case cases[] = {{1.9f, {0.07f}}, {1.5f, {}}, {2.0f, {0.01f}}, {5.0f, {}}};
    for (const Case& c : cases) {
        host->nearClipPlanes.clear();
        Process(c.distance);
        EXPECT_EQ(host->nearClipPlanes, c.applied) << c.distance;
    }
}

TEST_F(CollisionTest, GetCollisionClassUsesTheConfiguredTags)
{
    // The new tag replaces the default "Player" rather than joining it, so the box tagged "Player"
    // becomes an ordinary obstacle.
    config->SetString("Default", "IgnoreCollisionTag", "Hero");
    engine::BoxCollider& player = SceneryBox("Tagged player", {0, 0, 5}, {1, 1, 1});
    player.gameObject().SetTag("Player");
    engine::BoxCollider& hero = SceneryBox("Tagged hero", {0, 0, 7}, {1, 1, 1});
    hero.gameObject().SetTag("Hero");
    EXPECT_EQ(collision->GetCollisionClass(player), CollisionClass::Collision);
    EXPECT_EQ(collision->GetCollisionClass(hero), CollisionClass::Ignore);
    EXPECT_EQ(CameraCollision::Instance(), collision);
}

TEST_F(CollisionTest, GettersReadTheirKeys)
{
    // This tolerance is the 0.5 in the distances expected above; a new default would move those
    // too.
    EXPECT_FLOAT_EQ(collision->GetRaycastTolerance(), 0.5f);
    EXPECT_FLOAT_EQ(collision->GetClipSpeed(), 0.05f);
    EXPECT_FLOAT_EQ(collision->GetTargetClipSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(collision->GetReturnSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(collision->GetReturnTargetSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(collision->GetHeadOffset(), 1.6f);
}
