#include "PhysicsFixture.h"

#include "engine/physics/WheelCollider.h"

#include <array>
#include <cmath>

using namespace engine;

namespace {
constexpr float Radius = 0.35f;

// A car of 1,000 kg: a 2 x 0.6 x 4 m body with four wheels, front ones first.
struct Car {
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};

    static Car Make(const Vector3& at, const Quaternion& rotation = Quaternion::Identity())
    {
        Car car;
        GameObject* root = GameObject::Create("Car");
        root->AddComponent<BoxCollider>()->SetSize({2, 0.6f, 4});
        car.body = root->AddComponent<Rigidbody>();
        car.body->SetMass(1000.0f);
        const Vector3 places[] = {{-0.8f, -0.1f, 1.4f}, {0.8f, -0.1f, 1.4f}, {-0.8f, -0.1f, -1.4f}, {0.8f, -0.1f, -1.4f}};
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(i));
            w->transform().SetParent(&root->transform());
            w->transform().SetLocalPosition(places[i]);
            car.wheels[i] = w->AddComponent<WheelCollider>();
            car.wheels[i]->SetRadius(Radius);
        }
        root->transform().SetPositionAndRotation(at, rotation);
        return car;
    }
    void Drive(float torque) const
    {
        wheels[2]->SetMotorTorque(torque);
        wheels[3]->SetMotorTorque(torque);
    }
    void Brake(float torque) const
    {
        for (WheelCollider* w : wheels)
            w->SetBrakeTorque(torque);
    }
    void Steer(float angle) const
    {
        wheels[0]->SetSteerAngle(angle);
        wheels[1]->SetSteerAngle(angle);
    }
    float Speed() const { return Vector3::Dot(body->Velocity(), body->transform().Forward()); }
};
} // namespace

TEST_F(PhysicsTest, WheelsCarryTheCarAtTheirTargetPosition)
{
    BoxCollider& floor = Floor();
    Car car = Car::Make({0, 1, 0});
    Steps(150);
    // At rest each wheel carries a quarter of the weight, half way along its travel (0.15 of 0.3 m).
    for (WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->IsGrounded()) << w->gameObject().Name();
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, &floor);
        EXPECT_EQ(hit.normal, Vector3::Up());
        EXPECT_NEAR(hit.force, 250.0f * 9.81f, 50.0f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(w->SprungMass(), 250.0f, 1e-3f);
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, Radius, 0.01f); // the wheel's mesh sits on the ground
        EXPECT_NEAR(std::fabs(w->Rpm()), 0.0f, 1.0f);
    }
    EXPECT_NEAR(car.body->transform().Position().y, 0.1f + 0.15f + Radius, 0.01f);
    // Lifted far above the ground, the wheels hang at full travel and find nothing.
    car.body->transform().SetPosition({0, 20, 0});
    Steps(1);
    for (WheelCollider* w : car.wheels) {
        WheelHit hit;
        EXPECT_FALSE(w->IsGrounded());
        EXPECT_FALSE(w->GetGroundHit(hit));
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(w->transform().Position().y - position.y, w->SuspensionDistance(), 1e-3f);
    }
}

TEST_F(PhysicsTest, CarAcceleratesRollsAndBrakes)
{
    Floor();
    Car car = Car::Make({0, 0.7f, -15});
    Steps(50);
    car.Drive(600.0f);
    Steps(100);
    const float speed = car.Speed();
    EXPECT_GT(speed, 2.0f);
    EXPECT_LT(std::fabs(car.body->transform().Position().x), 0.05f); // straight ahead
    // An undriven front wheel rolls with the ground: its rpm follows the speed.
    const float rolling = speed / (2.0f * Mathf::PI * Radius) * 60.0f;
    EXPECT_NEAR(car.wheels[0]->Rpm(), rolling, rolling * 0.05f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, 0.0f, 0.02f);
    EXPECT_LT((hit.forwardDir - Vector3::Forward()).Magnitude(), 1e-2f);
    EXPECT_LT((hit.sidewaysDir - Vector3::Right()).Magnitude(), 1e-2f);
    // A gentle drive grips (small positive slip); the brake stops the car.
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f);
    EXPECT_LT(hit.forwardSlip, 0.4f);
    car.Drive(0.0f);
    car.Brake(3000.0f);
    Steps(100);
    EXPECT_NEAR(car.Speed(), 0.0f, 0.05f);
    EXPECT_NEAR(car.wheels[0]->Rpm(), 0.0f, 1.0f);
}

// A car's body leaving (a pooled car going back) lets go of its own wheels, also when one of them left first; the
// other car keeps its wheels and their share of its weight, and the body coming back takes its wheels again.
TEST_F(PhysicsTest, ABodyLeavingLetsGoOfItsOwnWheelsOnly)
{
    Floor();
    for (const bool wheelFirst : {false, true}) {
        SCOPED_TRACE(wheelFirst ? "a wheel left first" : "the body alone");
        Car leaving = Car::Make({-5, 1, 0});
        Car staying = Car::Make({5, 1, 0});
        Steps(2);
        if (wheelFirst)
            leaving.wheels[1]->SetEnabled(false);
        leaving.body->SetEnabled(false);
        for (WheelCollider* w : leaving.wheels)
            EXPECT_EQ(w->AttachedRigidbody(), nullptr) << w->gameObject().Name();
        for (WheelCollider* w : staying.wheels) {
            EXPECT_EQ(w->AttachedRigidbody(), staying.body) << w->gameObject().Name();
            EXPECT_NEAR(w->SprungMass(), 250.0f, 1e-3f);
        }
        leaving.wheels[1]->SetEnabled(true);
        leaving.body->SetEnabled(true);
        Steps(2);
        for (WheelCollider* w : leaving.wheels) {
            EXPECT_EQ(w->AttachedRigidbody(), leaving.body) << w->gameObject().Name();
            EXPECT_NEAR(w->SprungMass(), 250.0f, 1e-3f);
        }
        Object::DestroyImmediate(&leaving.body->gameObject());
        Object::DestroyImmediate(&staying.body->gameObject());
    }
}

// Let go at speed, a car coasts: with its wheels' damping it slows steadily to a stop, with next to none it
// rolls on.
TEST_F(PhysicsTest, TheWheelsDampingSlowsACoastingCarToAStop)
{
    struct Case {
        float damping;
        bool stops;
    };
    Floor();
    for (const Case c : {Case{150.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.damping);
        Car car = Car::Make({0, 0.7f, -15});
        for (WheelCollider* w : car.wheels)
            w->SetWheelDampingRate(c.damping);
        Steps(50);
        car.body->SetVelocity(car.body->transform().Forward() * 4.0f);
        Steps(25);
        const float coasting = car.Speed();
        EXPECT_GT(coasting, 2.5f);
        Steps(200);
        if (c.stops)
            EXPECT_NEAR(car.Speed(), 0.0f, 0.05f);
        else
            EXPECT_GT(car.Speed(), coasting - 0.3f);
        Object::Destroy(&car.body->gameObject());
        Steps(1);
    }
}

TEST_F(PhysicsTest, WheelSpinAndLockShowAsForwardSlip)
{
    Floor();
    struct Case {
        const char* name;
        float motor, brake, startSpeed;
        bool spinning; // else locked
    } cases[] = {{"full throttle from standstill", 20000.0f, 0.0f, 0.0f, true},
                 {"hard brake at speed", 0.0f, 100000.0f, 15.0f, false}};
    for (const Case& c : cases) {
        Car car = Car::Make({0, 0.6f, 0});
        Steps(50);
        car.body->SetVelocity(Vector3::Forward() * c.startSpeed);
        car.Drive(c.motor);
        car.Brake(c.brake);
        Steps(2);
        WheelHit hit;
        ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit)) << c.name;
        if (c.spinning) {
            EXPECT_GT(hit.forwardSlip, 0.4f) << c.name;
            EXPECT_GT(car.wheels[2]->Rpm(), car.wheels[0]->Rpm() + 10.0f) << c.name;
        } else {
            EXPECT_LT(hit.forwardSlip, -0.5f) << c.name;
            EXPECT_EQ(car.wheels[2]->Rpm(), 0.0f) << c.name;
        }
        Object::DestroyImmediate(&car.body->gameObject());
    }
}

TEST_F(PhysicsTest, SteeringTurnsTheCarTowardsTheSteeredSide)
{
    // A positive steer angle turns towards the car's right (+x when facing +z), a negative one to its left.
    Floor();
    for (float steer : {20.0f, -20.0f}) {
        Car car = Car::Make({0, 0.6f, -10});
        Steps(50);
        car.Steer(steer);
        car.Drive(500.0f);
        Steps(150);
        const Transform& t = car.body->transform();
        const float side = steer > 0.0f ? 1.0f : -1.0f;
        EXPECT_GT(t.Position().x * side, 1.0f) << steer;
        EXPECT_GT(t.Forward().x * side, 0.3f) << steer;
        WheelHit hit;
        ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
        // The steered wheel rolls along its own direction, turned from the body's.
        EXPECT_GT(Vector3::Dot(hit.forwardDir, t.Right()) * side, 0.2f) << steer;
        Object::DestroyImmediate(&car.body->gameObject());
    }
}

TEST_F(PhysicsTest, SidewaysSlipFollowsTheSlide)
{
    Floor();
    Car car = Car::Make({0, 0.6f, 0});
    Steps(50);
    car.body->SetVelocity({4, 0, 0}); // pushed towards its right
    Steps(1);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_GT(hit.sidewaysSlip, 0.5f);
    Steps(50);
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.sidewaysSlip, 0.0f, 0.05f); // the grip took the slide away
    EXPECT_NEAR(car.body->Velocity().x, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, BrakeHoldsTheCarOnASlope)
{
    // A ramp of 12 degrees rising towards +z; the car faces up it.
    const Quaternion tilt = Quaternion::Euler(-12, 0, 0);
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetRotation(tilt);
    ramp->AddComponent<BoxCollider>()->SetSize({20, 1, 60});
    ramp->transform().SetPosition(tilt * Vector3(0, -0.5f, 0));
    for (bool held : {true, false}) {
        Car car = Car::Make(tilt * Vector3(0, 0.65f, 0), tilt);
        if (held)
            car.Brake(2000.0f);
        Steps(50);
        const Vector3 start = car.body->transform().Position();
        Steps(150);
        const float moved = Vector3::Distance(start, car.body->transform().Position());
        if (held) {
            EXPECT_LT(moved, 0.02f);
            EXPECT_LT(car.body->Velocity().Magnitude(), 0.02f);
        } else {
            EXPECT_GT(moved, 1.0f); // without the brake it rolls back down
            EXPECT_LT(car.Speed(), -1.0f);
        }
        Object::DestroyImmediate(&car.body->gameObject());
    }
}
