// A police car that has caught the stopped hero lets its officer out: the city's police car and autopilot from
// the pool with the city's seated officer, in the NPC world (the officer who gets out is one of the city's
// NPCs under his combat brain). He climbs out at the car's left door and goes for the hero, and the car falls
// silent and dark once he is out.
#include "tests/src/npc/SmartBrainWorld.h"

#include "src/npc/DummyDriver.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableCar.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Game::NPC::DummyDriver;
using Game::Vehicle::Autopilot;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::PoliceSiren;

// Each test starts with a call to PoliceCar, which fills `car` and `dummy` and returns the
// autopilot; until then both pointers are null. From there a test drives the chase through the
// autopilot, reads the seated officer through `dummy`, and finds the officer who got out through
// the dummy's InitedStatusNPC.
class PoliceOfficersTest : public npc_testing::SmartBrainWorld {
protected:
    PoliceOfficersTest()
    {
        // The last test reaches this manager through Instance() to count police cars, so it has to
        // exist before a test body runs.
        engine::GameObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
        heroBody = hero->gameObject().AddComponent<engine::Rigidbody>();
        // A kinematic body is not pushed by forces or contacts, so the hero stays where the
        // distances are measured from.
        heroBody->SetKinematic(true);
    }

    // The police car as the traffic places it, `distance` m north of the hero facing him, its officer seated
    // and its siren going.
    Autopilot& PoliceCar(float distance)
    {
        const Vector3 at = hero->transform().Position() + Vector3(0, 0, distance);
        // Half a turn about the vertical points the car's forward from +z to -z. With the hero at
        // z = 0 and a distance of 12, the car stands at z = 12 and looks back at him.
        const engine::Quaternion heading = engine::Quaternion::Euler(0, 180, 0);
        car = pool->GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Traffic/PoliceCar"), at, heading)
                  ->GetComponent<DrivableCar>();
        dummy = pool->GetFromPool<DummyDriver>(
            *engine::Resources::LoadPrototype("Prefabs/Traffic/CopDriver")->GetComponent<DummyDriver>(), at, heading);
        // The officer becomes a child of the car before InitDriver ties him to it, so he moves
        // along with it.
        dummy->transform().SetParent(&car->transform());
        dummy->InitDriver(car);
        // The autopilot is an object of its own beside the seated dummy, placed at the car's
        // driver point and then hung under the car.
        engine::GameObject* driver = pool->GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Traffic/CopAutopilot"),
                                                       car->VehiclePoints.TrafficDriverPosition->Position(), heading);
        driver->transform().SetParent(&car->transform());
        // The siren looks for its driver only a moment after the car leaves the pool; this wait
        // lets it find him, so that it is already working when a test begins.
        Seconds(0.3f);
        return *driver->GetComponent<Autopilot>();
    }

    engine::Rigidbody* heroBody = nullptr;
    // Set anew by every PoliceCar call. The pointers do not own their objects, which come from the
    // pool.
    DrivableCar* car = nullptr;
    DummyDriver* dummy = nullptr;
};

// Covers the whole way out in two stages: the frame in which the exit begins, with the officer
// already created and the siren still on, and the moment after the animation, when the seat is
// empty and the car is dark.
TEST_F(PoliceOfficersTest, TheOfficerGetsOutAtTheLeftDoorAndGoesForTheHeroAndTheCarFallsSilent)
{
    Autopilot& autopilot = PoliceCar(12.0f);
    const PoliceSiren& siren = *car->GetComponent<PoliceSiren>();
    ASSERT_TRUE(siren.Working());
    autopilot.InitChase(car->MainRigidbody());
    // Done after InitChase and right before the frame, so the autopilot sees a standing car close
    // to the hero on its very first look.
    car->MainRigidbody()->SetVelocity(Vector3::Zero()); // it has already braked beside the hero
    Frame();
    ASSERT_TRUE(autopilot.DriverExit);
    EXPECT_FALSE(autopilot.DriverWasKilled);
    // Taken while he is still climbing out; the same pointer is used below for where he ends up.
    Game::NPC::HumanoidStatusNPC* officer = dummy->InitedStatusNPC();
    ASSERT_NE(officer, nullptr) << "an NPC takes the seated officer's place";
    EXPECT_EQ(officer->Faction, Game::Faction::Police);
    EXPECT_TRUE(siren.Working()) << "until he is out";

    // The extra half second leaves frames for whatever follows the end of the animation.
    Seconds(dummy->getOutAnimationLength + 0.5f);
    EXPECT_FALSE(dummy->HaveDriver());
    EXPECT_FALSE(siren.Working());
    EXPECT_FALSE(siren.SirenAudioSource->IsPlaying());
    EXPECT_FALSE(siren.RedLight->ActiveSelf());
    EXPECT_FALSE(siren.BlueLight->ActiveSelf());
    EXPECT_FALSE(siren.RedMark->ActiveSelf());
    EXPECT_FALSE(siren.BlueMark->ActiveSelf());
    // In the car's own space left is negative x whichever way it faces. This car looks south, so
    // an officer one metre to its left stands at world x + 1 and still gives out.x = -1.
    const Vector3 out = car->transform().InverseTransformPoint(officer->transform().Position());
    EXPECT_LT(out.x, -0.5f) << "on the car's left";
    EXPECT_LT(Vector3::Distance(officer->transform().Position(), car->transform().Position()), 4.0f);
    // Were he still a child of the car, he would be dragged along whenever it moved.
    EXPECT_FALSE(officer->transform().IsChildOf(car->transform()));
    EXPECT_FALSE(autopilot.IsWorking());
    EXPECT_LT(car->MainRigidbody()->Velocity().Magnitude(), 0.5f);
}

// The officer is out and on his own when he dies, yet the autopilot still has to learn of it: the
// link between the two must outlast his leaving the seat.
TEST_F(PoliceOfficersTest, AnOfficerKilledAfterGettingOutIsCountedAsKilled)
{
    Autopilot& autopilot = PoliceCar(12.0f);
    autopilot.InitChase(car->MainRigidbody());
    car->MainRigidbody()->SetVelocity(Vector3::Zero());
    Frame();
    ASSERT_TRUE(autopilot.DriverExit);
    Game::NPC::HumanoidStatusNPC* officer = dummy->InitedStatusNPC();
    ASSERT_NE(officer, nullptr);
    Seconds(dummy->getOutAnimationLength + 0.5f);
    // The damage is far above what he could survive, so a single hit settles it.
    officer->OnHit(Game::Character::DamageType::Instant, hero, 10000.0f, officer->transform().Position(), Vector3::Up(), 0.0f);
    EXPECT_TRUE(autopilot.DriverWasKilled);
}

// The car is placed 40 m away, not 12, so that the officer is still seated and driving when he is
// shot.
TEST_F(PoliceOfficersTest, AnOfficerShotDeadAtTheWheelIsLetOutAsACorpseAndFreesTheCarsSlotAtOnce)
{
    Game::Traffic::TrafficManager& traffic = Game::Traffic::TrafficManager::Instance();
    // PoliceCar takes the car straight from the pool and so takes no slot. Without this call the
    // count of 0 below would prove nothing.
    traffic.TakeCopVehicleSlot(); // as the traffic does when it sends the car
    Autopilot& autopilot = PoliceCar(40.0f);
    const PoliceSiren& siren = *car->GetComponent<PoliceSiren>();
    autopilot.InitChase(car->MainRigidbody());
    Frame();
    ASSERT_FALSE(autopilot.DriverExit) << "still chasing, far from the hero";
    ASSERT_TRUE(autopilot.IsWorking());

    // While he sits, hits land on the dummy's DriverStatus; the NPC used in the other tests
    // appears only once he leaves the seat.
    Game::Vehicle::DriverStatus& seat = *dummy->DriverStatus;
    seat.OnHit(Game::Character::DamageType::Bullet, hero, 10000.0f, seat.transform().Position(), Vector3::Right(), 0.0f);
    // No frame runs between the hit and these checks, so the death, the exit, the autopilot's stop
    // and the freed slot must all happen inside OnHit.
    EXPECT_TRUE(dummy->DriverDead);
    EXPECT_TRUE(autopilot.DriverExit);
    EXPECT_TRUE(autopilot.DriverWasKilled);
    EXPECT_FALSE(autopilot.IsWorking());
    EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 0) << "a dead officer frees the slot at once";
    Game::NPC::HumanoidStatusNPC* corpse = dummy->InitedStatusNPC();
    ASSERT_NE(corpse, nullptr) << "his body takes the seated one's place";

    Seconds(0.2f);
    // The dead driver's point is the fifth entry, so the car's list must hold at least five.
    const Vector3 deadOut = car->VehiclePoints.EnterFromPositions[4]->Position();
    EXPECT_LT(Vector3::Distance(corpse->transform().Position(), deadOut), 0.5f) << "he falls out at the dead one's point";
    // A corpse is timed by the fall's length, not by the getOutAnimationLength of a living
    // officer.
    Seconds(DummyDriver::CorpseFallAnimationLength + 0.5f);
    EXPECT_FALSE(dummy->HaveDriver());
    EXPECT_FALSE(siren.Working());
    EXPECT_FALSE(siren.SirenAudioSource->IsPlaying());
    // Asked again after the body has left the car, because the end of the fall must not change the
    // count a second time.
    EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 0);
}

} // namespace
