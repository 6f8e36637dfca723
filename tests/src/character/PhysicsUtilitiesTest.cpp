/*
 * Tests three physics helpers in a small simulated world: a volume that moves a hero out of a
 * building, a limiter that ties a child body to its parent and to a main body, and a solver that
 * turns an arm towards a goal. Each test builds its own objects from scenery boxes and empty
 * transforms, makes a change, lets Steps run the physics and then reads positions, velocities or
 * rotations back.
 */
#include "tests/src/character/CharacterPhysicsTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/physics/DontGoTrowBuilding.h"
#include "src/character/physics/RealFixedJoint.h"
#include "src/character/physics/RigidBodySlowDown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace Game::Character;

namespace {

// Angle in degrees of the rotation that leads from a to b, for unit quaternions. Their dot product
// is the cosine of half that angle: a dot of 0.7071 gives acos 45 degrees, doubled to 90.
float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    // q and -q stand for the same rotation, so the sign of the dot is dropped; otherwise equal
    // rotations could read as 360 degrees apart.
    const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot of two equal rotations just above 1, where acos gives NaN, hence
    // the cap.
    return 2.0f * std::acos(std::min(1.0f, dot)) * Mathf::Rad2Deg;
}

class PhysicsUtilitiesTest : public CharacterPhysicsTest {
protected:
    PhysicsUtilitiesTest() { Random::InitState(7); }
    Transform& Empty(const char* name, const Vector3& at, Transform* parent = nullptr)
    {
        Transform& t = GameObject::Create(name)->transform();
        if (parent)
            t.SetParent(parent);
        // The position is set after the parent, so `at` is the final world position wherever the
        // parent stands.
        t.SetPosition(at);
        return t;
    }
};

// A hero who walks into a building's inside volume is put down on walkable ground outside it, 1 m above it.
TEST_F(PhysicsUtilitiesTest, TheRescueMovesAHeroOutOfABuilding)
{
    SceneryBox("Street", {0, -0.5f, 0}, {400, 1, 400}, "Terrain");
    SceneryBox("Building", {0, 5, 0}, {12, 10, 12}, "ComplexStaticObject");
    // The building reaches 6 m from the origin in x and z, this volume 5.5 m, so it lies wholly
    // within the walls.
    BoxCollider& inside = SceneryBox("Inside", {0, 5, 0}, {11, 9.5f, 11});
    inside.SetTrigger(true);
    inside.gameObject().AddComponent<DontGoTrowBuilding>();
    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag("Player");
    hero->SetLayer(Layers::NameToLayer("Player"));
    hero->transform().SetPosition({20, 1, 0});
    hero->AddComponent<CapsuleCollider>();
    auto* body = hero->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull him down and the final height is the one the rescue gave
    // him.
    body->SetKinematic(true);
    // He is first stepped outside the volume, so that the jump to (1, 1, 1) counts as entering it.
    Steps(2);
    hero->transform().SetPosition({1, 1, 1});
    Steps(2);
    const Vector3 at = hero->transform().Position();
    // Being past a wall on one axis is enough to be outside. The street's top is at y 0, so 1 m
    // above it is y 1.
    EXPECT_TRUE(std::abs(at.x) > 6 || std::abs(at.z) > 6) << at.x << ", " << at.z;
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);
}

// Only the hero is rescued, and a search whose ray finds nothing leaves him where he is.
TEST_F(PhysicsUtilitiesTest, TheRescueLeavesOthersAndTheVoidAlone)
{
    BoxCollider& inside = SceneryBox("Inside", {0, 5, 0}, {11, 9.5f, 11});
    inside.SetTrigger(true);
    inside.gameObject().AddComponent<DontGoTrowBuilding>();
    const struct {
        const char* name;
        const char* tag;
    } cases[] = {{"a pedestrian", "Untagged"}, {"the hero over nothing", "Player"}};
    // There is no street in this test: the first walker fails on his tag, the second has the right
    // tag but no ground to be put on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* walker = GameObject::Create(c.name);
        walker->SetTag(c.tag);
        walker->transform().SetPosition({30, 1, 0});
        walker->AddComponent<CapsuleCollider>();
        walker->AddComponent<Rigidbody>()->SetKinematic(true);
        Steps(2);
        walker->transform().SetPosition({1, 1, 1});
        Steps(2);
        EXPECT_EQ(walker->transform().Position(), Vector3(1, 1, 1));
        Object::DestroyImmediate(walker);
    }
}

// A child body pulled to twice its start distance snaps back to the start distance in the same direction, and
// takes the main body's velocity once the two differ by more than the limit.
TEST_F(PhysicsUtilitiesTest, AJointedChildStaysWithItsParent)
{
    Transform& parent = Empty("Parent", {0, 10, 0});
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent);
    child->transform().SetPosition({1, 10, 0});
    child->AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* childBody = child->AddComponent<Rigidbody>();
    childBody->SetUseGravity(false);
    GameObject* main = GameObject::Create("Main");
    main->transform().SetPosition({0, 30, 0});
    main->AddComponent<SphereCollider>();
    auto* mainBody = main->AddComponent<Rigidbody>();
    mainBody->SetUseGravity(false);
    auto* limiter = child->AddComponent<RigidBodySlowDown>();
    limiter->MainRigidbody = mainBody;
    Steps(1);
    mainBody->SetVelocity({2, 0, 0});
    Steps(1);
    EXPECT_NEAR(childBody->Velocity().x, 0, 1e-3f) << "within the limit";
    // A difference of 2 left the child alone and one of 5 must carry it along, so the limit is
    // only known to lie between them.
    mainBody->SetVelocity({5, 0, 0});
    Steps(1);
    EXPECT_NEAR(childBody->Velocity().x, 5, 0.2f);

    // Both velocities are cleared so that the move to 2 m along z is all that is left to correct;
    // the start distance was 1 m, so z must end at 1.
    mainBody->SetVelocity({0, 0, 0});
    childBody->SetVelocity({0, 0, 0});
    child->transform().SetPosition(parent.Position() + Vector3(0, 0, 2));
    Steps(1);
    const Vector3 at = child->transform().Position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 10, 1e-3f);
    EXPECT_NEAR(at.z, 1, 1e-3f);
}

// A target beyond the arm's reach bends the shoulder as a target at the reach less 0.1 m does.
TEST_F(PhysicsUtilitiesTest, AnArmReachesForATargetOutOfReachAsForOneAtItsReach)
{
    // Builds a fresh arm for each target and returns the shoulder's world rotation after one step.
    // Upper arm and forearm are 0.3 m each, so the reach is 0.6 m.
    const auto solve = [&](const Vector3& target) {
        Transform& root = Empty("Root", {0, 0, 0});
        Transform& shoulder = Empty("Shoulder", {0, 1.5f, 0}, &root);
        Transform& elbow = Empty("Elbow", {0, 1.2f, 0}, &shoulder);
        Transform& hand = Empty("Hand", {0, 0.9f, 0}, &elbow);
        Transform& goal = Empty("Goal", target);
        auto* joint = shoulder.gameObject().AddComponent<RealFixedJoint>();
        joint->Forearm = &elbow;
        joint->Hand = &hand;
        joint->Target = &goal;
        joint->RooTransform = &root;
        joint->OfsetRotation = joint->ForearmOfsetRotation = joint->HandOfsetRotation = Vector3::Zero();
        joint->Transition = 1.0f;
        Steps(1);
        const Quaternion upper = shoulder.Rotation();
        // The goal is not a child of the root and has to be destroyed separately.
        Object::DestroyImmediate(&root.gameObject());
        Object::DestroyImmediate(&goal.gameObject());
        return upper;
    };
    const Vector3 direction = Vector3(1, -0.2f, 0.5f).Normalized();
    const auto far = solve(Vector3(0, 1.5f, 0) + direction * 3.0f);
    // 0.5 m is the reach of 0.6 m less 0.1 m, in the same direction as the far target.
    const auto atReach = solve(Vector3(0, 1.5f, 0) + direction * 0.5f);
    // Without this check an arm that never moved would pass, since both results would be the
    // identity.
    EXPECT_GT(AngleBetween(far, Quaternion::Identity()), 1.0f);
    EXPECT_LT(AngleBetween(far, atReach), 0.1f);
}

} // namespace
