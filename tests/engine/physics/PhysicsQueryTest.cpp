#include "PhysicsFixture.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

using namespace engine;

TEST_F(PhysicsTest, LayerTableComesFromData)
{
    Layers::Reset();
    Physics::Gravity(); // makes the world, which loads the game's tables
    const std::pair<const char*, int> expected[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"Water", 4}, {"Terrain", 8},
                                                    {"Character", 9}, {"BigDynamic", 10}, {"SmallDynamic", 11},
                                                    {"ComplexStaticObject", 14}, {"SimpleStaticObject", 15},
                                                    {"CollisionSensor", 16}, {"TrafficPseudoObstacles", 17},
                                                    {"AmbiantSound", 18}, {"MiniMap", 21}};
    for (auto [name, layer] : expected)
        EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Water"), Layers::NameToLayer("Terrain")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Character"), Layers::NameToLayer("Terrain")));
}

TEST_F(PhysicsTest, RaycastReportsTheFirstHit)
{
    BoxCollider& floor = Floor();
    SceneryBox("Crate", {0, 1, 0}, {1, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(hit.point, Vector3(3, 0, 0));
    EXPECT_EQ(hit.normal, Vector3::Up());
    EXPECT_EQ(hit.rigidbody(), nullptr);

    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Crate");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, Vector3::Down(), 4.9f));
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, Vector3::Up()));
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, Vector3::Zero()));
}

TEST_F(PhysicsTest, RaysFindStillCollidersHoweverTheyWentIn)
{
    // A ray straight down onto each box must hit that box, whichever way it joined the tree of still objects:
    // a burst into the empty tree, a burst beside it, one at a time (moved over by Bullet), after the tree's
    // rebuild that follows many of those, and with boxes taken out between them.
    std::vector<BoxCollider*> boxes;
    int made = 0;
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int n = made++;
            boxes.push_back(&SceneryBox("Box" + std::to_string(n), {static_cast<float>(n % 40) * 2, 0, static_cast<float>(n / 40) * 2},
                                        {1, 1, 1}));
        }
    };
    auto missed = [&] {
        int count = 0;
        for (BoxCollider* box : boxes) {
            RaycastHit hit;
            if (!Physics::Raycast(box->transform().Position() + Vector3(0, 5, 0), Vector3::Down(), hit, 10.0f) ||
                hit.collider != box)
                ++count;
        }
        return count;
    };
    add(300);
    EXPECT_EQ(missed(), 0) << "a burst into the empty tree";
    add(300);
    EXPECT_EQ(missed(), 0) << "a burst beside it";
    Ball("Ball", {-50, 50, -50}).SetUseGravity(false); // with a body in the world, single boxes go in one by one
    for (int i = 0; i < 700; ++i) { // enough for the rebuild that follows as many as half the tree holds
        add(1);
        Steps(1);
    }
    EXPECT_EQ(missed(), 0) << "one at a time";
    Steps(5);
    EXPECT_EQ(missed(), 0) << "after the rebuild";
    std::vector<BoxCollider*> kept;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i % 3 == 0)
            Object::DestroyImmediate(&boxes[i]->gameObject());
        else
            kept.push_back(boxes[i]);
    }
    boxes = kept;
    add(300);
    EXPECT_EQ(missed(), 0) << "with boxes taken out, and a burst again";
}

TEST_F(PhysicsTest, StillCollidersStayFoundWhileTheirTreeIsRebuiltOverSteps)
{
    // After many single insertions the tree of still objects is rebuilt a share at a time, one share a step.
    // Boxes come one at a time (now and then a burst) and go every step, before, during and after that
    // rebuild; after each step a
    // box over each row of the grid must find exactly the row's boxes (a part lost, or a box outside the
    // bounds above it, comes short), and at the end a ray must find each box.
    constexpr int Columns = 40;
    std::vector<BoxCollider*> boxes; // by place in the grid; null once taken out
    auto add = [&] {
        const int n = static_cast<int>(boxes.size());
        boxes.push_back(&SceneryBox("Box" + std::to_string(n),
                                    {static_cast<float>(n % Columns) * 2, 0, static_cast<float>(n / Columns) * 2}, {1, 1, 1}));
    };
    auto rowsComingShort = [&] {
        std::string rows;
        for (std::size_t first = 0; first < boxes.size(); first += Columns) {
            const std::size_t last = std::min(first + Columns, boxes.size());
            const auto there = std::count_if(boxes.begin() + first, boxes.begin() + last, [](BoxCollider* b) { return b; });
            const float z = static_cast<float>(first / Columns) * 2;
            const auto found = Physics::OverlapBox({Columns - 1.0f, 0, z}, {Columns + 1.0f, 0.4f, 0.4f});
            if (static_cast<std::ptrdiff_t>(found.size()) != there)
                rows += std::to_string(first / Columns) + " ";
        }
        return rows;
    };
    for (int i = 0; i < 1000; ++i)
        add();
    for (int i = 0; i < 10; ++i) // with ten bodies in the world, up to ten boxes a step go in one at a time
        Ball("Ball" + std::to_string(i), {-50.0f - 3.0f * static_cast<float>(i), 50, -50}).SetUseGravity(false);
    Steps(1);
    std::minstd_rand pick(7);
    for (int step = 0; step < 200; ++step) { // the rebuild falls due after about 150
        for (int i = 0, count = step % 10 == 9 ? 30 : 10; i < count; ++i)
            add();
        BoxCollider*& gone = boxes[pick() % boxes.size()];
        if (gone) {
            Object::DestroyImmediate(&gone->gameObject());
            gone = nullptr;
        }
        Steps(1);
        ASSERT_EQ(rowsComingShort(), "") << "step " << step;
    }
    int missed = 0;
    for (BoxCollider* box : boxes) {
        RaycastHit hit;
        if (box && !(Physics::Raycast(box->transform().Position() + Vector3(0, 5, 0), Vector3::Down(), hit, 10.0f) &&
                     hit.collider == box))
            ++missed;
    }
    EXPECT_EQ(missed, 0);
}

TEST_F(PhysicsTest, LayerMasksFilterQueries)
{
    Floor();
    SceneryBox("Hidden", {0, 2, 0}, {1, 1, 1}, "Ignore Raycast");
    RaycastHit hit;
    // The default mask skips "Ignore Raycast"; all layers include it; a mask without the floor misses it.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Floor");
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Hidden");
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), Physics::Infinity, Layers::GetMask({"Water", "Character"})));
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 0}, 0.1f, Layers::GetMask({"Default"})).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 0}, 0.1f).size(), 1u);
}

TEST_F(PhysicsTest, TriggerPolicy)
{
    Floor();
    Trigger("Water", {0, 1, 0}, {4, 2, 4}, "Water");
    struct Case {
        bool global;
        QueryTriggerInteraction query;
        const char* first;
    } cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, "Water"},  {true, QueryTriggerInteraction::Ignore, "Floor"},
        {false, QueryTriggerInteraction::UseGlobal, "Floor"}, {false, QueryTriggerInteraction::Collide, "Water"},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10.0f, Physics::DefaultRaycastLayers, c.query));
        EXPECT_EQ(hit.collider->gameObject().Name(), c.first) << c.global << " " << int(c.query);
        EXPECT_EQ(Physics::CheckSphere({0, 1, 0}, 0.2f, Physics::DefaultRaycastLayers, c.query), std::string(c.first) == "Water");
    }
}

TEST_F(PhysicsTest, RaycastAllAndNonAllocSortByDistance)
{
    for (int i = 0; i < 5; ++i)
        SceneryBox("Wall" + std::to_string(i), {0, 0, 2.0f + 2.0f * (4 - i)}, {4, 4, 0.2f});
    const auto all = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::Forward()));
    ASSERT_EQ(all.size(), 5u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].collider->gameObject().Name(), "Wall" + std::to_string(4 - i));
        EXPECT_NEAR(all[i].distance, 1.9f + 2.0f * float(i), 1e-3f);
    }
    std::array<RaycastHit, 3> buffer;
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::Forward(), buffer), 3);
    EXPECT_EQ(buffer[0].collider->gameObject().Name(), "Wall4");
    EXPECT_EQ(buffer[2].collider->gameObject().Name(), "Wall2");
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::Forward(), buffer, 4.0f), 2);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::Back(), buffer), 0);
}

TEST_F(PhysicsTest, ListFormsOfTheQueriesRefillTheListTheyAreGiven)
{
    // The camera asks every frame: the list keeps its storage, and holds this query's answer only.
    for (int i = 0; i < 3; ++i)
        SceneryBox("Wall" + std::to_string(i), {0, 0, 2.0f + 2.0f * float(i)}, {4, 4, 0.2f});
    const Ray ray({0, 0, 0}, Vector3::Forward());
    std::vector<RaycastHit> hits(8);
    hits.shrink_to_fit();
    const RaycastHit* storage = hits.data();
    Physics::RaycastAll(ray.origin, ray.direction, hits);
    const auto fresh = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), fresh.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_EQ(hits[i].collider, fresh[i].collider);
    EXPECT_EQ(hits.data(), storage);
    Physics::RaycastAll(ray.origin, ray.direction, hits, 3.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Wall0");
    Physics::RaycastAll(ray.origin, Vector3::Back(), hits);
    EXPECT_TRUE(hits.empty());

    Physics::SphereCastAll(ray, 0.5f, hits);
    EXPECT_EQ(hits.size(), Physics::SphereCastAll(ray, 0.5f).size());
    EXPECT_EQ(hits.data(), storage);
    std::vector<Collider*> overlaps{nullptr, nullptr, nullptr, nullptr};
    Physics::OverlapSphere({0, 0, 2}, 0.5f, overlaps);
    ASSERT_EQ(overlaps.size(), 1u);
    EXPECT_EQ(overlaps[0]->gameObject().Name(), "Wall0");
}

TEST_F(PhysicsTest, LinecastStopsAtItsEnd)
{
    SceneryBox("Wall", {0, 0, 5}, {4, 4, 0.2f});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.8f}));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3::Back());
}

TEST_F(PhysicsTest, SphereCastsSweepTheRadius)
{
    SceneryBox("Wall", {0, 0, 5}, {4, 4, 0.2f});
    SceneryBox("Post", {1.05f, 0, 3}, {0.2f, 4, 0.2f});
    RaycastHit hit;
    // A ray passes beside the post; a sphere of radius 0.5 does not.
    EXPECT_EQ(Physics::RaycastAll(Ray({0.5f, 0, 0}, Vector3::Forward())).size(), 1u);
    ASSERT_TRUE(Physics::SphereCast({0.5f, 0, 0}, 0.5f, Vector3::Forward(), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Post");
    const auto all = Physics::SphereCastAll(Ray({0.5f, 0, 0}, Vector3::Forward()), 0.5f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->gameObject().Name(), "Wall");
    EXPECT_NEAR(all[1].distance, 4.4f, 1e-2f);
    EXPECT_FALSE(Physics::SphereCast({0.5f, 0, 0}, 0.5f, Vector3::Back(), hit));
}

TEST_F(PhysicsTest, OverlapsAndChecks)
{
    Floor();
    SceneryBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    SceneryBox("Far", {6, 0.5f, 0}, {1, 1, 1});
    const Quaternion tilted = Quaternion::Euler(0, 45, 0);
    struct Case {
        const char* name;
        std::vector<Collider*> found;
        std::size_t expected;
    } cases[] = {
        {"sphere touching crate and floor", Physics::OverlapSphere({0, 0.5f, 0}, 1.0f), 2},
        {"sphere in the air", Physics::OverlapSphere({0, 3, 0}, 1.0f), 0},
        {"sphere reaching both crates", Physics::OverlapSphere({3, 0.5f, 0}, 3.0f), 3},
        {"box above the crate", Physics::OverlapBox({0, 1.6f, 0}, {0.5f, 0.05f, 0.5f}), 0},
        {"box into the crate", Physics::OverlapBox({0, 0.95f, 0}, {0.5f, 0.04f, 0.5f}, tilted), 1},
        {"capsule between the crates", Physics::OverlapCapsule({2, 1.5f, 0}, {4, 1.5f, 0}, 0.2f), 0},
        {"capsule across the crates", Physics::OverlapCapsule({0, 0.8f, 0}, {6, 0.8f, 0}, 0.2f), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found.size(), c.expected) << c.name;
    EXPECT_TRUE(Physics::CheckSphere({0, 1.2f, 0}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1.4f, 0}, 0.3f));
    EXPECT_TRUE(Physics::CheckBox({6, 1.05f, 0}, {0.1f, 0.1f, 0.1f}));
    EXPECT_FALSE(Physics::CheckBox({6, 1.2f, 0}, {0.1f, 0.1f, 0.1f}));
    std::array<Collider*, 1> one{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, 1.0f, one), 1);
}

TEST_F(PhysicsTest, OverlapsReportEachPartOfABodyWithSeveralColliders)
{
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    std::vector<BoxCollider*> parts;
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
        auto* part = body->AddComponent<BoxCollider>();
        part->SetCenter({x, 0, 0});
        part->SetSize({0.5f, 0.5f, 0.5f});
        parts.push_back(part);
    }
    std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 2.0f);
    std::ranges::sort(all);
    std::vector<Collider*> expected(parts.begin(), parts.end());
    std::ranges::sort(expected);
    EXPECT_EQ(all, expected);
    const std::vector<Collider*> right = Physics::OverlapSphere({1.5f, 0, 0}, 0.5f);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0], parts[2]);
}

TEST_F(PhysicsTest, RotatedBoxIsWhereTheTransformSaysItIs)
{
    // A long thin plank turned 90 degrees about y lies along x instead of z.
    BoxCollider& plank = SceneryBox("Plank", {0, 0, 0}, {0.2f, 0.2f, 6});
    plank.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({2.5f, 5, 0}, Vector3::Down()));
    EXPECT_FALSE(Physics::Raycast({0, 5, 2.5f}, Vector3::Down()));
    // Tilted 30 degrees about z: the top face normal turns with it.
    plank.transform().SetRotation(Quaternion::Euler(0, 0, 30));
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    EXPECT_LT((hit.normal - Quaternion::Euler(0, 0, 30) * Vector3::Up()).Magnitude(), 1e-3f);
    const Bounds b = plank.GetBounds();
    EXPECT_NEAR(b.extents.z, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, BoundsAndClosestPoint)
{
    BoxCollider& box = SceneryBox("Crate", {0, 1, 0}, {2, 2, 2});
    box.SetCenter({0, 1, 0});
    EXPECT_EQ(box.GetBounds().center, Vector3(0, 2, 0));
    EXPECT_EQ(box.GetBounds().Size(), Vector3(2, 2, 2));
    EXPECT_EQ(box.ClosestPointOnBounds({5, 2, 0}), Vector3(1, 2, 0));
    EXPECT_EQ(box.ClosestPoint({0, 2, 0}), Vector3(0, 2, 0));
    GameObject* o = GameObject::Create("Ball");
    o->AddComponent<SphereCollider>()->SetRadius(1.0f);
    const Vector3 p = o->GetComponent<SphereCollider>()->ClosestPoint({3, 0, 0});
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, BodyPartsReportTheirOwnCollider)
{
    Rigidbody& body = Crate("Car", {0, 0.5f, 0});
    body.SetKinematic(true);
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform().SetParent(&body.transform());
    wheel->transform().SetLocalPosition({3, 0, 0});
    wheel->AddComponent<SphereCollider>()->SetRadius(0.4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Wheel");
    EXPECT_EQ(hit.rigidbody(), &body);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Car");
    EXPECT_EQ(hit.collider->AttachedRigidbody(), &body);
}

TEST_F(PhysicsTest, RaysMeetATriggerByTheLayerItIsOnNow)
{
    // Triggers are looked up apart from solid colliders, by the layers they are on.
    Floor();
    BoxCollider& zone = Trigger("Zone", {0, 1, 0}, {4, 2, 4}, "Water");
    const int water = Layers::GetMask({"Water"}), sensors = Layers::GetMask({"CollisionSensor"});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10.0f, water));
    EXPECT_EQ(hit.collider, &zone);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10.0f, sensors));
    zone.gameObject().SetLayer(Layers::NameToLayer("CollisionSensor"));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10.0f, water));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10.0f, sensors));
    EXPECT_EQ(hit.collider, &zone);
    EXPECT_TRUE(Physics::CheckSphere({0, 1, 0}, 0.2f, sensors));
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.2f, sensors, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Floor");
}

TEST_F(PhysicsTest, ObjectsOnALayerKeptApartAreMetByQueriesAndPairsAsAnyOther)
{
    // The game keeps "Character" apart: its objects live in a broadphase tree of their own. A query asking for it
    // alone walks only that tree; one asking for more walks Bullet's trees too; pairs cross between the trees.
    const int character = Layers::NameToLayer("Character");
    const int characters = Layers::GetMask({"Character"}), others = Layers::GetMask({"Default"});
    ASSERT_GE(character, 0);
    Floor();
    Rigidbody& walker = Ball("Walker", {0, 3, 0});
    walker.gameObject().SetLayer(character);
    // A body on another layer holding a collider on the kept layer (a head zone below a body).
    Rigidbody& cart = Crate("Cart", {6, 0.5f, 0});
    GameObject* head = GameObject::Create("Head");
    head->SetLayer(character);
    head->transform().SetParent(&cart.transform());
    head->transform().SetLocalPosition({0, 1.5f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // A still collider on the kept layer, among a burst of still scenery (the burst's way into the world).
    std::vector<BoxCollider*> scenery;
    for (int i = 0; i < 40; ++i)
        scenery.push_back(&SceneryBox("Block" + std::to_string(i), {-10.0f - 2.0f * static_cast<float>(i), 0.5f, 10}, {1, 1, 1}));
    BoxCollider& statue = SceneryBox("Statue", {12, 0.5f, 0}, {1, 1, 1}, "Character");
    BoxCollider& zone = Trigger("Zone", {0, 1, 0}, {3, 2, 3});
    auto& zoneLog = *zone.gameObject().AddComponent<ContactRecorder>();
    auto& walkerLog = *walker.gameObject().AddComponent<ContactRecorder>();
    Steps(100);
    EXPECT_NEAR(walker.transform().Position().y, 0.5f, 0.05f) << "it rests on the floor of Bullet's trees";
    EXPECT_NE(std::find(walkerLog.log.begin(), walkerLog.log.end(), "CollisionEnter Floor"), walkerLog.log.end());
    EXPECT_NE(std::find(zoneLog.log.begin(), zoneLog.log.end(), "TriggerEnter Walker"), zoneLog.log.end());

    struct Case {
        const char* what;
        Vector3 from;
        int mask;
        const char* expected;
    };
    const Case cases[] = {
        {"the kept layer alone", {-5, 0.5f, 0}, characters, "Walker"},
        {"the kept layer with another", {-5, 0.5f, 0}, characters | others, "Walker"},
        {"another layer alone passes it", {-5, 0.5f, 0}, others, "Cart"},
        {"a part on the kept layer", {6, 2.0f, -5}, characters, "Head"},
        {"a still collider on the kept layer", {12, 0.5f, -5}, characters, "Statue"},
    };
    for (const Case& c : cases) {
        const Vector3 direction = c.from.z < 0 ? Vector3::Forward() : Vector3::Right();
        RaycastHit hit;
        if (Physics::Raycast(c.from, direction, hit, 30.0f, c.mask, QueryTriggerInteraction::Ignore))
            EXPECT_EQ(hit.collider->gameObject().Name(), c.expected) << c.what;
        else
            ADD_FAILURE() << c.what << ": nothing met";
    }
    EXPECT_TRUE(Physics::CheckSphere({0, 0.5f, 0}, 0.2f, characters, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Physics::OverlapSphere({12, 0.5f, 0}, 0.2f, characters).front(), &statue);
    RaycastHit swept;
    EXPECT_TRUE(Physics::SphereCast({0, 0.5f, -5}, 0.2f, Vector3::Forward(), swept, 10.0f, characters));

    // Off the kept layer it is in Bullet's trees, and back again in its own; its pairs follow.
    walker.gameObject().SetLayer(Layers::NameToLayer("Default"));
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, -5}, Vector3::Forward(), 10.0f, characters, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::Raycast({0, 0.5f, -5}, Vector3::Forward(), 10.0f, others, QueryTriggerInteraction::Ignore));
    walker.gameObject().SetLayer(character);
    EXPECT_TRUE(Physics::Raycast({0, 0.5f, -5}, Vector3::Forward(), 10.0f, characters, QueryTriggerInteraction::Ignore));
    walker.AddForce({0, 0, 8}, ForceMode::VelocityChange);
    Steps(60);
    EXPECT_NE(std::find(zoneLog.log.begin(), zoneLog.log.end(), "TriggerExit Walker"), zoneLog.log.end());
    EXPECT_NEAR(walker.transform().Position().y, 0.5f, 0.1f) << "still on the floor after moving away";
}
