#include "PhysicsFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Joint.h"

#include <cmath>

using namespace engine;

class JointTest : public PhysicsTest {
protected:
    // A bar 2 m long hanging by its top end from `top`, from the world or from another body.
    template <typename J>
    J& Hang(const std::string& name, const Vector3& top, Rigidbody* from = nullptr)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(top + Vector3(0, -1, 0));
        o->AddComponent<BoxCollider>()->SetSize({0.2f, 2, 0.2f});
        o->AddComponent<Rigidbody>();
        J* joint = o->AddComponent<J>();
        joint->SetAnchor({0, 1, 0});
        joint->SetConnectedBody(from);
        return *joint;
    }
};

TEST_F(JointTest, FixedJointHoldsABodyInTheAir)
{
    FixedJoint& joint = Hang<FixedJoint>("Sign", {0, 5, 0});
    Steps(100);
    const Transform& t = joint.transform();
    EXPECT_NEAR(t.Position().y, 4.0f, 0.02f);
    EXPECT_LT(Quaternion::Angle(t.Rotation(), Quaternion::Identity()), 1.0f);
    // It holds the weight: about m g upwards on the body.
    EXPECT_NEAR(joint.CurrentForce().y, 9.81f, 0.5f);
}

TEST_F(JointTest, HingeSwingsOnlyAboutItsAxisAndWithinItsLimits)
{
    // A door on a vertical hinge at its edge, pushed hard sideways: it turns about y and stops at 60 degrees.
    GameObject* door = GameObject::Create("Door");
    door->transform().SetPosition({1, 1, 0});
    door->AddComponent<BoxCollider>()->SetSize({2, 2, 0.1f});
    auto* rb = door->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis(Vector3::Up());
    hinge->SetUseLimits(true);
    hinge->SetLimits({-10, 60});
    Steps(1);
    rb->AddForceAtPosition({0, 0, 200}, {2, 1, 0}, ForceMode::Impulse);
    float largest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        largest = std::max(largest, std::fabs(hinge->Angle()));
    }
    EXPECT_NEAR(std::fabs(hinge->Angle()), 60.0f, 3.0f);
    EXPECT_LT(largest, 64.0f);
    // Still on its hinge line, upright.
    const Vector3 edge = door->transform().TransformPoint({-1, 0, 0});
    EXPECT_LT(Vector3::Distance(edge, {0, 1, 0}), 0.02f);
    EXPECT_NEAR(door->transform().Up().y, 1.0f, 1e-3f);
}

TEST_F(JointTest, HingeMotorAndSpring)
{
    struct Case {
        const char* name;
        bool motor;
        float expectedAngle;
    } cases[] = {{"spring towards 30 degrees", false, 30.0f}, {"motor at 90 degrees a second for 1 s", true, 90.0f}};
    for (const Case& c : cases) {
        GameObject* wheel = GameObject::Create(c.name);
        wheel->transform().SetPosition({0, 20, 0});
        wheel->AddComponent<SphereCollider>();
        auto* rb = wheel->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.0f);
        auto* hinge = wheel->AddComponent<HingeJoint>();
        hinge->SetAxis(Vector3::Up());
        if (c.motor) {
            hinge->SetUseMotor(true);
            hinge->SetMotor({90.0f, 1000.0f});
        } else {
            hinge->SetUseSpring(true);
            hinge->SetSpring({50.0f, 5.0f, 30.0f});
        }
        Steps(50);
        EXPECT_NEAR(hinge->Angle(), c.expectedAngle, 5.0f) << c.name;
        if (c.motor) {
            EXPECT_NEAR(hinge->Velocity(), 90.0f, 2.0f) << c.name;
        }
        // Positive angles turn the body about the axis the usual way: its forward towards its right.
        EXPECT_GT(wheel->transform().Forward().x, 0.3f) << c.name;
        Object::DestroyImmediate(wheel);
    }
}

TEST_F(JointTest, ConnectedBodiesHangAsAChainAndMayCollide)
{
    HingeJoint& top = Hang<HingeJoint>("Top", {0, 10, 0});
    top.SetAxis(Vector3::Forward());
    Rigidbody* topBody = top.GetComponent<Rigidbody>();
    HingeJoint& lower = Hang<HingeJoint>("Lower", {0, 8, 0}, topBody);
    lower.SetAxis(Vector3::Forward());
    // Kicked sideways, the chain swings but each link keeps its end on the one above.
    Steps(1);
    lower.GetComponent<Rigidbody>()->AddForce({5, 0, 0}, ForceMode::Impulse);
    Steps(60);
    const Vector3 topEnd = top.transform().TransformPoint({0, -1, 0});
    const Vector3 lowerStart = lower.transform().TransformPoint({0, 1, 0});
    EXPECT_LT(Vector3::Distance(topEnd, lowerStart), 0.05f);
    EXPECT_LT(Vector3::Distance(top.transform().TransformPoint({0, 1, 0}), {0, 10, 0}), 0.05f);
    EXPECT_EQ(lower.ConnectedAnchor(), Vector3(0, -1, 0)); // worked out in the connected body's frame
}

TEST_F(JointTest, BreakForceBreaksTheJointAndTellsOnce)
{
    struct Case {
        const char* name;
        float breakForce;
        bool breaks;
    } cases[] = {{"weak", 5.0f, true}, {"strong", 50.0f, false}};
    for (const Case& c : cases) {
        FixedJoint& joint = Hang<FixedJoint>(c.name, {0, 5, 0});
        joint.SetBreakForce(c.breakForce);
        int heard = 0;
        float force = 0.0f;
        joint.Broke().Add([&](Joint&, float f) {
            ++heard;
            force = f;
        });
        GameObject* body = &joint.gameObject();
        Steps(30);
        EXPECT_EQ(heard, c.breaks ? 1 : 0) << c.name;
        EXPECT_EQ(body->GetComponent<FixedJoint>() == nullptr, c.breaks) << c.name;
        if (c.breaks) {
            EXPECT_GT(force, c.breakForce) << c.name;
            EXPECT_LT(body->transform().Position().y, 3.0f) << c.name; // it fell
        } else {
            EXPECT_NEAR(body->transform().Position().y, 4.0f, 0.05f) << c.name;
        }
        Object::DestroyImmediate(body);
    }
}

TEST_F(JointTest, BreakTorque)
{
    // A horizontal beam held at one end: its weight twists the joint far more than it pulls.
    GameObject* beam = GameObject::Create("Beam");
    beam->transform().SetPosition({2, 5, 0});
    beam->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 0.2f});
    beam->AddComponent<Rigidbody>();
    auto* joint = beam->AddComponent<FixedJoint>();
    joint->SetAnchor({-2, 0, 0});
    joint->SetBreakTorque(10.0f); // the weight's torque is about 2 m x 9.81 N
    Steps(5);
    EXPECT_EQ(beam->GetComponent<FixedJoint>(), nullptr);
}

TEST_F(JointTest, JointBetweenBodiesIgnoresTheirContactUnlessAsked)
{
    struct Case {
        bool enableCollision;
        bool pushedApart;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        // Two overlapping crates held by a fixed joint, floating: only with collision on do they push apart
        // against the joint (the joint's force shows it).
        GameObject* a = GameObject::Create("A");
        a->transform().SetPosition({0, 10, 0});
        a->AddComponent<BoxCollider>();
        auto* ra = a->AddComponent<Rigidbody>();
        ra->SetUseGravity(false);
        GameObject* b = GameObject::Create("B");
        b->transform().SetPosition({0.5f, 10, 0});
        b->AddComponent<BoxCollider>();
        b->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* joint = b->AddComponent<FixedJoint>();
        joint->SetConnectedBody(ra);
        joint->SetEnableCollision(c.enableCollision);
        Steps(3);
        EXPECT_EQ(joint->CurrentForce().Magnitude() > 1.0f, c.pushedApart) << c.enableCollision;
        Object::DestroyImmediate(a);
        Object::DestroyImmediate(b);
    }
}

TEST_F(JointTest, ConfigurableJointLocksLimitsAndFreesAxes)
{
    // A slider: free along x, locked in y and z, no turning; it slides under a sideways push but does not fall.
    GameObject* o = GameObject::Create("Slider");
    o->transform().SetPosition({0, 5, 0});
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    auto* joint = o->AddComponent<ConfigurableJoint>();
    joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    joint->xMotion = ConfigurableJointMotion::Limited;
    joint->linearLimit.limit = 1.5f;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
    joint->Apply();
    Steps(1);
    rb->AddForce({20, 0, 5}, ForceMode::VelocityChange);
    Steps(50);
    const Vector3 p = o->transform().Position();
    EXPECT_NEAR(p.x, 1.5f, 0.05f);
    EXPECT_NEAR(p.y, 5.0f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 0.02f);
    EXPECT_LT(Quaternion::Angle(o->transform().Rotation(), Quaternion::Identity()), 1.0f);
    // A position drive pulls it back to a target inside the limit.
    joint->xDrive = {200.0f, 40.0f, Mathf::Infinity};
    joint->targetPosition = {-1, 0, 0};
    joint->Apply();
    Steps(200);
    EXPECT_NEAR(o->transform().Position().x, -1.0f, 0.05f);
}

namespace {
// The bone transforms of a ragdoll: its bodies' objects, by name.
std::vector<Rigidbody*> Bones(GameObject& ragdoll) { return ragdoll.GetComponentsInChildren<Rigidbody>(true); }

// Copies a model's world pose into the ragdoll, bone by bone, through children of the same name (as the game
// poses a ragdoll from the animated body before switching to it).
void CopyPose(const Transform& model, Transform& ragdoll)
{
    ragdoll.SetPositionAndRotation(model.Position(), model.Rotation());
    for (Transform* child : ragdoll.Children())
        for (Transform* source : model.Children())
            if (source->gameObject().Name() == child->gameObject().Name())
                CopyPose(*source, *child);
}
} // namespace

TEST_F(JointTest, RagdollTemplateComesToRestInsideItsLimits)
{
    Floor();
    Template* ragdollTemplate = Resources::LoadTemplate("Prefabs/Ragdoll");
    ASSERT_NE(ragdollTemplate, nullptr);
    GameObject* ragdoll = ragdollTemplate->Instantiate(Vector3(0, 1.5f, 0), Quaternion::Euler(20, 0, 10));
    const std::vector<Rigidbody*> bones = Bones(*ragdoll);
    ASSERT_EQ(bones.size(), 11u);
    for (Rigidbody* bone : bones)
        ASSERT_NE(bone->GetComponent<Collider>(), nullptr) << bone->gameObject().Name();
    Steps(400);
    for (Rigidbody* bone : bones) {
        EXPECT_LT(bone->Velocity().Magnitude(), 0.2f) << bone->gameObject().Name();
        EXPECT_GT(bone->transform().Position().y, 0.0f) << bone->gameObject().Name();
    }
    for (HingeJoint* knee : ragdoll->GetComponentsInChildren<HingeJoint>()) {
        EXPECT_GE(knee->Angle(), knee->Limits().min - 3.0f) << knee->gameObject().Name();
        EXPECT_LE(knee->Angle(), knee->Limits().max + 3.0f) << knee->gameObject().Name();
    }
    // Each jointed bone still meets its parent bone where the joint was set.
    for (Joint* joint : ragdoll->GetComponentsInChildren<Joint>()) {
        const Vector3 here = joint->transform().TransformPoint(joint->Anchor());
        const Vector3 there = joint->ConnectedBody()->transform().TransformPoint(joint->ConnectedAnchor());
        EXPECT_LT(Vector3::Distance(here, there), 0.05f) << joint->gameObject().Name();
    }
}

TEST_F(JointTest, PosedRagdollKeepsThePoseWhenEnabled)
{
    Template* ragdollTemplate = Resources::LoadTemplate("Prefabs/Ragdoll");
    ASSERT_NE(ragdollTemplate, nullptr);
    GameObject* ragdoll = ragdollTemplate->Instantiate(Vector3(0, 50, 0), Quaternion::Identity());
    ragdoll->SetActive(false);
    // The model: a copy of the ragdoll's bones in a pose far from the template's (knee bent, arm raised).
    GameObject* model = ragdollTemplate->Instantiate(Vector3(3, 50, 0), Quaternion::Euler(0, 30, 0));
    model->SetActive(false);
    model->transform().Find("metarig/hips/thigh.L/shin.L")->SetLocalRotation(Quaternion::Euler(70, 0, 0));
    model->transform().Find("metarig/hips/spine/chest/shoulder.R/upper_arm.R")->SetLocalRotation(Quaternion::Euler(0, 0, 60));
    CopyPose(model->transform(), ragdoll->transform());
    ragdoll->SetActive(true);
    Physics::SetGravity(Vector3::Zero());
    Steps(10);
    for (const char* path : {"metarig/hips/thigh.L/shin.L", "metarig/hips/spine/chest/shoulder.R/upper_arm.R", "metarig/hips/spine/chest/neck/head"}) {
        const Transform* posed = model->transform().Find(path);
        const Transform* bone = ragdoll->transform().Find(path);
        ASSERT_NE(bone, nullptr) << path;
        EXPECT_LT(Vector3::Distance(posed->Position(), bone->Position()), 0.01f) << path;
        EXPECT_LT(Quaternion::Angle(posed->Rotation(), bone->Rotation()), 1.0f) << path;
    }
}
