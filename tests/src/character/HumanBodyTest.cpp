/*
 * Checks how a body takes impacts, hits and water, and how a ragdoll stands in for it. The fixture
 * puts up a floor, the managers and a shared wake-up template, and its tests build bodies on top
 * of these. They then call the body's entry points directly or move its transform by hand, with
 * simulation steps in between so that the sensor and the frame time are up to date. Results are
 * read from the health, the last-hit fields, the current ragdoll and the camera target. The
 * closing demo test stands apart from the fixture: it sets up its own data directory, layers and
 * runtime and plays a whole scene.
 */
#include "tests/src/character/SensorTestWorld.h"

#include "support/DevelopmentScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "src/camera/CameraManager.h"
#include "src/character/Human.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/SurfaceSensor.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleStatus.h"

#include <cmath>
#include <numbers>

using Game::Character::Human;
using Game::Character::PlayerInteractionsManager;
using Game::Character::SurfaceSensor;
using Game::Character::CharacterController::Player;

namespace HumanBodyTesting {

// A body standing on a floor, facing +z: the figure as its model, the figure's ragdoll, a surface sensor and
// a wake-up template, so that impacts knock it over.
class HumanBodyTest : public SensorTestWorld {
protected:
    HumanBodyTest()
    {
        Ground("Floor", {0, 0, 0}, {40, 1, 40});
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        interactions = managers->AddComponent<PlayerInteractionsManager>();
        // Hits with an owner raise an alarm, which asks the relations.
        managers->AddComponent<Game::FactionsManager>()->m_RelationManager =
            engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
        // One inactive template serves as the wake-up object of each body built by Body().
        wakeUpTemplate = engine::GameObject::Create("WakeUp");
        wakeUpTemplate->SetActive(false);
    }

    template <typename T = Human>
    T* Body(const std::string& name, const engine::Vector3& position)
    {
        // The ragdoll, the template, the model and the sensor are in place before Initialization,
        // which runs last.
        T* body = Sensor<T>(name, position, 0.3f);
        body->Ragdoll = engine::Resources::LoadPrototype("Prefabs/FigureRagdoll");
        body->RagdollWakeUper = wakeUpTemplate;
        engine::GameObject* model = engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Figure"));
        model->transform().SetParent(&body->transform(), false);
        // The type of `body` depends on T, so the language needs `template` here to read the angle
        // brackets as template arguments.
        SurfaceSensor* sensor = body->gameObject().template AddComponent<SurfaceSensor>();
        // Water belongs in the mask because the swimming and drowning tests wait for IsInWater.
        sensor->SurfaceLayerMask = engine::Layers::GetMask({"Terrain", "Water"});
        sensor->TransformPositionOffset = {0, 0.5f, 0};
        body->Initialization(true, false);
        return body;
    }

    // A collision as the body hears it: the other side closing at `speed` along `direction`.
    static engine::Collision Impact(engine::Collider* other, const engine::Vector3& direction, float speed)
    {
        // `direction` should have length 1, so that the closing speed equals `speed`. The single
        // contact sits at a fixed point, and `other` may be null.
        engine::Collision c;
        c.collider = other;
        c.relativeVelocity = direction * speed;
        c.contacts.push_back({{0, 1, 0}, direction, 0.0f, nullptr, other});
        return c;
    }

    PlayerInteractionsManager* interactions = nullptr;
    engine::GameObject* wakeUpTemplate = nullptr;
};

TEST_F(HumanBodyTest, HardImpactsHurtAndKnockDownSoftOnesDoNothing)
{
    // A car: its body collider, its status and its driver.
    engine::GameObject* car = engine::GameObject::Create("Car");
    auto* vehicle = car->AddComponent<Game::Vehicle::DrivableVehicle>();
    engine::GameObject* statusObject = engine::GameObject::Create("Status");
    // Collider and status share a child of the car, while the driver is known to the vehicle on
    // the parent. The owner expected below is that driver, although the impact names just the
    // collider.
    statusObject->transform().SetParent(&car->transform(), false);
    auto* carCollider = statusObject->AddComponent<engine::BoxCollider>();
    statusObject->AddComponent<Game::Vehicle::VehicleStatus>();
    auto* driver = engine::GameObject::Create("Driver")->AddComponent<Game::Vehicle::DriverStatus>();
    vehicle->CurrentDriver = driver;
    // Placed 30 up, out of the bodies' way: it matters here as the collider handed to Impact.
    engine::BoxCollider& truck = SceneryBox("Truck", {0, 30, 0}, {1, 1, 1}, "BigDynamic");

    struct Case {
        const char* what;
        engine::Collider* other;
        engine::Vector3 direction; // the way the other moves; the body faces +z
        float speed;
        bool hero;
        float damage; // 0: nothing happens
    };
    // At 12, a head-on car costs 12, the same car from behind twice that (24) and the big dynamic
    // body three times (36), but the hero takes a plain 12 from the latter. A speed of 8 is below
    // what hurts at all.
    const Case cases[] = {
        {"head-on at 8", carCollider, {0, 0, -1}, 8, false, 0},
        {"from behind at 12", carCollider, {0, 0, 1}, 12, false, 24},
        {"head-on at 12", carCollider, {0, 0, -1}, 12, false, 12},
        {"a big dynamic body hits an npc-like body", &truck, {0, 0, -1}, 12, false, 36},
        {"a big dynamic body hits the hero", &truck, {0, 0, -1}, 12, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh body for each case, so the damage is counted from full health. Both branches
        // meet in Human*, and the cast below holds because a hero case builds a Player.
        Human* body = c.hero ? Body<Player>("Hero", {0, 1, 0}) : Body("Body", {0, 1, 0});
        interactions->SetPlayer(c.hero ? static_cast<Player*>(body) : nullptr);
        Steps(1);
        body->OnCollisionEnter(Impact(c.other, c.direction, c.speed));
        EXPECT_FLOAT_EQ(100.0f - body->Health.Current, c.damage);
        // With 12 damage the body still has 88 health, so the ragdoll comes from the impact and
        // not from death.
        EXPECT_EQ(body->CurrentRagdoll() != nullptr, c.damage > 0);
        if (c.damage > 0) {
            EXPECT_EQ(body->LastDamageType, Game::Character::DamageType::Collision);
            // The truck has no driver, so its hits must leave the owner null.
            EXPECT_EQ(body->LastHitOwner.Get(), c.other == carCollider ? driver : nullptr);
            EXPECT_FALSE(body->gameObject().ActiveSelf());
        }
        // The ragdoll is an object of its own and is cleared while the body still exists. The step
        // afterwards comes before the next body takes the same spot.
        body->ClearCurrentRagdoll();
        engine::Object::Destroy(&body->gameObject());
        Steps(1);
    }
}

TEST_F(HumanBodyTest, CountedProtectionKeepsTheBodyStandingWhileAnyRequestRemains)
{
    Human* body = Body("Body", {0, 1, 0});
    // Two requests and one release leave one request, so the protection still holds.
    body->SetRDCollInvul(true);
    body->SetRDCollInvul(true);
    body->SetRDCollInvul(false);
    EXPECT_TRUE(body->RDCollInvul());
    Steps(1);
    body->OnCollisionEnter(Impact(nullptr, {0, 0, -1}, 15));
    // Protection spares the body the fall but not the damage: 15 is taken from 100, at a speed
    // above the 12 that knocks down an unprotected body.
    EXPECT_FLOAT_EQ(body->Health.Current, 85.0f);
    EXPECT_EQ(body->CurrentRagdoll(), nullptr);
    body->SetRDCollInvul(false);
    body->SetRDCollInvul(false); // never below zero
    EXPECT_FALSE(body->RDCollInvul());
    // Had the extra release brought the count to -1, this request would only raise it to 0 and the
    // body would stay unprotected.
    body->SetRDCollInvul(true);
    EXPECT_TRUE(body->RDCollInvul());
}

TEST_F(HumanBodyTest, TheRagdollTakesTheModelsPoseAndTheCameraFollowsItsHips)
{
    engine::GameObject* rig = engine::GameObject::Create("GameCamera");
    // The rig is off while the camera component is added, so the component has its target before
    // it first becomes active.
    rig->SetActive(false);
    auto* camera = rig->AddComponent<Game::Character::CameraManager>();
    camera->CameraTarget = &engine::GameObject::Create("Start")->transform();
    rig->SetActive(true);

    Player* hero = Body<Player>("Hero", {3, 0, 2});
    interactions->SetPlayer(hero);
    // A turned body with a bent thigh, away from the origin: a ragdoll left in its prefab's pose
    // or place would fail the comparison below.
    hero->transform().SetRotation(engine::Quaternion::Euler({0, 40, 0}));
    engine::Transform* thigh = hero->GetHips()->Find("thigh.L");
    thigh->SetLocalRotation(engine::Quaternion::Euler({-35, 0, 10}));
    Steps(1);

    hero->ReplaceOnRagdoll(true, false);
    engine::GameObject* ragdoll = hero->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->ActiveInHierarchy());
    EXPECT_FALSE(hero->gameObject().ActiveSelf());
    engine::Transform* ragdollThigh = hero->GetRagdollHips()->Find("thigh.L");
    // No step runs between the replacement and these checks, so physics has not yet moved the
    // ragdoll away from the copied pose.
    EXPECT_LT((ragdollThigh->Position() - thigh->Position()).Magnitude(), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(ragdollThigh->Rotation(), thigh->Rotation()), 0.01f);
    EXPECT_EQ(ragdollThigh->gameObject().Layer(), hero->LayerNumber);
    EXPECT_EQ(camera->CameraTarget.Get(), hero->GetRagdollHips());

    hero->ClearCurrentRagdoll();
    // Clearing switches the ragdoll off and makes the body forget it; the pointer kept from before
    // still reaches the object.
    EXPECT_FALSE(ragdoll->ActiveSelf());
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
}

TEST_F(HumanBodyTest, AFinalRagdollingLaunchesEveryPartFromTheCappedDamage)
{
    Human* body = Body("Body", {0, 1, 0});
    Steps(1);
    // The hit of 80 along +x is held to 35, and the launch speed is a fifth of that: 35 / 5 = 7
    // along +x.
    body->OnHit(Game::Character::DamageType::Bullet, nullptr, 80, {0, 1, 0}, {1, 0, 0}, 0);
    body->ReplaceOnRagdoll(false, false);
    ASSERT_NE(body->CurrentRagdoll(), nullptr);
    // Read before any step, so gravity and joints have not changed the velocities, and exact
    // equality can be asked for.
    for (const auto* part : body->CurrentRagdoll()->GetComponentsInChildren<engine::Rigidbody>(true))
        EXPECT_EQ(part->Velocity(), engine::Vector3(7, 0, 0)) << part->gameObject().Name();
    EXPECT_FLOAT_EQ(body->LastDamage, 35.0f);
    EXPECT_EQ(body->VelocityDamage(), engine::Vector3(7, 0, 0));
}

TEST_F(HumanBodyTest, DrowningDealsWaterDamageByTheFrameTime)
{
    Human* body = Body("Body", {0, 1, 0});
    // The step sets the frame time that Drowning uses. A loss of 0.4 in 0.02 s is 20 health a
    // second, ten times the 2 passed in.
    Steps(1, 0.02f);
    body->Drowning(0.0f, 2.0f);
    EXPECT_NEAR(body->Health.Current, 100.0f - 0.4f, 1e-4f);
    EXPECT_EQ(body->LastDamageType, Game::Character::DamageType::Water);
}

TEST_F(HumanBodyTest, OnlyHorizontalSpeedAfterTheGraceTimeKnocksTheBodyOver)
{
    Human* body = Body("Body", {0, 1, 0});
    Steps(2);
    body->transform().SetPosition({100, 1, 0}); // right after enabling: no fall
    Steps(60);
    EXPECT_EQ(body->CurrentRagdoll(), nullptr);
    // About 3.2 s have now passed since the body was made, at 0.02 s a step.
    Steps(100); // past the grace time
    // The body is at x = 100, clear of the floor, so it can drop 50 m without meeting it. One
    // metre per step is 1 / 0.02 = 50 m/s, and vertical speed alone must not knock it over.
    for (int i = 0; i < 50 && !body->CurrentRagdoll(); ++i) {
        body->transform().SetPosition(body->transform().Position() + engine::Vector3{0, -1, 0}); // falling 50 m/s
        Steps(1);
    }
    EXPECT_EQ(body->CurrentRagdoll(), nullptr);
    // The sideways speed is 0.46 / 0.02 = 23 m/s. The loop ends as soon as a ragdoll appears and
    // gives up after 100 steps.
    for (int i = 0; i < 100 && !body->CurrentRagdoll(); ++i) {
        body->transform().SetPosition(body->transform().Position() + engine::Vector3{0.46f, 0, 0}); // 23 m/s
        Steps(1);
    }
    EXPECT_NE(body->CurrentRagdoll(), nullptr);
}

TEST_F(HumanBodyTest, StepsRunTheClipClockByTheMoveAmountAndSlowSteps)
{
    Human* body = Body("Body", {0, 1, 0});
    const auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/Footsteps/Asphalt1");
    ASSERT_NE(clip, nullptr);
    // The same clip twice, so the check of the source's clip holds whichever entry is chosen.
    body->footsteps = {clip, clip};
    Steps(2);
    engine::AudioSource* source = body->AudioSource.Get();

    // The silent call has to come first: once a step sounds, the source would be playing anyway.
    body->Footsteps(0.2f, 0.0f); // rate 0.1: silent
    EXPECT_FALSE(source->IsPlaying());

    body->Footsteps(1.0f, 0.0f); // starts the first step
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), clip);
}

TEST_F(HumanBodyTest, SwimmingEasesTheBodyToItsHeightBelowTheSurface)
{
    Water("Pool", {0, 2, 0}, {10, 5, 10});
    Human* body = Body("Body", {0, -1, 0});
    // The steps let the sensor find the water, and their length is the frame time Swim eases by.
    Steps(3, 0.02f);
    ASSERT_TRUE(body->IsInWater);
    body->Swim(); // a fifth of a step's lerp factor 5 x 0.02 towards 2 - 1.6
    // From -1 to the target 0.4 is 1.4; a tenth of it is 0.14, so one call brings the body to
    // -0.86.
    EXPECT_NEAR(body->transform().Position().y, -1.0f + 0.1f * (0.4f + 1.0f), 1e-4f);
}

// A body drowned in a pool becomes a ragdoll floating at the pool's surface: the water height is read before
// the body is put away.
TEST_F(HumanBodyTest, ADrownedBodysRagdollFloatsAtTheSurface)
{
    // Deep water beyond the floor's edge, so that only the float holds the body up.
    Water("Lake", {40, 2, 0}, {10, 30, 10});
    Human* body = Body("Body", {40, -1, 0});
    Steps(3, 0.02f);
    ASSERT_TRUE(body->IsInWater);
    // The second argument is true here, unlike in the other tests, and asks for the floating
    // ragdoll.
    body->ReplaceOnRagdoll(false, true);
    ASSERT_NE(body->CurrentRagdoll(), nullptr);
    Steps(200, 0.02f);
    // After 4 s the hips may bob between 0.5 and 3.5. They start near -1 over deep water, so
    // without the float they would sink out of this range.
    EXPECT_NEAR(body->GetRagdollHips()->Position().y, 2.0f, 1.5f);
}

// The figure walks along the bank, is knocked over the edge as a ragdoll and lies in the river.
TEST(RagdollDemoTest, TheFigureFallsIntoTheRiverAsARagdoll)
{
    SKIP_WITHOUT_DEVELOPMENT_SCENES();
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    engine::Layers::LoadDefaultTable();
    {
        engine::Runtime runtime;
        // Capturing starts before the scene is loaded, so errors and warnings from loading count
        // as well.
        engine::LogCapture log;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("RagdollDemo").IsValid());
        auto* walker = engine::GameObject::Find("Walker")->GetComponent<Human>();
        // 300 frames of 0.02 s, six seconds in all, for the walk, the knock and the fall.
        runtime.StepFrames(50 * 6, 0.02f);
        ASSERT_NE(walker->CurrentRagdoll(), nullptr);
        EXPECT_FALSE(walker->gameObject().ActiveSelf());
        const engine::Vector3 hips = walker->GetRagdollHips()->Position();
        const float surface = engine::GameObject::Find("River")->transform().Position().y;
        // Below the river's height and past x = 0, the hips are in the river and not on the bank.
        EXPECT_LT(hips.y, surface);
        EXPECT_GT(hips.x, 0.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    // The runtime and the log have ended with the block above, before the layer table and data
    // directory they ran on are reset for later tests.
    engine::Layers::Reset();
    engine::Paths::SetDataDirectory({});
}

} // namespace HumanBodyTesting
