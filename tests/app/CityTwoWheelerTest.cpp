// The bicycle parked on the side road south of the hero's start, played as scripted runs: the Action key walks
// the hero to it and puts him on; he pedals east along the road, leans forward, jumps and rides on, brakes and
// gets off with the Action key again; in the play suite's run he turns off the road and rides fast into the wall of the
// block beyond, is thrown off as a ragdoll that gets up again, and the bicycle falls over.
#include "app/CityReplay.h"
#include "app/Plays.h"

#include "src/core/CharacterStat.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/BikeAnimatorController.h"
#include "src/vehicles/BikeController.h"
#include "src/vehicles/DrivableBike.h"
#include "src/vehicles/DrivableMotorcycle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/MotorcicleHandsPositionController.h"
#include "src/vehicles/MotorcycleController.h"
#include "src/vehicles/MotorcycleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using engine::Vector3;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::BikeController;
using Game::Vehicle::DrivableBike;

// On the pavement north of the bicycle, facing it.
const Vector3 BesideTheBicycle{-36.5f, 0.15f, -45.5f};
constexpr float BicycleX = -36.0f;
// On the pavement south of the motorbike, facing it.
const Vector3 BesideTheMotorbike{-40.5f, 0.15f, -54.5f};
// The script's frames: the Action key that mounts him, the pedal, the lean, the jump, and the Action key that
// gets him off.
constexpr int MountAt = 30, PedalFrom = 272, LeanFrom = 362, JumpAt = 401, BrakeFrom = 583, GetOffAt = 823;

DrivableBike& Bicycle()
{
    engine::GameObject* bike = engine::GameObject::Find("Vehicles/Bicycle 1");
    EXPECT_NE(bike, nullptr);
    return *bike->GetComponent<DrivableBike>();
}

struct Ride {
    float topSpeed = 0, highest = 0, mostPitched = 0, leastStamina = 1000;
    bool seated = false, skeletonOnBike = false, pedalling = false;
};

TEST(CityTwoWheelerTest, TheHeroRidesTheBicycleLeansJumpsBrakesAndGetsOff)
{
    CityReplay replay("CityBicycle");
    replay.PlaceHero(BesideTheBicycle, 180.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    DrivableBike& bike = Bicycle();
    replay.Play(MountAt);
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), &bike) << "the bicycle is not offered beside it";

    replay.Play(PedalFrom - MountAt);
    ASSERT_TRUE(interactions->inVehicle) << "never got on";
    auto* controller = dynamic_cast<BikeController*>(bike.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->crashed) << "the controls are still locked after seating";
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPersonVehicle");
    // Seated, the hero's skeleton is on the bicycle's rider, which its animator pedals.
    EXPECT_EQ(interactions->SkeletonOfCharacter()->Parent(), bike.metarig->Parent());
    EXPECT_TRUE(bike.animator()->Enabled());

    const Vector3 start = bike.transform().Position();
    float beforeLean = 0, leaned = 0, beforeJump = 0, jumpTop = 0;
    for (int frame = PedalFrom; frame < BrakeFrom; ++frame) {
        replay.Play(1);
        const engine::Transform& t = bike.transform();
        if (frame == LeanFrom - 1)
            beforeLean = t.EulerAngles().x;
        if (frame > LeanFrom && frame < JumpAt)
            leaned = std::max(leaned, std::abs(engine::Mathf::DeltaAngle(beforeLean, t.EulerAngles().x)));
        if (frame == JumpAt - 1)
            beforeJump = t.Position().y;
        if (frame > JumpAt && frame < JumpAt + 90)
            jumpTop = std::max(jumpTop, t.Position().y);
    }
    EXPECT_GT(leaned, 5.0f) << "the lean did not pitch the bicycle";
    EXPECT_GT(jumpTop, beforeJump + 1.0f) << "the jump did not lift it";
    EXPECT_TRUE(interactions->inVehicle) << "thrown off on the ride";
    const Vector3 ridden = bike.transform().Position();
    EXPECT_GT(ridden.x, start.x + 40.0f);
    EXPECT_LT(std::abs(ridden.z - start.z), 6.0f) << "strayed off the road";
    EXPECT_GT(bike.MainRigidbody()->Velocity().Magnitude(), 10.0f);
    EXPECT_LT(replay.Trace().back().stamina, 100.0f) << "the jump cost no stamina";

    const float braked = bike.MainRigidbody()->Velocity().Magnitude();
    replay.Play(GetOffAt - BrakeFrom);
    EXPECT_LT(bike.MainRigidbody()->Velocity().Magnitude(), braked / 3.0f) << "the brake did not slow it";
    replay.Play();
    ASSERT_TRUE(replay.Finished());
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(bike.Controller(), nullptr);
    const TracedFrame& last = replay.Trace().back();
    EXPECT_EQ(last.cameraMode, "ThirdPerson");
    EXPECT_TRUE(last.InState("Grounded"));
    const Vector3 parked = bike.transform().Position();
    EXPECT_LT(Vector3::Distance(Vector3(last.position.x, 0, last.position.z), Vector3(parked.x, 0, parked.z)), 3.0f)
        << "got off away from the bicycle";
    EXPECT_EQ(interactions->SkeletonOfCharacter()->Parent(), &PlayerInteractionsManager::Player()->transform())
        << "the hero's skeleton stayed on the bicycle";
}

// The hero put on the bicycle at once, seated and with the controls unlocked, on the road where it stands.
class RiddenBicycle {
public:
    RiddenBicycle() : bike(Bicycle())
    {
        replay.PlaceHero(BesideTheBicycle, 180.0f);
        replay.Play(10);
        PlayerInteractionsManager::Instance()->InstantEnterVehicle(bike, false);
        Frames(90);
        controller = dynamic_cast<BikeController*>(bike.Controller());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            replay.Runtime().Step(CityReplay::Frame);
    }
    Game::Character::CharacterStat& Stamina() const { return *PlayerInteractionsManager::Player()->StaminaStat(); }
    float RearTorque() const { return controller->RearWheelCollider->MotorTorque(); }
    // Up in the air, both wheels off the ground.
    void Airborne()
    {
        bike.transform().SetPosition(bike.transform().Position() + Vector3(0, 3, 0));
        Frames(2);
    }

    CityReplay replay{"CityIdle"};
    DrivableBike& bike;
    BikeController* controller = nullptr;
};

// Pedalling costs stamina; at 10 or less the pedals give nothing; let go, the stamina comes back.
TEST(CityTwoWheelerTest, TheBicycleIsPedalledWithStaminaAndNoneIsLeftAtTen)
{
    RiddenBicycle ride;
    ASSERT_NE(ride.controller, nullptr);
    ASSERT_FALSE(ride.controller->crashed);
    for (const auto& [stamina, pedals] : {std::pair{50.0f, true}, {10.0f, false}}) {
        SCOPED_TRACE(stamina);
        const float torque = pedals ? ride.controller->EngineTorque : 0.0f;
        ride.Stamina().Current = stamina;
        ride.controller->Step(1.0f, 0.0f, 0.0f, false, CityReplay::Frame);
        EXPECT_EQ(ride.RearTorque(), torque);
        EXPECT_NEAR(ride.Stamina().Current, stamina - BikeController::StaminaPerSecond * CityReplay::Frame, 1e-4f);
    }
    ride.Stamina().Current = 10.0f;
    ride.controller->Step(0.0f, 0.0f, 0.0f, false, CityReplay::Frame);
    EXPECT_GT(ride.Stamina().Current, 10.0f) << "no rest with the pedal let go";
}

// A contact closing at 14.8 m/s along its normal throws the rider off, 14.7 does not, unless both wheels are off
// the ground.
TEST(CityTwoWheelerTest, TheBicycleThrowsTheRiderOffFrom14Point8OrWithBothWheelsInTheAir)
{
    struct Case {
        float speed;
        bool airborne, thrown;
    };
    for (const Case& c : {Case{14.8f, false, true}, Case{14.7f, false, false}, Case{14.7f, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.speed << (c.airborne ? " in the air" : " on the ground"));
        RiddenBicycle ride;
        ASSERT_NE(ride.controller, nullptr);
        if (c.airborne)
            ride.Airborne();
        engine::Collision hit;
        hit.collider = ride.bike.GetVehicleStatus()->MainCollider.Get();
        hit.relativeVelocity = Vector3(0, 0, -c.speed);
        hit.contacts.push_back({ride.bike.transform().Position(), Vector3(0, 0, -1)});
        ride.bike.OnCollisionEnter(hit);
        ride.Frames(10);
        EXPECT_EQ(PlayerInteractionsManager::Player()->CurrentRagdoll() != nullptr, c.thrown);
        EXPECT_EQ(PlayerInteractionsManager::Instance()->inVehicle, !c.thrown);
    }
}

// The hop needs the rear wheel on the ground: there it costs 3 stamina and lifts the bicycle; in the air it does
// nothing and costs nothing.
TEST(CityTwoWheelerTest, ABicycleJumpWithoutTheRearWheelOnTheGroundCostsNothing)
{
    for (const bool airborne : {false, true}) {
        SCOPED_TRACE(airborne ? "in the air" : "on the ground");
        RiddenBicycle ride;
        ASSERT_NE(ride.controller, nullptr);
        if (airborne)
            ride.Airborne();
        ride.Stamina().Current = 50.0f;
        const float rising = ride.bike.MainRigidbody()->Velocity().y;
        ride.controller->Jump();
        EXPECT_EQ(ride.Stamina().Current, airborne ? 50.0f : 50.0f - BikeController::StaminaPerJump);
        ride.Frames(2);
        EXPECT_EQ(ride.bike.MainRigidbody()->Velocity().y > rising + 3.0f, !airborne);
    }
}

TEST(CityTwoWheelerTest, RiddenFastIntoAWallTheBicycleThrowsTheHeroOffAndFallsOver)
{
    const std::optional<Play> play = FindPlay("RideTheBicycleIntoAWall");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    auto* interactions = PlayerInteractionsManager::Instance();
    DrivableBike& bike = Bicycle();
    Game::Character::CharacterController::Player* hero = PlayerInteractionsManager::Player();
    float speed = 0;
    int thrownAt = -1;
    while (!replay.Finished() && thrownAt < 0) {
        speed = bike.MainRigidbody()->Velocity().Magnitude();
        replay.Play(1);
        if (hero->CurrentRagdoll())
            thrownAt = static_cast<int>(replay.Trace().size());
    }
    ASSERT_GT(thrownAt, 0) << "never thrown off";
    EXPECT_GT(speed, 14.0f) << "not a fast crash";
    EXPECT_GT(bike.transform().Position().x, BicycleX + 30.0f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(bike.Controller(), nullptr);
    replay.Play(120);
    EXPECT_LT(bike.transform().Up().y, 0.5f) << "the bicycle stayed upright";
    // Thrown clear of the bicycle, and up again within five seconds.
    replay.Play(180);
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr) << "never got up";
    EXPECT_TRUE(replay.Trace().back().InState("Grounded"));
}

// The first motorbike of the traffic, with its rider seated.
Game::Vehicle::DrivableMotorcycle* TrafficMotorbike()
{
    for (const auto& vehicle : Game::Traffic::TrafficManager::Instance().SpawnedVehicles())
        if (auto* bike = dynamic_cast<Game::Vehicle::DrivableMotorcycle*>(vehicle.Get()))
            if (bike->DummyDriver && bike->DummyDriver->HaveDriver())
                return bike;
    return nullptr;
}

// Plays on until the traffic brings its first motorbike with a rider (from 10 s, by 12 s at the latest).
Game::Vehicle::DrivableMotorcycle* FirstTrafficMotorbike(CityReplay& replay)
{
    constexpr int Second = 60;
    replay.Play(10 * Second);
    Game::Vehicle::DrivableMotorcycle* bike = nullptr;
    while (!bike && replay.Trace().size() < 12 * Second) {
        replay.Play(1);
        bike = TrafficMotorbike();
    }
    return bike;
}

// How far `at` is from the lane segment its traffic driver follows, in the ground plane.
float OffLane(const Game::Traffic::TrafficDriver& driver, const Vector3& at)
{
    const auto flat = [](const Vector3& v) { return Vector3(v.x, 0, v.z); };
    const Vector3 lane = flat(driver.Target() - driver.StartLine());
    return Vector3::Cross(flat(driver.Target() - at), lane).Magnitude() / lane.Magnitude();
}

// A motorbike of the traffic, once the traffic has come: its rider steers it along its lane and keeps it upright.
// Stopped as at a red light, it is taken by the hero beside it: the rider is pulled off, the hero can be hit only
// two seconds later (once the rider is off it), and he rides it on along the road.
TEST(CityTwoWheelerTest, ATrafficMotorbikeRidesItsLaneUprightAndTheHeroPullsItsRiderOffAndRidesIt)
{
    constexpr int Second = 60, TakeAt = 16 * Second, ThrottleFrom = TakeAt + 2 + 5 * Second, Throttle = 3 * Second;
    CityReplay replay("CityTrafficMotorbike");
    Game::Vehicle::DrivableMotorcycle* bike = FirstTrafficMotorbike(replay);
    ASSERT_NE(bike, nullptr) << "the traffic brought no motorbike with its rider";
    auto* driver = bike->gameObject().GetComponentInChildren<Game::Traffic::TrafficDriver>();
    ASSERT_NE(driver, nullptr);
    const engine::Ref<Game::NPC::DummyDriver> rider = bike->DummyDriver;

    const Vector3 from = bike->transform().Position();
    float leastUp = 1, farthestOff = 0;
    for (int frame = 0; frame < 3 * Second; ++frame) {
        replay.Play(1);
        leastUp = std::min(leastUp, bike->transform().Up().y);
        farthestOff = std::max(farthestOff, OffLane(*driver, bike->transform().Position()));
    }
    EXPECT_GT(leastUp, 0.95f) << "it did not stay upright";
    EXPECT_LT(farthestOff, 1.0f) << "it left its lane";
    const Vector3 ridden = bike->transform().Position();
    EXPECT_GT(Vector3(ridden.x - from.x, 0, ridden.z - from.z).Magnitude(), 15.0f) << "it did not ride on";

    // Stopped, with the hero a step out from its left side, facing it.
    driver->DisableControll();
    bike->MainRigidbody()->SetVelocity(Vector3::Zero());
    bike->MainRigidbody()->SetAngularVelocity(Vector3::Zero());
    const Vector3 out = -bike->transform().Right();
    replay.PlaceHero(bike->VehiclePoints.EnterFromPositions[1]->Position() + out + Vector3::Up() * 0.15f,
                     engine::Quaternion::LookRotation(-out, Vector3::Up()).EulerAngles().y);
    replay.Play(TakeAt - static_cast<int>(replay.Trace().size()));
    auto* interactions = PlayerInteractionsManager::Instance();
    Game::Character::CharacterController::Player* hero = PlayerInteractionsManager::Player();
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), bike) << "the motorbike is not offered beside it";

    int onAt = -1;
    Game::NPC::HumanoidStatusNPC* pulled = nullptr;
    while (static_cast<int>(replay.Trace().size()) < ThrottleFrom) {
        replay.Play(1);
        const int frame = static_cast<int>(replay.Trace().size());
        if (onAt < 0 && interactions->inVehicle)
            onAt = frame;
        if (!pulled && rider)
            pulled = rider->InitedStatusNPC();
        const Game::Vehicle::DriverStatus* status = hero->InitiatedDriverStatus.Get();
        if (onAt >= 0 && (frame == onAt + 114 || frame == onAt + 126)) {
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->gameObject().ActiveSelf(), frame > onAt + 120) << "at " << frame - onAt << " frames on";
        }
    }
    ASSERT_GE(onAt, 0) << "never got on";
    ASSERT_NE(pulled, nullptr) << "the rider was not pulled off";
    EXPECT_EQ(bike->DummyDriver.Get(), nullptr);
    EXPECT_GT(Vector3::Distance(pulled->transform().Position(), bike->transform().Position()), 1.0f)
        << "the rider is still on it";
    auto* controller = dynamic_cast<Game::Vehicle::MotorcycleController*>(bike->Controller());
    ASSERT_NE(controller, nullptr);

    const Vector3 taken = bike->transform().Position();
    float leastUpRidden = 1;
    for (int frame = 0; frame < Throttle; ++frame) {
        replay.Play(1);
        leastUpRidden = std::min(leastUpRidden, bike->transform().Up().y);
    }
    EXPECT_TRUE(interactions->inVehicle) << "thrown off on the ride";
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPersonVehicle");
    EXPECT_GT(leastUpRidden, 0.9f) << "it did not stay upright under the hero";
    EXPECT_GT(Vector3::Distance(bike->transform().Position(), taken), 10.0f) << "the hero did not ride it on";
}

// Knocked off his traffic motorbike by the city's car driven into its side, the rider leaves it to fall over.
TEST(CityTwoWheelerTest, ATrafficMotorbikeWhoseRiderIsKnockedOffByACarFallsOver)
{
    constexpr int Second = 60;
    constexpr float CarSpeed = 7.0f, CarFrom = 6.0f;
    CityReplay replay("CityTrafficMotorbike");
    Game::Vehicle::DrivableMotorcycle* bike = FirstTrafficMotorbike(replay);
    ASSERT_NE(bike, nullptr) << "the traffic brought no motorbike with its rider";
    replay.Play(Second);
    ASSERT_GT(bike->transform().Up().y, 0.95f);

    // The car comes from the bike's left, timed to meet it where it will be.
    auto& car = *engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    const Vector3 left = -bike->transform().Right();
    const Vector3 meet = bike->transform().Position() + bike->MainRigidbody()->Velocity() * (CarFrom / CarSpeed);
    car.transform().SetPositionAndRotation(meet + left * CarFrom, engine::Quaternion::LookRotation(-left, Vector3::Up()));
    car.MainRigidbody()->SetVelocity(-left * CarSpeed);
    int knockedAt = -1;
    for (int frame = 0; frame < 2 * Second && knockedAt < 0; ++frame) {
        replay.Play(1);
        if (!bike->DummyDriver)
            knockedAt = frame;
    }
    ASSERT_GE(knockedAt, 0) << "the rider was not knocked off";
    EXPECT_EQ(bike->gameObject().GetComponentInChildren<Game::Traffic::TrafficDriver>(), nullptr)
        << "its traffic driver still rides it";
    replay.Play(3 * Second);
    EXPECT_LT(bike->transform().Up().y, 0.5f) << "the motorbike stayed upright";
}

// The motorbike ride: from the pavement south of it the hero climbs on, rides east through the
// gears, leans into two turns to the right with the handlebar and his arms turned, and runs into the wall of the
// block beyond: thrown off as a ragdoll, he gets up again, and the motorbike falls over.
TEST(CityTwoWheelerTest, TheHeroRidesTheMotorbikeThroughTheGearsLeansIntoTheTurnsAndIsThrownOffAtTheWall)
{
    constexpr int ThrottleFrom = 332, TurnFrom = 452, TurnUntil = 512;
    CityReplay replay("CityMotorbikeCrash");
    replay.PlaceHero(BesideTheMotorbike, 0.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    auto& bike = *engine::GameObject::Find("Vehicles/Motorbike 1")->GetComponent<Game::Vehicle::DrivableMotorcycle>();
    Game::Character::CharacterController::Player* hero = PlayerInteractionsManager::Player();
    replay.Play(MountAt);
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), &bike) << "the motorbike is not offered beside it";

    replay.Play(ThrottleFrom - MountAt);
    ASSERT_TRUE(interactions->inVehicle) << "never got on";
    auto* controller = dynamic_cast<Game::Vehicle::MotorcycleController*>(bike.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPersonVehicle");
    // The rider's arms are the hero's own, bound to the handlebar's pose.
    const Game::Vehicle::MotorcicleHandsPositionController& hands = *controller->Model()->HandsController;
    ASSERT_NE(hands.RightArm.Forearm.bone.Get(), nullptr);
    EXPECT_EQ(hands.RightArm.Forearm.bone->gameObject().Name(), "forearm.R");

    float leaned = 0, handlebar = 0, speed = 0;
    int topGear = 0, thrownAt = -1;
    while (!replay.Finished() && thrownAt < 0) {
        speed = bike.MainRigidbody()->Velocity().Magnitude();
        if (const auto* riding = dynamic_cast<Game::Vehicle::MotorcycleController*>(bike.Controller()))
            topGear = std::max(topGear, riding->CurrentGear());
        replay.Play(1);
        const int frame = static_cast<int>(replay.Trace().size());
        if (frame > TurnFrom && frame < TurnUntil && bike.Controller()) {
            leaned = std::min(leaned, engine::Mathf::DeltaAngle(0.0f, bike.transform().EulerAngles().z));
            handlebar = std::max(handlebar, engine::Mathf::DeltaAngle(0.0f, controller->Model()->Helm->LocalEulerAngles().z));
        }
        if (hero->CurrentRagdoll())
            thrownAt = frame;
    }
    EXPECT_GE(topGear, 2) << "never went up the gears";
    EXPECT_LT(leaned, -10.0f) << "did not lean into the turn";
    EXPECT_GT(handlebar, 5.0f) << "the handlebar did not turn";
    ASSERT_GT(thrownAt, TurnUntil) << "never thrown off, or before the turn";
    EXPECT_GT(speed, 14.0f) << "not a fast crash";
    EXPECT_FALSE(interactions->inVehicle);
    replay.Play(120);
    EXPECT_LT(bike.transform().Up().y, 0.5f) << "the motorbike stayed upright";
    // Up again once his body has come to rest, which depends on how it landed: the script waits eight seconds.
    while (hero->CurrentRagdoll() && !replay.Finished())
        replay.Play(1);
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr) << "never got up";
}

} // namespace
} // namespace app

