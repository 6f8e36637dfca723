#include "PhysicsFixture.h"

#include <array>

using namespace engine;

namespace {
std::vector<std::string> Names(const std::vector<RaycastHit>& hits)
{
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.collider->gameObject().Name());
    return names;
}
} // namespace

TEST_F(PhysicsTest, CapsuleAndBoxCastsSweepTheirShape)
{
    // A wall ahead, a post beside the path and a low kerb: what each cast meets first.
    SceneryBox("Wall", {0, 1, 6}, {6, 2, 0.2f});
    SceneryBox("Post", {0.9f, 1, 3}, {0.2f, 2, 0.2f});
    SceneryBox("Kerb", {-0.9f, 0.1f, 2}, {0.2f, 0.2f, 0.2f});
    struct Case {
        const char* name;
        bool hit;
        RaycastHit result;
        const char* first;
        float distance;
    };
    auto capsule = [](const Vector3& a, const Vector3& b, float r) {
        Case c{};
        c.hit = Physics::CapsuleCast(a, b, r, Vector3::Forward(), c.result);
        return c;
    };
    auto box = [](const Vector3& center, const Vector3& half, const Quaternion& q = Quaternion::Identity()) {
        Case c{};
        c.hit = Physics::BoxCast(center, half, Vector3::Forward(), c.result, q);
        return c;
    };
    Case cases[] = {
        // An upright capsule of radius 0.3 centred at x = 0 misses the post (0.8..1.0) and the kerb.
        capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.3f),
        // Lying across, from x = -1 to x = 1, it meets the kerb first (front face z = 1.9, less the radius).
        capsule({-1, 0.1f, 0}, {1, 0.1f, 0}, 0.1f),
        // A box half a metre wide reaches the post's front face at z = 2.9.
        box({0.5f, 1, 0}, {0.5f, 0.5f, 0.1f}),
        // Turned 90 degrees about y, the same box is 0.2 wide and 1 deep: it passes beside the post.
        box({0.5f, 1, 0}, {0.5f, 0.5f, 0.1f}, Quaternion::Euler(0, 90, 0)),
    };
    cases[0].first = "Wall", cases[0].distance = 5.9f - 0.3f;
    cases[1].first = "Kerb", cases[1].distance = 1.9f - 0.1f;
    cases[2].first = "Post", cases[2].distance = 2.9f - 0.1f;
    cases[3].first = "Wall", cases[3].distance = 5.9f - 0.5f;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.hit) << c.first;
        EXPECT_EQ(c.result.collider->gameObject().Name(), c.first);
        EXPECT_NEAR(c.result.distance, c.distance, 0.02f) << c.first;
        EXPECT_LT((c.result.normal - Vector3::Back()).Magnitude(), 0.05f) << c.first;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::CapsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.3f, Vector3::Forward(), hit, 5.0f));
    EXPECT_FALSE(Physics::BoxCast({0, 1, 0}, {0.5f, 0.5f, 0.5f}, Vector3::Back(), hit));
    EXPECT_FALSE(Physics::CapsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.3f, Vector3::Forward(), hit, Physics::Infinity,
                                      Layers::GetMask({"Water"})));
}

TEST_F(PhysicsTest, CapsuleCastAllSortsAndSkipsWhatItStartsIn)
{
    SceneryBox("Start", {0, 1, 0}, {2, 2, 0.2f});
    for (int i = 0; i < 3; ++i)
        SceneryBox("Wall" + std::to_string(i), {0, 1, 6.0f - 2.0f * i}, {4, 4, 0.2f});
    const auto all = Physics::CapsuleCastAll({0, 0.5f, 0}, {0, 1.5f, 0}, 0.25f, Vector3::Forward(), 10.0f);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Wall2", "Wall1", "Wall0"}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(all[0].distance, 1.9f - 0.25f, 0.02f);
    EXPECT_TRUE(Physics::CapsuleCastAll({0, 0.5f, 0}, {0, 1.5f, 0}, 0.25f, Vector3::Forward(), 1.0f).empty());
}

TEST_F(PhysicsTest, OverlapNonAllocFormsFillTheBuffer)
{
    Floor();
    for (int i = 0; i < 4; ++i)
        SceneryBox("Crate" + std::to_string(i), {i * 1.5f, 0.5f, 0}, {1, 1, 1});
    std::array<Collider*, 8> found{};
    // Box over the first three crates (and into the floor), then the same with a cap of two.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1.5f, 0.5f, 0}, {2.2f, 0.6f, 0.4f}, found), 4);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1.5f, 0.5f, 0}, {2.2f, 0.6f, 0.4f}, std::span(found).first(2)), 2);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1.5f, 0.5f, 0}, {2.2f, 0.3f, 0.4f}, found, Quaternion::Identity(),
                                          Layers::GetMask({"Default"})),
              3);
    // Capsule along the row above the floor: all four crates; across the gap between two: none.
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 0.7f, 0}, {4.5f, 0.7f, 0}, 0.2f, found), 4);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0.75f, 0.7f, -2}, {0.75f, 0.7f, 2}, 0.2f, found), 0);
    EXPECT_EQ(found[0]->gameObject().Name().rfind("Crate", 0), 0u);
}

TEST_F(PhysicsTest, ClosestPointOnAMeshCollider)
{
    // A ramp of two triangles rising from z = 0 to z = 4 (height 0 to 2), 4 wide.
    GameObject* o = GameObject::Create("Ramp");
    o->transform().SetPosition({10, 0, 0});
    auto* mesh = o->AddComponent<MeshCollider>();
    const Vector3 a(-2, 0, 0), b(2, 0, 0), c(2, 2, 4), d(-2, 2, 4);
    mesh->SetTriangles({a, c, b, a, d, c});
    struct Case {
        Vector3 from;
        Vector3 expected;
    } cases[] = {
        {{10, 5, -3}, {10, 0, 0}},        // in front of the low edge: the edge
        {{10, 3, 2}, {10, 1.4f, 2.8f}},   // above the middle: straight onto the slope
        {{15, 2, 4}, {12, 2, 4}},         // beyond a corner: the corner
        {{10, 0.5f, 1}, {10, 0.5f, 1}},   // on the slope: itself
    };
    for (const Case& k : cases) {
        const Vector3 p = mesh->ClosestPoint(k.from);
        EXPECT_LT(Vector3::Distance(p, k.expected), 1e-3f) << k.from.x << " " << k.from.y << " " << k.from.z;
    }
}

TEST_F(PhysicsTest, ComputePenetrationGivesTheWayOut)
{
    BoxCollider& crate = SceneryBox("Crate", {50, 0, 0}, {1, 1, 1});
    BoxCollider& wall = SceneryBox("Wall", {60, 0, 0}, {1, 4, 4});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({70, 0, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    Vector3 direction;
    float distance = 0.0f;
    // The crate pushed 0.25 into the wall's left face goes out to the left.
    ASSERT_TRUE(Physics::ComputePenetration(crate, {-0.75f, 0, 0}, Quaternion::Identity(), wall, {0, 0, 0},
                                            Quaternion::Identity(), direction, distance));
    EXPECT_LT((direction - Vector3::Left()).Magnitude(), 1e-3f);
    EXPECT_NEAR(distance, 0.25f, 0.02f);
    // The ball sunk 0.1 into the wall's top goes up.
    ASSERT_TRUE(Physics::ComputePenetration(*sphere, {0, 2.4f, 0}, Quaternion::Identity(), wall, {0, 0, 0},
                                            Quaternion::Identity(), direction, distance));
    EXPECT_LT((direction - Vector3::Up()).Magnitude(), 1e-2f);
    EXPECT_NEAR(distance, 0.1f, 0.02f);
    // Apart: false, nothing to move.
    EXPECT_FALSE(Physics::ComputePenetration(crate, {-2, 0, 0}, Quaternion::Identity(), wall, {0, 0, 0},
                                             Quaternion::Identity(), direction, distance));
    EXPECT_EQ(distance, 0.0f);
    // The poses given count, not where the colliders stand.
    EXPECT_FALSE(Physics::ComputePenetration(crate, crate.transform().Position(), Quaternion::Identity(), wall,
                                             wall.transform().Position(), Quaternion::Identity(), direction, distance));
}

TEST_F(PhysicsTest, SweepTestFindsWhatTheBodyWouldHit)
{
    Floor();
    SceneryBox("Wall", {0, 1, 5}, {4, 2, 0.2f});
    SceneryBox("Ghost", {0, 1, 3}, {4, 2, 0.2f}, "Water"); // the body's layer below never meets water
    Rigidbody& body = Crate("Body", {0, 0.6f, 0});
    body.gameObject().SetLayer(Layers::NameToLayer("Terrain"));
    body.SetKinematic(true);
    GameObject* part = GameObject::Create("Bumper");
    part->transform().SetParent(&body.transform());
    part->transform().SetLocalPosition({0, 0, 1});
    part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    RaycastHit hit;
    // The bumper reaches the wall first: its front is at z = 1.25, the wall's face at z = 4.9.
    ASSERT_TRUE(body.SweepTest(Vector3::Forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Wall");
    EXPECT_NEAR(hit.distance, 4.9f - 1.25f, 0.02f);
    EXPECT_FALSE(body.SweepTest(Vector3::Forward(), hit, 3.0f));
    EXPECT_FALSE(body.SweepTest(Vector3::Back(), hit));
}

TEST_F(PhysicsTest, IgnoreCollisionEitherWayRound)
{
    BoxCollider& floor = Floor();
    Rigidbody& ignored = Ball("Ignored", {0, 0.5f, 0});
    Rigidbody& kept = Ball("Kept", {3, 0.5f, 0});
    auto* felt = ignored.gameObject().AddComponent<ContactRecorder>();
    auto* ball = ignored.GetComponent<SphereCollider>();
    Steps(20);
    ASSERT_EQ(felt->log, (std::vector<std::string>{"CollisionEnter Floor"}));
    // Named in either order, the pair is the same one; the resting contact ends at once.
    Physics::IgnoreCollision(floor, *ball);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ball, floor));
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, *ball));
    EXPECT_FALSE(Physics::GetIgnoreCollision(floor, *kept.GetComponent<SphereCollider>()));
    Steps(25);
    EXPECT_EQ(felt->log, (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor"}));
    EXPECT_LT(ignored.transform().Position().y, -0.5f);
    EXPECT_NEAR(kept.transform().Position().y, 0.5f, 0.02f);
    // Undone from the other side: the ball, put back above the floor, lands again.
    Physics::IgnoreCollision(*ball, floor, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(floor, *ball));
    ignored.transform().SetPosition({0, 1.5f, 0});
    ignored.SetVelocity(Vector3::Zero());
    Steps(50);
    EXPECT_NEAR(ignored.transform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, IgnoreCollisionBetweenPartsOfCompoundBodies)
{
    // Two bodies of two colliders each; only one pair of parts is ignored, so the lower body's other part
    // still holds the upper one.
    Floor();
    auto twoPart = [&](const std::string& name, const Vector3& at, bool kinematic) -> std::pair<Rigidbody*, BoxCollider*> {
        GameObject* root = GameObject::Create(name);
        root->transform().SetPosition(at);
        GameObject* left = GameObject::Create(name + "Left");
        left->transform().SetParent(&root->transform());
        left->transform().SetLocalPosition({-1, 0, 0});
        auto* leftBox = left->AddComponent<BoxCollider>();
        GameObject* right = GameObject::Create(name + "Right");
        right->transform().SetParent(&root->transform());
        right->transform().SetLocalPosition({1, 0, 0});
        right->AddComponent<BoxCollider>();
        auto* rb = root->AddComponent<Rigidbody>();
        rb->SetKinematic(kinematic);
        return {rb, leftBox};
    };
    auto [table, tableLeft] = twoPart("Table", {0, 0.5f, 0}, true);
    auto [top, topLeft] = twoPart("Top", {0, 1.5f, 0}, false);
    Physics::IgnoreCollision(*tableLeft, *topLeft);
    Steps(30);
    // Resting on the right part only: it tips to the left.
    EXPECT_LT(top->transform().Position().y, 1.45f);
    EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), top->transform().Rotation()), 10.0f);
    EXPECT_NEAR(table->transform().Position().y, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, LayerChangesTakeEffectAtOnce)
{
    // The settings make "Water" and "Terrain" (the floor) pass through each other.
    Floor();
    Rigidbody& resting = Ball("Resting", {0, 0.5f, 0});
    Rigidbody& falling = Ball("Falling", {3, 3, 0});
    falling.gameObject().SetLayer(Layers::NameToLayer("Water"));
    Steps(150);
    ASSERT_TRUE(resting.IsSleeping());
    ASSERT_LT(falling.transform().Position().y, -5.0f);
    // The resting ball, asleep, drops through at once; the other, put back above the floor, lands.
    resting.gameObject().SetLayer(Layers::NameToLayer("Water"));
    falling.gameObject().SetLayer(Layers::NameToLayer("Default"));
    falling.transform().SetPosition({3, 1.5f, 0});
    falling.SetVelocity(Vector3::Zero());
    Steps(50);
    EXPECT_LT(resting.transform().Position().y, -0.5f);
    EXPECT_NEAR(falling.transform().Position().y, 0.5f, 0.02f);
    // A static trigger volume changing its layer does the same for what it reports.
    BoxCollider& zone = Trigger("Zone", {10, 0.5f, 0}, {2, 2, 2});
    auto* zoneLog = zone.gameObject().AddComponent<ContactRecorder>();
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform().SetPosition({10, 0.5f, 0});
    sensor->AddComponent<SphereCollider>();
    sensor->AddComponent<Rigidbody>()->SetKinematic(true);
    sensor->SetLayer(Layers::NameToLayer("Terrain"));
    Steps(2);
    zone.gameObject().SetLayer(Layers::NameToLayer("Water"));
    Steps(2);
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"TriggerEnter Sensor", "TriggerExit Sensor"}));
}

TEST_F(PhysicsTest, HandDeliveredTriggerEnterExitsOnce)
{
    struct Case {
        const char* name;
        bool passesThrough; // the body then really overlaps the trigger for a few steps
    } cases[] = {{"guard put the body back in front", false}, {"body then overlaps it", true}};
    for (const Case& c : cases) {
        BoxCollider& thin = Trigger("Roof", {0, 10, 0}, {4, 0.05f, 4});
        auto* roofLog = thin.gameObject().AddComponent<ContactRecorder>();
        GameObject* hero = GameObject::Create("Hero");
        hero->transform().SetPosition({0, 12, 0});
        auto* capsule = hero->AddComponent<CapsuleCollider>();
        hero->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* heroLog = hero->AddComponent<ContactRecorder>();
        Steps(1);
        Physics::DeliverTriggerEnter(thin, *capsule);
        Physics::DeliverTriggerEnter(thin, *capsule); // in already: no second enter
        if (c.passesThrough) {
            hero->transform().SetPosition({0, 10, 0});
            Steps(3);
        }
        hero->transform().SetPosition({0, 20, 0});
        Steps(5);
        const std::vector<std::string> expected = {"TriggerEnter Hero", "TriggerExit Hero"};
        EXPECT_EQ(roofLog->log, expected) << c.name;
        EXPECT_EQ(heroLog->log, (std::vector<std::string>{"TriggerEnter Roof", "TriggerExit Roof"})) << c.name;
        EXPECT_EQ(roofLog->stays.size(), c.passesThrough ? 3u : 0u) << c.name;
        Object::DestroyImmediate(hero);
        Object::DestroyImmediate(&thin.gameObject());
    }
}

TEST_F(PhysicsTest, HandDeliveredEnterNeedsATrigger)
{
    BoxCollider& wall = SceneryBox("Wall", {0, 0, 0}, {1, 1, 1});
    auto* log = wall.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    ball.SetKinematic(true);
    Physics::DeliverTriggerEnter(wall, *ball.GetComponent<SphereCollider>());
    Steps(2);
    EXPECT_TRUE(log->log.empty());
}
