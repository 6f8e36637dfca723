#include "PhysicsFixture.h"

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
