/*
 * Takes a traffic car and its seated dummy driver from the pool and follows him from the seat to
 * the street, the water or his death. Seat fills the shared vehicle pointer, which ExitPoint and
 * most checks read, so it runs first in each test and a second call moves the pointer to the new
 * car. Damage goes through Shoot straight to the driver's hit box, while InitOutOfVehicle or
 * DropRagdoll turns the dummy into a real NPC, found through InitedStatusNPC. The traffic manager
 * made in the constructor shows through its count whether that NPC took a pedestrian slot and gave
 * it back.
 */
#include "tests/src/npc/SmartBrainWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "src/character/Player.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/RagdollDrowning.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableCar.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

namespace {

using Game::Character::DamageType;
using Game::NPC::DummyDriver;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::DriverStatus;
using engine::Quaternion;
using engine::Vector3;

// A traffic car of the city taken from the pool with one of the city's seated drivers in it, as the traffic
// seats them, beside a traffic manager that counts the pedestrians.
class DummyDriverTest : public npc_testing::SmartBrainWorld {
protected:
    DummyDriverTest()
    {
        traffic = engine::GameObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    }

    // Seats a driver in a pooled car at the origin. IsArmored is written on every call, false
    // included, because a pooled car may still carry the flag of an earlier use, and it is written
    // before InitDriver so that it holds when the driver is set up. One frame passes before the
    // driver is returned.
    DummyDriver& Seat(bool armoured = false, const std::string& driver = "CitizenDriver")
    {
        engine::GameObject* prototype = engine::Resources::LoadPrototype("Prefabs/Traffic/CityCarRed");
        vehicle = pool->GetFromPool(*prototype, {0, 0, 0}, engine::Quaternion::Identity())->GetComponent<DrivableCar>();
        vehicle->GetVehicleStatus()->IsArmored = armoured;
        auto* dummy = pool->GetFromPool<DummyDriver>(*engine::Resources::LoadPrototype("Prefabs/Traffic/" + driver)
                                                         ->GetComponent<DummyDriver>());
        dummy->transform().SetParent(&vehicle->transform(), false);
        dummy->InitDriver(vehicle);
        Frame();
        return *dummy;
    }
    // The index is not checked, so it must lie within the list of the car seated last; after the
    // resize to 2 in the last test only 0 and 1 are valid.
    const engine::Transform& ExitPoint(int index) const { return *vehicle->VehiclePoints.EnterFromPositions[index]; }
    // Calls OnHit directly, without a ray, so neither the car's body nor the aim can affect the
    // result. The hit lands at the hit box's own position and has no owner unless one is given.
    static void Shoot(DriverStatus& status, float damage, DamageType type = DamageType::Bullet,
                      Game::Character::HitEntity* owner = nullptr)
    {
        status.OnHit(type, owner, damage, status.transform().Position(), Vector3::Up(), 0.0f);
    }
    // The bone of the seated model, or of a pose the model copies.
    static const engine::Transform& Spine(const engine::Transform& root)
    {
        // The seated model holds its bones under "metarig", while a pose starts at "hips", so the
        // path is chosen by what the root has. One of the two paths must exist, because the result
        // is dereferenced.
        return *root.Find(root.Find("metarig") ? "metarig/hips/spine" : "hips/spine");
    }

    Game::Traffic::TrafficManager* traffic = nullptr;
    // Null until Seat has run.
    DrivableCar* vehicle = nullptr;
};

TEST_F(DummyDriverTest, TheSeatedDriverSitsInTheCarsPoseWithHisHitBoxOnHisHipsTakingTheNpcsHealthAndFaction)
{
    DummyDriver& dummy = Seat();
    ASSERT_TRUE(dummy.HaveDriver());
    ASSERT_NE(dummy.DriverStatus.Get(), nullptr);
    EXPECT_EQ(vehicle->CurrentDriver.Get(), dummy.DriverStatus.Get());
    EXPECT_EQ(vehicle->DummyDriver.Get(), &dummy);
    EXPECT_EQ(dummy.DriverStatus->Faction, Game::Faction::Civilian);
    EXPECT_FALSE(dummy.DriverStatus->IsPlayer());
    // The expected health is read from the NPC template the dummy will turn into, not written here
    // as a number, so a change to the template's health does not break the test.
    const auto* npc = dummy.DriverNPC->GetComponent<Game::NPC::BaseNPC>();
    EXPECT_FLOAT_EQ(dummy.DriverStatus->Health.Max, npc->StatusNpc->Health.Max);
    EXPECT_EQ(dummy.DriverStatus->transform().Parent()->gameObject().Name(), "hips");
    const Game::Vehicle::VehicleSpecific& model = *vehicle->VehicleSpecificPrefab;
    // The three parents climbed from the hit box are hips, metarig and the model's root, which is
    // where Spine starts its search.
    EXPECT_TRUE(Quaternion::Angle(Spine(dummy.DriverStatus->transform().Parent()->Parent()->Parent()->transform()).LocalRotation(),
                                  Spine(*model.Skeleton).LocalRotation()) < 0.1f);
}

TEST_F(DummyDriverTest, ADriverLandsAtThePointOfHowHeLeftTheSeat)
{
    struct Case {
        const char* how;
        bool force;
        bool dead;
        // Index into EnterFromPositions, whose order therefore matters: 0 for climbing out, 2 for
        // being pulled out, 4 for a dead driver.
        int point;
    };
    for (const Case& c : {Case{"climbs out", false, false, 0}, Case{"pulled out", true, false, 2},
                          Case{"dead in his seat", false, true, 4}}) {
        SCOPED_TRACE(c.how);
        DummyDriver& dummy = Seat();
        // He has to die before InitOutOfVehicle, since the exit point depends on whether he is
        // dead at that moment.
        if (c.dead)
            Shoot(*dummy.DriverStatus, 1000.0f);
        dummy.InitOutOfVehicle(c.force, hero, false);
        Frame();
        Game::NPC::HumanoidStatusNPC* status = dummy.InitedStatusNPC();
        ASSERT_NE(status, nullptr);
        const Vector3 at = status->BaseNPC->transform().Position();
        EXPECT_LT(Vector3::Distance(at, ExitPoint(c.point).Position()), 0.01f);
        EXPECT_FALSE(dummy.HaveDriver()) << "the seated model went back";
        Seconds(3.5f);
        EXPECT_FALSE(dummy.gameObject().ActiveSelf()) << "the dummy went back to its pool";
        EXPECT_EQ(vehicle->DummyDriver.Get(), nullptr);
        EXPECT_EQ(status->BaseNPC->gameObject().ActiveSelf(), !c.dead) << "a dead one lies as a corpse";
        if (!c.dead) {
            EXPECT_EQ(status->BaseNPC->QuietControllerType, npc_testing::Type::Pedestrian);
        }
        // The car, and the NPC if he still stands, go back before the next case. The dead driver's
        // NPC is already inactive by now and must not be returned again.
        pool->ReturnToPool(vehicle);
        if (status->BaseNPC->gameObject().ActiveSelf())
            pool->ReturnToPool(status->BaseNPC.Get());
    }
}

TEST_F(DummyDriverTest, ASecondGetOutIsIgnoredAndOnlyALivingDriverTakesAPedestrianSlot)
{
    DummyDriver& living = Seat();
    living.InitOutOfVehicle(true, hero, false);
    living.InitOutOfVehicle(true, hero, false);
    // A throw after the two requests to get out must be ignored as well; if any of the three calls
    // made its own NPC, the count below would exceed 1.
    living.DropRagdoll(hero, Vector3::Up(), true, false, 0.0f);
    Frame();
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 1) << "one NPC for one driver";
    Game::NPC::BaseNPC* npc = living.InitedStatusNPC()->BaseNPC.Get();
    Seconds(3.5f);
    ASSERT_TRUE(npc->gameObject().ActiveSelf());
    // Returning the living NPC gives his slot back, from 1 to 0, so the dead driver below starts
    // from an empty count.
    pool->ReturnToPool(npc);
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 0);

    DummyDriver& dead = Seat();
    Shoot(*dead.DriverStatus, 1000.0f);
    dead.InitOutOfVehicle(false, nullptr, false);
    Frame();
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 0);
    // Long enough for the dead driver's NPC to go back to the pool. If that return freed a slot he
    // never took, the count would no longer be 0.
    Seconds(2.0f);
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 0) << "his NPC went back and freed no slot it had not taken";
}

TEST_F(DummyDriverTest, ADriverShotInHisSeatSlumpsThereAndTheCarStops)
{
    DummyDriver& dummy = Seat();
    auto* trafficDriver = pool->GetFromPool(*engine::GameObject::Create("TrafficDriverTemplate"));
    trafficDriver->AddComponent<Game::Traffic::TrafficDriver>();
    trafficDriver->transform().SetParent(&vehicle->transform(), false);
    // Taken before the shots, because the killing one sends the hit box back to its pool and the
    // model can then no longer be reached through its parents.
    const engine::Transform& seated = *dummy.DriverStatus->transform().Parent()->Parent()->Parent();
    DriverStatus& hitBox = *dummy.DriverStatus;
    Shoot(hitBox, hitBox.Health.Max * 0.5f);
    EXPECT_FALSE(dummy.DriverDead);
    EXPECT_FLOAT_EQ(hitBox.Health.Current, hitBox.Health.Max * 0.5f);
    // Half the health is left, so a hit for the full maximum surely kills.
    Shoot(hitBox, hitBox.Health.Max);
    EXPECT_TRUE(dummy.DriverDead);
    EXPECT_TRUE(dummy.HaveDriver()) << "he stays in the seat";
    EXPECT_TRUE(Quaternion::Angle(Spine(seated).LocalRotation(), Spine(*vehicle->VehicleSpecificPrefab->SkeletonDead).LocalRotation()) < 0.1f);
    EXPECT_FALSE(hitBox.gameObject().ActiveSelf()) << "the hit box went back to its pool";
    EXPECT_FALSE(trafficDriver->ActiveSelf()) << "nobody drives the car on";
    for (const engine::WheelCollider* wheel : vehicle->gameObject().GetComponentsInChildren<engine::WheelCollider>())
        EXPECT_GT(wheel->BrakeTorque(), 0.0f);
}

TEST_F(DummyDriverTest, ArmourKeepsGunfireFromTheDriverButNotAnInstantKillNorHurtingATransformerHero)
{
    DummyDriver& armoured = Seat(true);
    ASSERT_TRUE(armoured.DriverStatus->InArmoredVehicle());
    DriverStatus& hitBox = *armoured.DriverStatus;
    const float full = hitBox.Health.Current;
    Shoot(hitBox, 30.0f, DamageType::Bullet);
    // Two hits of 30 of different types must both leave the health at full, so armour is not
    // limited to bullets; only the Instant hit below gets through.
    Shoot(hitBox, 30.0f, DamageType::Explosion);
    EXPECT_FLOAT_EQ(hitBox.Health.Current, full);
    Shoot(hitBox, 2.0f * full, DamageType::Instant);
    EXPECT_TRUE(armoured.DriverDead);

    // A hit box bound to the hero instead of a dummy, so damage to it lands on the hero's health.
    // Its first hit of 10 is held back.
    auto* standIn = engine::GameObject::Create("HeroStandIn")->AddComponent<DriverStatus>();
    hero->Health.Setup();
    const float heroFull = hero->Health.Current;
    standIn->Init(&hero->gameObject(), false);
    Shoot(*standIn, 10.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, heroFull) << "behind armour";
    // Set after Init and effective on the next hit, so the flag has to be looked up when the hit
    // comes, not stored when the hit box is bound.
    hero->IsTransformer = true;
    Shoot(*standIn, 10.0f);
    EXPECT_LT(hero->Health.Current, heroFull) << "a transformer hero is hurt through it";
}

TEST_F(DummyDriverTest, ARiderThrownIntoWaterFloatsAsABodyBelowTheSurface)
{
    DummyDriver& dummy = Seat();
    // The last two arguments say that he falls into water and how high its surface is. No frame is
    // stepped before the checks: NPC, ragdoll and pedestrian slot must exist as soon as the call
    // returns, and the dummy must already be inactive.
    dummy.DropRagdoll(nullptr, Vector3::Forward(), false, true, 5.0f);
    Game::NPC::HumanoidStatusNPC* status = dummy.InitedStatusNPC();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->IsInWater);
    EXPECT_FLOAT_EQ(status->LastWaterHeight, 5.0f - DummyDriver::DropWaterDepth);
    ASSERT_NE(status->CurrentRagdoll(), nullptr);
    EXPECT_NE(status->CurrentRagdoll()->GetComponent<Game::NPC::RagdollDrowning>(), nullptr);
    EXPECT_FALSE(dummy.gameObject().ActiveSelf());
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 1);
}

TEST_F(DummyDriverTest, ACarWithTooFewExitPointsSaysSoOnceAndLetsItsDriversOutAtTheFirst)
{
    engine::LogCapture log;
    DummyDriver& first = Seat();
    auto& points = vehicle->VehiclePoints.EnterFromPositions;
    // Shortened only after the driver is seated, so the shortage shows when he gets out and not
    // while he is being seated.
    points.resize(2);
    Shoot(*first.DriverStatus, 1000.0f);
    first.InitOutOfVehicle(false, nullptr, false);
    Frame();
    EXPECT_LT(Vector3::Distance(first.InitedStatusNPC()->BaseNPC->transform().Position(), ExitPoint(0).Position()), 0.01f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Vehicle CityCarRed has 2 exit points, its drivers need 3: they get out at point 0"));

    // Cleared so that the two messages below can only come from the bare driver.
    log.Clear();
    // This dummy gets a model but neither an NPC nor a hit box prefab; InitDriver must report each
    // lack separately and still leave him able to get out.
    auto* bare = pool->GetFromPool(*engine::GameObject::Create("BareDriver"))->AddComponent<DummyDriver>();
    bare->DriverModel = engine::Resources::LoadPrototype("Prefabs/Traffic/DriverModel");
    bare->transform().SetParent(&vehicle->transform(), false);
    bare->InitDriver(vehicle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dummy driver BareDriver has no DriverNPC: he stays in his seat"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Dummy driver BareDriver has no hit box (DriverVehStatusPrefab): he cannot be shot in his seat"));
    bare->InitOutOfVehicle(true, hero, false);
    EXPECT_FALSE(bare->gameObject().ActiveSelf()) << "without an NPC he leaves the seat all the same";
}

} // namespace
