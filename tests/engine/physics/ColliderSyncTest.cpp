#include "PhysicsFixture.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {
bool HitsAt(float x) { return Physics::Raycast({x, 5, 0}, Vector3::Down(), 10.0f); }
} // namespace

// A step pushes only the colliders whose transforms changed, so every way a change reaches a transform counts:
// its own move, a parent's or grandparent's (also twice between steps, and after a step read the pose), a new
// parent.
TEST_F(PhysicsTest, StaticCollidersFollowEveryKindOfMove)
{
    struct Case {
        const char* name;
        void (*move)(Transform& grandparent, Transform& parent, Transform& box, Transform& elsewhere, float x);
    } cases[] = {
        {"own position", [](Transform&, Transform&, Transform& box, Transform&, float x) { box.SetPosition({x, 0, 0}); }},
        {"parent", [](Transform&, Transform& parent, Transform&, Transform&, float x) { parent.SetPosition({x, 0, 0}); }},
        {"grandparent twice",
         [](Transform& grandparent, Transform&, Transform&, Transform&, float x) {
             grandparent.SetPosition({x - 1.0f, 0, 0});
             grandparent.SetPosition({x, 0, 0});
         }},
        {"box then parent",
         [](Transform&, Transform& parent, Transform& box, Transform&, float x) {
             box.SetLocalPosition({1, 0, 0});
             parent.SetPosition({x - 1.0f, 0, 0});
         }},
        {"new parent",
         [](Transform&, Transform&, Transform& box, Transform& elsewhere, float x) {
             elsewhere.SetPosition({x, 0, 0});
             box.SetParent(&elsewhere, false);
         }},
    };
    for (const Case& c : cases) {
        GameObject* grandparent = GameObject::Create("Grandparent");
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetParent(&grandparent->transform());
        BoxCollider& box = SceneryBox("Box", {0, 0, 0}, {1, 1, 1});
        box.transform().SetParent(&parent->transform());
        GameObject* elsewhere = GameObject::Create("Elsewhere");
        Steps(1);
        for (float x : {10.0f, 20.0f}) {
            c.move(grandparent->transform(), parent->transform(), box.transform(), elsewhere->transform(), x);
            Steps(1);
            EXPECT_TRUE(HitsAt(x)) << c.name << " to " << x;
            EXPECT_FALSE(HitsAt(0.0f)) << c.name << " to " << x;
            EXPECT_FALSE(HitsAt(x - 10.0f)) << c.name << " to " << x;
        }
        Object::DestroyImmediate(grandparent);
        Object::DestroyImmediate(elsewhere);
    }
}

TEST_F(PhysicsTest, ScalingAParentRebuildsTheStaticShape)
{
    GameObject* parent = GameObject::Create("Parent");
    BoxCollider& box = SceneryBox("Box", {0, 0, 0}, {1, 1, 1});
    box.transform().SetParent(&parent->transform());
    Steps(1);
    EXPECT_FALSE(HitsAt(1.2f));
    parent->transform().SetLocalScale({3, 3, 3});
    Physics::SyncTransforms();
    EXPECT_TRUE(HitsAt(1.2f));
    EXPECT_NEAR(box.GetBounds().Size().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersAndBodiesLeaveInAnyOrder)
{
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 6; ++i)
        boxes.push_back(&SceneryBox("Box" + std::to_string(i), {i * 3.0f, 0, 0}, {1, 1, 1}));
    for (int i : {0, 3, 5})
        boxes[static_cast<std::size_t>(i)]->SetEnabled(false);
    boxes[4]->transform().SetPosition({40, 0, 0}); // queued to be pushed, after others left
    boxes[3]->SetEnabled(true);
    Steps(1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(HitsAt(i * 3.0f), i == 1 || i == 2 || i == 3) << "box " << i;
    EXPECT_TRUE(HitsAt(40.0f));

    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 4; ++i) {
        balls.push_back(&Ball("Ball" + std::to_string(i), {i * 3.0f, 10, 20}));
        balls.back()->SetUseGravity(false);
    }
    balls[0]->SetEnabled(false); // the last body takes its place in the world's list
    balls[1]->SetEnabled(false);
    for (Rigidbody* ball : balls)
        ball->SetVelocity({0, -5, 0});
    Steps(10);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(balls[static_cast<std::size_t>(i)]->transform().Position().y < 9.5f, i >= 2) << "ball " << i;
}

TEST_F(PhysicsTest, VolumeMovedOntoASleepingBodyReportsItOnce)
{
    Floor();
    Rigidbody& crate = Crate("Crate", {0, 0.5f, 0});
    BoxCollider& zone = Trigger("Zone", {10, 1, 0}, {3, 3, 3});
    auto* seen = zone.gameObject().AddComponent<ContactRecorder>();
    Steps(250);
    ASSERT_TRUE(crate.IsSleeping());
    zone.transform().SetPosition({0, 1, 0});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Crate"}));
    // Both asleep now: the pair stays.
    const std::size_t stays = seen->stays.size();
    Steps(5);
    EXPECT_EQ(seen->log.size(), 1u);
    EXPECT_GT(seen->stays.size(), stays);
    zone.transform().SetPosition({10, 1, 0});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Crate", "TriggerExit Crate"}));
}

namespace {
// Counts the collision stays its object hears, with the last contact's normal.
class StayCounter : public Component {
public:
    int stays = 0;
    Vector3 normal;
    void OnCollisionStay(const Collision& c) override
    {
        ++stays;
        if (!c.contacts.empty())
            normal = c.contacts.front().normal;
    }
};
} // namespace

// Bullet leaves two sleeping objects' contacts alone; the pair goes on staying with them, and ends once the
// body wakes and leaves.
TEST_F(PhysicsTest, ACrateAsleepOnTheFloorGoesOnTouchingItUntilItLeaves)
{
    Floor();
    Rigidbody& crate = Crate("Crate", {0, 0.5f, 0});
    auto* counter = crate.gameObject().AddComponent<StayCounter>();
    auto* seen = crate.gameObject().AddComponent<ContactRecorder>();
    Steps(250);
    ASSERT_TRUE(crate.IsSleeping());
    const int stays = counter->stays;
    Steps(5);
    EXPECT_EQ(counter->stays, stays + 5);
    EXPECT_GT(counter->normal.y, 0.9f) << "the floor pushes the crate up";
    EXPECT_EQ(seen->log, (std::vector<std::string>{"CollisionEnter Floor"}));
    crate.WakeUp();
    crate.SetVelocity({0, 10, 0});
    Steps(20);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor"}));
}

namespace {
// Takes whatever touches its object out of the world, from inside the callback.
class Remover : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    void OnCollisionEnter(const Collision& c) override { c.gameObject().SetActive(false); }
};
} // namespace

TEST_F(PhysicsTest, CallbackTakingTheOtherOutGivesOneExit)
{
    struct Case {
        const char* name;
        bool trigger;
        const char* expected[2];
    } cases[] = {
        {"trigger", true, {"TriggerEnter Ball", "TriggerExit Ball"}},
        {"collision", false, {"CollisionEnter Ball", "CollisionExit Ball"}},
    };
    for (const Case& c : cases) {
        BoxCollider& pit = c.trigger ? Trigger("Pit", {0, -1, 0}, {4, 2, 4}) : SceneryBox("Pit", {0, -1, 0}, {4, 2, 4});
        auto* recorder = pit.gameObject().AddComponent<ContactRecorder>();
        pit.gameObject().AddComponent<Remover>();
        Rigidbody& ball = Ball("Ball", {0, 0.6f, 0});
        ball.SetVelocity({0, -3, 0});
        Steps(20);
        EXPECT_FALSE(ball.gameObject().ActiveSelf()) << c.name;
        EXPECT_EQ(recorder->log, (std::vector<std::string>{c.expected[0], c.expected[1]})) << c.name;
        Object::DestroyImmediate(&pit.gameObject());
        Object::DestroyImmediate(&ball.gameObject());
    }
}

// A collider belongs to the body its object hangs under, whether it was enabled before or after being
// parented there: a brain is taken from its pool enabled and then parented to its NPC, and its sensors move
// with the NPC's body from then on (a static sensor never meets the static walls). A pool moves its objects
// while they are inactive and activates them where they are taken.
TEST_F(PhysicsTest, ACollidersBodyFollowsItsObjectToANewParent)
{
    struct Case {
        const char* name;
        bool trigger;
        int from; // 0 none, 1 first body, 2 second body
        int to;
        bool inactive = false; // moved while inactive, then activated
    } cases[] = {
        {"solid gains a body", false, 0, 1},  {"trigger gains a body", true, 0, 1},
        {"solid loses its body", false, 1, 0}, {"trigger loses its body", true, 1, 0},
        {"solid changes body", false, 1, 2},  {"trigger changes body", true, 1, 2},
        {"inactive solid gains a body", false, 0, 1, true}, {"inactive trigger loses its body", true, 1, 0, true},
        {"inactive solid changes body", false, 1, 2, true},
    };
    for (const Case& c : cases) {
        Rigidbody& first = Crate("First", {0, 5, 0});
        Rigidbody& second = Crate("Second", {10, 5, 0});
        Rigidbody* bodies[] = {nullptr, &first, &second};
        for (Rigidbody* body : {&first, &second})
            body->SetKinematic(true);
        GameObject* holder = GameObject::Create("Holder"); // the part's object hangs one below the moved one
        if (c.from)
            holder->transform().SetParent(&bodies[c.from]->transform());
        GameObject* object = GameObject::Create("Part");
        object->transform().SetParent(&holder->transform());
        auto& part = *object->AddComponent<BoxCollider>(); // enabled where it starts
        part.SetTrigger(c.trigger);
        Steps(1);
        ASSERT_EQ(part.AttachedRigidbody(), bodies[c.from]) << c.name;
        if (c.inactive)
            holder->SetActive(false);
        holder->transform().SetParent(c.to ? &bodies[c.to]->transform() : nullptr);
        holder->SetActive(true);
        EXPECT_EQ(part.AttachedRigidbody(), bodies[c.to]) << c.name;
        Object::DestroyImmediate(holder);
        Object::DestroyImmediate(&first.gameObject());
        Object::DestroyImmediate(&second.gameObject());
    }

    SceneryBox("Wall", {0, 1, 0}, {4, 2, 0.2f});
    Rigidbody& npc = Crate("Npc", {0, 1, 3});
    npc.SetKinematic(true);
    BoxCollider& sensor = Trigger("Sensor", {0, 1, 3}, {1, 1, 1});
    auto* seen = sensor.gameObject().AddComponent<ContactRecorder>();
    sensor.transform().SetParent(&npc.transform());
    Steps(1);
    npc.MovePosition({0, 1, 0.4f});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Wall"}));

    // A solid part taken off a body stays where it was left, out of the body's way.
    GameObject* part = GameObject::Create("Part");
    part->transform().SetParent(&npc.transform());
    part->transform().SetPosition({10, 0, 0});
    part->AddComponent<BoxCollider>();
    Steps(1);
    part->transform().SetParent(nullptr);
    npc.MovePosition({0, 1, 3});
    Steps(2);
    EXPECT_TRUE(HitsAt(10.0f));
}

// A body hung under another body while both are in the world is written back after it, however the two came
// into the world: written first, the carrier's move would carry it off from where its own step put it (a body
// hanging under a moving one goes its own way, as a ragdoll's bones do). Taken off again, it is its own.
TEST_F(PhysicsTest, ABodyHungUnderAnotherGoesItsOwnWay)
{
    struct Case {
        const char* name;
        bool riderFirst; // the rider comes into the world before its carrier
        bool byHolder;   // the rider hangs below an object without a body, and that object is moved
    } cases[] = {
        {"rider first, hung itself", true, false},
        {"carrier first, hung itself", false, false},
        {"rider first, its holder hung", true, true},
        {"carrier first, its holder hung", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rider = c.riderFirst ? &Crate("Rider", {0, 3, 0}) : nullptr;
        Rigidbody& carrier = Crate("Carrier", {0, 0, 0});
        if (!rider)
            rider = &Crate("Rider", {0, 3, 0});
        GameObject* holder = GameObject::Create("Holder");
        if (c.byHolder)
            rider->transform().SetParent(&holder->transform());
        for (Rigidbody* body : {rider, &carrier})
            body->SetUseGravity(false);
        carrier.SetVelocity({5, 0, 0});
        Steps(1);
        (c.byHolder ? holder->transform() : rider->transform()).SetParent(&carrier.transform());
        Steps(10);
        EXPECT_NEAR(rider->transform().Position().x, 0.0f, 0.01f) << "hung";
        EXPECT_GT(carrier.transform().Position().x, 1.0f);

        (c.byHolder ? holder->transform() : rider->transform()).SetParent(nullptr);
        rider->SetVelocity({0, 0, 5});
        Steps(10);
        EXPECT_NEAR(rider->transform().Position().x, 0.0f, 0.01f) << "taken off";
        EXPECT_GT(rider->transform().Position().z, 0.9f);
        for (GameObject* o : {&rider->gameObject(), holder, &carrier.gameObject()})
            Object::DestroyImmediate(o);
    }
}

// A collider that leaves gives its shape and object to the next to join, remade in place: each joins with its own
// kind and size whatever left before it (the big box comes back in the storage the small one left, the sphere in
// none, the capsules each along its own axis), whether its component or its object went away.
TEST_F(PhysicsTest, CollidersComingBackKeepTheirOwnShapeAndSize)
{
    struct Shape {
        const char* name;
        Collider& (*make)(GameObject& o);
        float reach; // the shape's half width along x
    } shapes[] = {
        {"big box",
         [](GameObject& o) -> Collider& {
             auto* c = o.AddComponent<BoxCollider>();
             c->SetSize({4, 1, 4});
             return *c;
         },
         2.0f},
        {"small box",
         [](GameObject& o) -> Collider& {
             auto* c = o.AddComponent<BoxCollider>();
             c->SetSize({1, 1, 1});
             return *c;
         },
         0.5f},
        {"sphere",
         [](GameObject& o) -> Collider& {
             auto* c = o.AddComponent<SphereCollider>();
             c->SetRadius(1.5f);
             return *c;
         },
         1.5f},
        {"capsule along x",
         [](GameObject& o) -> Collider& {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             c->SetHeight(3.0f);
             c->SetDirection(0);
             return *c;
         },
         1.5f},
        {"capsule along y",
         [](GameObject& o) -> Collider& {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             c->SetHeight(3.0f);
             return *c;
         },
         0.5f},
    };
    constexpr int Count = static_cast<int>(std::size(shapes));
    std::vector<Collider*> colliders;
    for (int i = 0; i < Count; ++i) {
        GameObject* o = GameObject::Create(shapes[i].name);
        o->transform().SetPosition({i * 10.0f, 0, 0});
        colliders.push_back(&shapes[i].make(*o));
    }
    auto expectOwnShapes = [&](const char* when) {
        for (int i = 0; i < Count; ++i) {
            const float x = i * 10.0f, reach = shapes[i].reach;
            EXPECT_TRUE(HitsAt(x + reach - 0.1f)) << shapes[i].name << " " << when;
            EXPECT_FALSE(HitsAt(x + reach + 0.1f)) << shapes[i].name << " " << when;
            EXPECT_NEAR(colliders[static_cast<std::size_t>(i)]->GetBounds().Size().x, 2.0f * reach, 1e-3f)
                << shapes[i].name << " " << when;
        }
    };
    Steps(1);
    expectOwnShapes("at first");
    // Out in one order, back in another: the last out is the first taken again.
    for (int i = 0; i < Count; ++i)
        colliders[static_cast<std::size_t>(i)]->SetEnabled(false);
    Steps(1);
    for (int i = 0; i < Count; ++i)
        EXPECT_FALSE(HitsAt(i * 10.0f)) << shapes[i].name << " gone";
    for (int i = 0; i < Count; ++i)
        colliders[static_cast<std::size_t>(i)]->SetEnabled(true);
    Steps(1);
    expectOwnShapes("enabled again");
    for (int i = Count; i-- > 0;)
        colliders[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    for (int i : {3, 0, 4, 1, 2})
        colliders[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
    Steps(1);
    expectOwnShapes("activated again");
}

// A traffic light's stop box: a trigger whose object is switched off and on holds the car in it again each time;
// a car's front trigger: a box resized in place reaches what is ahead and lets it go when it shrinks.
TEST_F(PhysicsTest, ATriggerSwitchedOrResizedSeesWhatItHoldsAgain)
{
    BoxCollider& box = Trigger("StopBox", {0, 0, 0}, {2, 2, 2});
    auto* seen = box.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& car = Ball("Car", {0, 0, 0});
    car.SetUseGravity(false);
    Rigidbody& ahead = Ball("Ahead", {4, 0, 0});
    ahead.SetUseGravity(false);
    Steps(2);
    ASSERT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Car"}));
    for (int round = 0; round < 2; ++round) {
        box.gameObject().SetActive(false);
        Steps(2);
        box.gameObject().SetActive(true);
        Steps(2);
    }
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Car", "TriggerEnter Car", "TriggerEnter Car"}))
        << "each time the box comes back it holds the car again (its exits are not heard: it was away)";
    seen->log.clear();
    box.SetSize({8, 2, 2});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Ahead"}));
    box.SetSize({2, 2, 2});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Ahead", "TriggerExit Ahead"}));
}

// A body's parts change while it lies on the floor and it stays in the world through each change: a part added
// to one side (its lone box becomes a compound) reaches the zone beside it, its box grown in place lifts it onto
// the bigger box, the part taken off again leaves the zone, and through all of it, and after being switched off
// and on, the crate rests on the floor.
TEST_F(PhysicsTest, ABodysPartsChangingUnderItKeepItOnTheFloor)
{
    Floor();
    Rigidbody& crate = Crate("Crate", {0, 0.5f, 0});
    BoxCollider& zone = Trigger("Zone", {2.5f, 0.5f, 0}, {1, 1, 1});
    auto* seen = zone.gameObject().AddComponent<ContactRecorder>();
    Steps(20);
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetParent(&crate.transform());
    arm->transform().SetLocalPosition({1.5f, 0, 0});
    arm->AddComponent<BoxCollider>()->SetSize({1.2f, 0.4f, 0.4f});
    Steps(20);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Arm"}));
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);

    crate.GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    Steps(40);
    EXPECT_NEAR(crate.transform().Position().y, 1.0f, 0.02f) << "resting on its grown box";

    arm->SetActive(false);
    Steps(5);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Arm", "TriggerExit Arm"}));
    crate.SetKinematic(true);
    crate.SetKinematic(false);
    Steps(40);
    EXPECT_NEAR(crate.transform().Position().y, 1.0f, 0.02f);
    EXPECT_LT(crate.Velocity().Magnitude(), 0.05f);

    // Switched off and on as a pool does (its box goes before its body, both on its object): it comes back whole.
    crate.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 4.0f));
    crate.gameObject().SetActive(true);
    Steps(40);
    EXPECT_NEAR(crate.transform().Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate.WorldCenterOfMass().y, 1.0f, 0.02f);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 4.0f));
}

namespace {
// What a downward ray through x meets, triggers included: the collider's object, or "" for nothing.
std::string TriggerAt(float x)
{
    RaycastHit hit;
    if (!Physics::Raycast({x, 5, 0}, Vector3::Down(), hit, 10.0f, Physics::AllLayers, QueryTriggerInteraction::Collide))
        return "";
    return hit.collider->gameObject().Name();
}
} // namespace

// Triggers switched off and on again in other places, other orders and on two layers (a light's stop boxes and
// the cars' triggers) are found where they are now by rays, overlaps and bodies, and never where they were.
TEST_F(PhysicsTest, TriggersComingBackElsewhereAreFoundOnlyThere)
{
    const std::vector<std::pair<const char*, const char*>> made = {
        {"Box0", "Default"}, {"Box1", "Default"}, {"Box2", "TrafficPseudoObstacles"}, {"Box3", "TrafficPseudoObstacles"}};
    std::vector<BoxCollider*> boxes;
    for (std::size_t i = 0; i < made.size(); ++i)
        boxes.push_back(&Trigger(made[i].first, {3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1}, made[i].second));
    Rigidbody& ball = Ball("Ball", {0, 0, 20}, 0.3f);
    ball.SetUseGravity(false);
    auto* seen = boxes[0]->gameObject().AddComponent<ContactRecorder>();
    Steps(1);
    for (std::size_t i : {0u, 2u, 1u})
        boxes[i]->gameObject().SetActive(false);
    Steps(1);
    for (float x : {0.0f, 3.0f, 6.0f})
        EXPECT_EQ(TriggerAt(x), "") << x;
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Collide).empty());
    EXPECT_EQ(TriggerAt(9.0f), "Box3");

    // Back in other places, in another order than they left.
    const float placed[] = {12.0f, 15.0f, 18.0f};
    for (std::size_t i : {2u, 0u, 1u}) {
        boxes[i]->transform().SetPosition({placed[i], 0, 0});
        boxes[i]->gameObject().SetActive(true);
    }
    Steps(1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(TriggerAt(3.0f * static_cast<float>(i)), "") << "where " << made[i].first << " was";
        EXPECT_EQ(TriggerAt(placed[i]), made[i].first);
    }
    EXPECT_EQ(TriggerAt(9.0f), "Box3");

    ball.transform().SetPosition({0, 0, 0}); // where Box0 was: nothing to enter
    Steps(2);
    EXPECT_TRUE(seen->log.empty());
    ball.transform().SetPosition({12, 0, 0});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Ball"}));
}

// A crowd of triggers on one layer, enough for a tree several levels deep: those leaving in a scattered order
// (from its edges and its middle) take their bounds out of the tree's, and what stays, or comes back elsewhere,
// is still found by rays and by the bodies it holds, each once.
TEST_F(PhysicsTest, ManyTriggersLeavingLeaveTheRestFoundWhereTheyAre)
{
    constexpr int Count = 48;
    std::vector<BoxCollider*> crowd;
    for (int i = 0; i < Count; ++i)
        crowd.push_back(&Trigger("Trigger" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1}));
    Steps(1);
    const auto leaves = [](int i) { return i % 3 != 1; }; // two in three go, the first and the last among them
    for (int i = Count; i-- > 0;)
        if (leaves(i) && i % 2 == 0)
            crowd[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    for (int i = 0; i < Count; ++i)
        if (leaves(i) && i % 2 == 1)
            crowd[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    Steps(1);
    for (int i = 0; i < Count; ++i) {
        const float x = 2.0f * static_cast<float>(i);
        EXPECT_EQ(TriggerAt(x), leaves(i) ? "" : "Trigger" + std::to_string(i)) << x;
    }

    // Those that left come back in a row beyond the others, taking the leaves that were parked.
    int back = 0;
    for (int i = 0; i < Count; ++i)
        if (leaves(i)) {
            crowd[static_cast<std::size_t>(i)]->transform().SetPosition({2.0f * static_cast<float>(Count + back++), 0, 0});
            crowd[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
        }
    Steps(1);
    back = 0;
    for (int i = 0; i < Count; ++i) {
        const std::string name = "Trigger" + std::to_string(i);
        EXPECT_EQ(TriggerAt(2.0f * static_cast<float>(i)), leaves(i) ? "" : name) << "where " << name << " was";
        if (leaves(i)) {
            EXPECT_EQ(TriggerAt(2.0f * static_cast<float>(Count + back++)), name);
        }
    }
    // A ball in one that stayed and in one that came back is heard by each once.
    auto* stayed = crowd[1]->gameObject().AddComponent<ContactRecorder>();
    auto* cameBack = crowd[0]->gameObject().AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("Ball", {2, 0, 0}, 0.3f);
    ball.SetUseGravity(false);
    Steps(2);
    ball.transform().SetPosition({2.0f * Count, 0, 0});
    Steps(2);
    EXPECT_EQ(stayed->log, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(cameBack->log, (std::vector<std::string>{"TriggerEnter Ball"}));
}

// A character's capsule eased down to a crouch each step, its centre following so that its feet stay on the
// ground: the body's centre of mass moves down with it, by more than a contact's reach each step, and the
// contacts it had with the floor, kept where the old centre put them, must not push it up.
TEST_F(PhysicsTest, ACapsuleEasedToACrouchKeepsItsFeetOnTheFloor)
{
    Floor();
    GameObject* hero = GameObject::Create("Hero");
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    capsule->SetCenter({0, 0.9f, 0});
    Rigidbody& body = *hero->AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(30);
    ASSERT_NEAR(hero->transform().Position().y, 0.0f, 0.01f);
    float highest = 0.0f;
    for (int step = 0; step < 30; ++step) {
        const float height = std::max(1.0f, capsule->Height() - 0.08f);
        capsule->SetHeight(height);
        capsule->SetCenter({0, height * 0.5f, 0});
        Steps(1);
        highest = std::max(highest, hero->transform().Position().y);
    }
    EXPECT_LT(highest, 0.02f);
    EXPECT_NEAR(hero->transform().Position().y, 0.0f, 0.01f);
}
