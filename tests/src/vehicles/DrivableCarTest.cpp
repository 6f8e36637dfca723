/*
 * Checks what a car does apart from ordinary driving: the anti-roll torque, the door shown on an
 * empty car, being pulled by a rope, starting up without wheels, and the paint of its model data.
 * The door tests follow one piece of model data, which the car borrows from a pool while a door
 * shows and gives back when the animation ends or a driver boards. The other tests set up a state
 * by hand, make a single call and compare the outcome with an untouched twin, the wheels, the log
 * or the paint.
 */
#include "VehicleTestWorld.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using Game::Vehicle::DrivableCar;
using Game::Vehicle::VehicleDoor;
using engine::Vector3;

namespace {

// The city's car from its pool, as traffic and quests get one.
class DrivableCarTest : public VehicleTestWorld {
protected:
    DrivableCar& Settled(const Vector3& at = {0, 0, 0})
    {
        DrivableCar& car = PooledCar(at);
        Steps(30);
        return car;
    }
    static Game::GlobalComponent::PoolManager& pool() { return Game::GlobalComponent::PoolManager::Instance(); }
    // Signed turning rate about the car's own forward axis, in radians a second.
    static float Roll(const DrivableCar& car)
    {
        return Vector3::Dot(car.MainRigidbody()->AngularVelocity(), car.transform().Forward());
    }
};

} // namespace

TEST_F(DrivableCarTest, AntiRollTurnsAGroundedCarUprightButNotOneInTheAir)
{
    // Two cars tilted alike side by side; only the first is stabilised.
    for (const float height : {0.0f, 30.0f}) {
        SCOPED_TRACE(height);
        DrivableCar& stabilised = PooledCar({0, height, 40});
        // The twin gets the same tilt and the same steps but no stabilisation, so a difference in
        // roll can be put down to the torque alone.
        DrivableCar& twin = PooledCar({10, height, 40});
        for (DrivableCar* car : {&stabilised, &twin})
            car->transform().SetRotation(engine::Quaternion::Euler(0, 0, 4.0f));
        // The grounded pair gets time to find its wheels, while two steps leave the other pair
        // still falling from 30 m.
        Steps(height > 0.0f ? 2 : 30);
        ASSERT_EQ(stabilised.OnGround, height == 0.0f);
        // The torque takes effect in the next physics step, so the rolls are compared after
        // exactly one.
        stabilised.ApplyStabilization(Step * 3000000.0f);
        Steps(1);
        if (height == 0.0f)
            EXPECT_GT(std::abs(Roll(stabilised) - Roll(twin)), 1e-3f) << "the torque turns it about its forward axis";
        else
            EXPECT_NEAR(Roll(stabilised), Roll(twin), 1e-5f) << "no wheel touches the ground";
        pool().ReturnToPool(&stabilised);
        pool().ReturnToPool(&twin);
    }
}

TEST_F(DrivableCarTest, AnEmptyCarsDoorLocksItForTheFirstHalfOfItsAnimation)
{
    DrivableCar& car = Settled();
    car.OpenVehicleDoor(VehicleDoor::LeftDoor, false);
    auto* model = dynamic_cast<Game::Vehicle::CarSpecific*>(car.BorrowedModel());
    ASSERT_NE(model, nullptr);
    // The lock lasts for half of the animation, while the borrowed model stays for all of it.
    const float half = model->GetOutAnimationTime * 0.5f;
    EXPECT_EQ(model->transform().Parent(), &car.MainRigidbody()->transform());
    EXPECT_FALSE(car.IsAbleToEnter());
    // The first check falls two steps before half time, and the four steps that follow put the
    // second one two steps after it, so rounding cannot decide the result.
    Steps(static_cast<int>(half / Step) - 2);
    EXPECT_FALSE(car.IsAbleToEnter()) << "just before half time";
    Steps(4);
    EXPECT_TRUE(car.IsAbleToEnter()) << "just after half time";
    EXPECT_EQ(car.BorrowedModel(), model) << "the door still shows";
    // The first door is still swinging, so this request must not borrow a second model or replace
    // the one in use.
    car.OpenVehicleDoor(VehicleDoor::RightDoor, false);
    EXPECT_EQ(car.BorrowedModel(), model) << "one door at a time";
    Steps(static_cast<int>(half / Step) + 2);
    EXPECT_EQ(car.BorrowedModel(), nullptr);
    EXPECT_FALSE(model->gameObject().ActiveSelf()) << "back in its pool";
}

TEST_F(DrivableCarTest, EnteringWhileTheDoorShowsReturnsItAtOnceAndTheControllerBringsItsOwn)
{
    DrivableCar& car = Settled();
    car.OpenVehicleDoor(VehicleDoor::LeftDoor, true);
    Game::Vehicle::VehicleSpecific* borrowed = car.BorrowedModel();
    ASSERT_NE(borrowed, nullptr);
    // Boarding ends the door display early: the borrowed model goes back and the lock is lifted
    // without waiting for half time.
    car.Drive(driver);
    EXPECT_EQ(car.BorrowedModel(), nullptr);
    EXPECT_FALSE(car.DoorLocked());
    ASSERT_NE(car.Controller(), nullptr);
    // The controller's own copy (the pool may hand out the same object) outlives the door's timer.
    Steps(static_cast<int>(3.0f / Step));
    Game::Vehicle::VehicleSpecific* own = car.Controller()->Specific();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->gameObject().ActiveSelf());
    // A driven car has its model data through the controller, so a door request borrows nothing.
    car.OpenVehicleDoor(VehicleDoor::LeftDoor, false);
    EXPECT_EQ(car.BorrowedModel(), nullptr) << "not while someone drives";
}

TEST_F(DrivableCarTest, TheRopePullsACarWithItsBrakesLetGo)
{
    DrivableCar& car = Settled();
    // The brakes are put on first and checked on each wheel. Otherwise the zero torque at the end
    // would prove nothing.
    car.StopVehicle();
    ASSERT_FALSE(car.AllWheels().empty());
    for (const auto& wheel : car.AllWheels())
        ASSERT_GT(wheel->BrakeTorque(), 0.0f);
    engine::GameObject* hook = engine::GameObject::Create("Hook");
    hook->transform().SetPosition({0, 1, 10});
    auto* source = hook->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces, so the hook stays where it is while the rope pulls.
    source->SetKinematic(true);
    engine::RaycastHit hit;
    hit.point = car.transform().Position() + Vector3::Up();
    car.Drag(hit, source);
    for (const auto& wheel : car.AllWheels())
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 0.0f);
}

TEST_F(DrivableCarTest, ACarWithoutWheelsSaysSoOnceAndIsNeverOnTheGround)
{
    engine::LogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("BareCar");
    // The object is inactive while its parts are added, so the car starts up at SetActive(true)
    // with its body already in place.
    bare->SetActive(false);
    bare->AddComponent<engine::Rigidbody>();
    auto* car = bare->AddComponent<DrivableCar>();
    bare->SetActive(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Drivable car without wheels"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Drivable car without steeringWheels"));
    // Stepping a car with no wheels has to work too, and must leave it off the ground.
    Steps(2);
    EXPECT_FALSE(car->OnGround);
}

TEST_F(DrivableCarTest, TheModelsPaintedPartsTakeTheHerosCarsPaintOrKeepTheirOwn)
{
    engine::GameObject* prototype = engine::GameObject::Create("PaintedModel");
    prototype->SetActive(false);
    auto* renderer = prototype->AddComponent<engine::MeshRenderer>();
    auto* specific = prototype->AddComponent<Game::Vehicle::CarSpecific>();
    specific->m_Renderers.emplace_back(renderer);
    auto& pool = Game::GlobalComponent::PoolManager::Instance();

    // Nobody has driven yet: the model keeps its own paint.
    auto* plain = pool.GetFromPool<Game::Vehicle::CarSpecific>(*specific);
    engine::MaterialPropertyBlock block;
    plain->m_Renderers[0]->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasColor("_Color"));
    // The pool may now hand out the same object again, so the paint has to be settled each time a
    // model is taken.
    pool.ReturnToPool(plain);

    auto* interactions = engine::GameObject::Create("Interactions")->AddComponent<Game::Character::PlayerInteractionsManager>();
    DrivableCar& last = PooledCar({10, 0, 0});
    interactions->LastDrivableVehicle = &last;
    auto* painted = pool.GetFromPool<Game::Vehicle::CarSpecific>(*specific);
    painted->m_Renderers[0]->GetPropertyBlock(block);
    // The block held no colour after the first reading, so one found here comes from the newly
    // taken model.
    ASSERT_TRUE(block.HasColor("_Color"));
    EXPECT_EQ(block.GetColor("_Color"), last.GetVehicleColor());
}
