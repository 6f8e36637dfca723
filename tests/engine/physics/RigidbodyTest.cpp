#include "PhysicsFixture.h"

using namespace engine;

TEST_F(PhysicsTest, RigidbodyFallsAndRestsOnTheFloor)
{
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    Steps(10);
    EXPECT_LT(ball.transform().Position().y, 5.0f);
    EXPECT_LT(ball.Velocity().y, -1.0f);
    Steps(150);
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.Velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, RigidbodyGravityOffAndTeleport)
{
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    ball.SetUseGravity(false);
    Steps(20);
    EXPECT_EQ(ball.transform().Position(), Vector3(0, 5, 0));
    // Setting the transform by hand moves the body there.
    ball.transform().SetPosition({3, 2, 1});
    ball.SetVelocity({1, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball.transform().Position().x, 3.02f, 1e-3f);
    EXPECT_NEAR(ball.transform().Position().y, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, ForceModes)
{
    struct Case {
        ForceMode mode;
        float expectedSpeed; // after one step of 0.02 s, mass 2, push of 10
    } cases[] = {{ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f}, {ForceMode::Impulse, 5.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Rigidbody& ball = Ball("Ball", {0, 5, 0});
        ball.SetUseGravity(false);
        ball.SetMass(2.0f);
        ball.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(ball.Velocity().x, c.expectedSpeed, 1e-3f) << int(c.mode);
        Object::DestroyImmediate(&ball.gameObject());
    }
}

TEST_F(PhysicsTest, TorqueAndForceAtPointSpinTheBody)
{
    Rigidbody& box = Crate("Crate", {0, 5, 0});
    box.SetUseGravity(false);
    box.SetInertiaTensor({2, 2, 2});
    EXPECT_EQ(box.InertiaTensor(), Vector3(2, 2, 2));
    box.AddTorque({0, 4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(box.AngularVelocity().y, 2.0f, 1e-4f);
    box.SetAngularVelocity(Vector3::Zero());
    // A push at the side of the centre spins the body about y and moves it.
    box.AddForceAtPosition({0, 0, 1}, {1, 5, 0}, ForceMode::Impulse);
    EXPECT_NEAR(box.Velocity().z, 1.0f, 1e-4f);
    EXPECT_LT(box.AngularVelocity().y, -0.1f);
    // The angular velocity is capped.
    box.SetMaxAngularVelocity(1.0f);
    box.SetAngularVelocity({0, 50, 0});
    Steps(1);
    EXPECT_LE(box.AngularVelocity().Magnitude(), 1.0f + 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes)
{
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    ball.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    ball.AddForce({1, 1, 0}, ForceMode::VelocityChange);
    ball.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(ball.transform().Position().y, 5.0f, 1e-4f);
    EXPECT_GT(ball.transform().Position().x, 0.1f);
    EXPECT_EQ(ball.AngularVelocity(), Vector3::Zero());
}

TEST_F(PhysicsTest, CenterOfMassAndInertia)
{
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 5, 0});
    auto* box = car->AddComponent<BoxCollider>();
    box->SetSize({2, 1, 4});
    box->SetCenter({0, 1, 0});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(12.0f);
    // The automatic centre is the shapes' centre; the automatic inertia that of a 2 x 1 x 4 box.
    EXPECT_EQ(body->CenterOfMass(), Vector3(0, 1, 0));
    EXPECT_EQ(body->WorldCenterOfMass(), Vector3(0, 6, 0));
    const Vector3 inertia = body->InertiaTensor();
    EXPECT_NEAR(inertia.x, 12.0f / 12.0f * (1 + 16), 0.5f);
    EXPECT_NEAR(inertia.y, 12.0f / 12.0f * (4 + 16), 0.5f);
    body->SetCenterOfMass({0, -0.5f, 0});
    EXPECT_EQ(body->WorldCenterOfMass(), Vector3(0, 4.5f, 0));
    // The transform still follows the object's origin, not the centre of mass.
    body->SetUseGravity(false);
    Steps(5);
    EXPECT_EQ(car->transform().Position(), Vector3(0, 5, 0));
}

TEST_F(PhysicsTest, BoxStackSleepsAndForcesWakeIt)
{
    Floor();
    Rigidbody& bottom = Crate("Bottom", {0, 0.5f, 0});
    Rigidbody& top = Crate("Top", {0, 1.5f, 0});
    Steps(250);
    EXPECT_NEAR(top.transform().Position().y, 1.5f, 0.05f);
    EXPECT_TRUE(bottom.IsSleeping());
    EXPECT_TRUE(top.IsSleeping());
    top.AddForce({0, 0, 200});
    EXPECT_FALSE(top.IsSleeping());
    Steps(5);
    EXPECT_GT(top.transform().Position().z, 0.001f);
    top.Sleep();
    EXPECT_TRUE(top.IsSleeping());
    top.WakeUp();
    EXPECT_FALSE(top.IsSleeping());
}

TEST_F(PhysicsTest, KinematicBodyPushesWithoutBeingPushed)
{
    Floor();
    Rigidbody& crate = Crate("Crate", {0, 0.5f, 0});
    Rigidbody& pusher = Crate("Pusher", {-1.6f, 0.5f, 0});
    pusher.SetKinematic(true);
    for (int i = 0; i < 30; ++i) {
        pusher.MovePosition(pusher.transform().Position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().Position().x, -0.1f, 1e-3f);
    EXPECT_GT(crate.transform().Position().x, 0.3f);
}

TEST_F(PhysicsTest, FastSmallBodyDoesNotPassAThinWall)
{
    SceneryBox("Wall", {0, 0, 5}, {4, 4, 0.05f});
    Rigidbody& bullet = Ball("Bullet", {0, 0, 0}, 0.02f);
    bullet.SetUseGravity(false);
    bullet.SetDetectionMode(CollisionDetectionMode::Continuous);
    bullet.SetVelocity({0, 0, 300});
    Steps(5);
    EXPECT_LT(bullet.transform().Position().z, 5.0f);
}

TEST_F(PhysicsTest, CollisionMatrixLetsIgnoredLayersPass)
{
    Floor(); // "Terrain"
    Rigidbody& ball = Ball("Ball", {0, 2, 0});
    ball.gameObject().SetLayer(Layers::NameToLayer("Water"));
    ball.SetKinematic(true); // the layer is read when the body is (re)built
    ball.SetKinematic(false);
    Steps(50);
    EXPECT_LT(ball.transform().Position().y, -1.0f);
}

namespace {
// The contact points its body reported in the last step.
struct ContactCount : Component {
    std::size_t points = 0;
    void OnCollisionStay(const Collision& c) override { points = c.contacts.size(); }
};
} // namespace

// A body whose mass, inertia or centre of mass is set again each step (a vehicle retuning itself as it rolls)
// keeps what it touches: a capsule lying on the floor holds the points along its length and lies as still as
// one left alone, instead of starting each step from a single fresh point, sinking and creeping on it.
TEST_F(PhysicsTest, ABodyRetunedEachStepKeepsItsContacts)
{
    struct Case {
        const char* name;
        void (*retune)(Rigidbody&);
    };
    const Case cases[] = {
        {"left alone", [](Rigidbody&) {}},
        {"mass", [](Rigidbody& b) { b.SetMass(b.Mass()); }},
        {"inertia", [](Rigidbody& b) { b.ResetInertiaTensor(); }},
        {"centre of mass", [](Rigidbody& b) { b.SetCenterOfMass(Vector3::Zero()); }},
    };
    Floor();
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        GameObject* log = GameObject::Create(cases[i].name);
        log->transform().SetPosition({3.0f * static_cast<float>(i), 0.4f, 0});
        auto* capsule = log->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(3.0f);
        capsule->SetDirection(0); // lying along x
        log->AddComponent<ContactCount>();
        bodies.push_back(log->AddComponent<Rigidbody>());
    }
    for (int step = 0; step < 100; ++step) {
        for (std::size_t i = 0; i < std::size(cases); ++i)
            cases[i].retune(*bodies[i]);
        Steps(1);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Rigidbody& body = *bodies[i];
        const Vector3 start(3.0f * static_cast<float>(i), 0.4f, 0);
        const Vector3 drift = body.transform().Position() - start;
        EXPECT_GE(body.GetComponent<ContactCount>()->points, 2u);
        EXPECT_NEAR(drift.y, 0.0f, 2e-3f); // resting on the floor, not sunk into it
        EXPECT_LT(Vector3(drift.x, 0, drift.z).Magnitude(), 0.02f);
    }
}
