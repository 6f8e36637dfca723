#include "PhysicsFixture.h"

#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

using namespace engine;

TEST_F(PhysicsTest, TriggerEnterStayExitForABodyFallingThrough)
{
    BoxCollider& volume = Trigger("Water", {0, 0, 0}, {4, 1, 4}, "Water");
    auto* seen = volume.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.2f);
    auto* felt = ball.gameObject().AddComponent<ContactRecorder>();
    Steps(100);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(felt->log, (std::vector<std::string>{"TriggerEnter Water", "TriggerExit Water"}));
    EXPECT_FALSE(seen->stays.empty());
}

TEST_F(PhysicsTest, KinematicCharacterTriggerMeetsStaticVolume)
{
    // A character's sensor (trigger on a kinematic body) walks into a static trigger volume and past a wall.
    Trigger("Zone", {5, 0, 0}, {2, 2, 2});
    SceneryBox("Wall", {0, 0, 3}, {1, 2, 1});
    GameObject* hero = GameObject::Create("Hero");
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    capsule->SetTrigger(true);
    hero->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* recorder = hero->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_TRUE(recorder->log.empty());
    hero->transform().SetPosition({5, 0, 0});
    Steps(2);
    hero->transform().SetPosition({0, 0, 3});
    Steps(2);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone", "TriggerEnter Wall"}));
}

TEST_F(PhysicsTest, StaticCollidersReportNothingToEachOther)
{
    // Without a body on either side a moved collider is static geometry: no trigger events.
    BoxCollider& zone = Trigger("Zone", {5, 0, 0}, {2, 2, 2});
    auto* recorder = zone.gameObject().AddComponent<ContactRecorder>();
    BoxCollider& crate = SceneryBox("Crate", {0, 0, 0}, {1, 1, 1});
    Steps(1);
    crate.transform().SetPosition({5, 0, 0});
    Steps(3);
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(PhysicsTest, StillCollidersAddedTogetherMeetTheBodiesAlreadyThere)
{
    // A level's worth of still colliders goes in without a pair search for each; a few go in one by one. Either
    // way the bodies already in the world (a body's own shape, a kinematic body's sensor) meet them.
    for (const int added : {2, 300}) {
        Rigidbody& ball = Ball("Ball", {0, 0, 0});
        ball.SetUseGravity(false);
        auto* ballSaw = ball.gameObject().AddComponent<ContactRecorder>();
        GameObject* walker = GameObject::Create("Walker");
        walker->transform().SetPosition({10, 0, 0});
        walker->AddComponent<CapsuleCollider>()->SetTrigger(true);
        walker->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* walkerSaw = walker->AddComponent<ContactRecorder>();
        Steps(3);
        std::vector<GameObject*> still{&Trigger("ZoneA", {0, 0, 0}, {3, 3, 3}).gameObject(),
                                       &Trigger("ZoneB", {10, 0, 0}, {3, 3, 3}).gameObject()};
        for (int i = 2; i < added; ++i)
            still.push_back(&SceneryBox("Block", {static_cast<float>(i % 20) * 3, 0, 20.0f + static_cast<float>(i / 20) * 3},
                                        {1, 1, 1}).gameObject());
        Steps(2);
        EXPECT_EQ(ballSaw->log, (std::vector<std::string>{"TriggerEnter ZoneA"})) << added;
        EXPECT_EQ(walkerSaw->log, (std::vector<std::string>{"TriggerEnter ZoneB"})) << added;
        for (GameObject* o : still)
            Object::DestroyImmediate(o);
        Object::DestroyImmediate(&ball.gameObject());
        Object::DestroyImmediate(walker);
    }
}

TEST_F(PhysicsTest, TriggerExitWhenTheOtherLeavesTheWorld)
{
    struct Case {
        const char* name;
        void (*leave)(Rigidbody&);
    } cases[] = {
        {"collider disabled", [](Rigidbody& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"object deactivated", [](Rigidbody& b) { b.gameObject().SetActive(false); }},
        {"object destroyed", [](Rigidbody& b) { Object::Destroy(&b.gameObject()); }},
    };
    for (const Case& c : cases) {
        BoxCollider& volume = Trigger("Area", {0, 0, 0}, {4, 4, 4});
        auto* area = volume.gameObject().AddComponent<ContactRecorder>();
        Rigidbody& ball = Ball("Ball", {0, 0, 0});
        ball.SetUseGravity(false);
        Ref<GameObject> ballObject(ball.gameObject());
        Steps(2);
        ASSERT_EQ(area->log, (std::vector<std::string>{"TriggerEnter Ball"})) << c.name;
        c.leave(ball);
        runtime.Step(0.0f); // deferred destruction happens at the end of the frame
        EXPECT_EQ(area->log, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"})) << c.name;
        Steps(2);
        EXPECT_EQ(area->log.size(), 2u) << c.name;
        Object::DestroyImmediate(&volume.gameObject());
        if (ballObject)
            Object::DestroyImmediate(ballObject.Get());
    }
}

TEST_F(PhysicsTest, CollisionReportsContactsImpulseAndRelativeVelocity)
{
    BoxCollider& floor = Floor();
    auto* ground = floor.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    auto* recorder = ball.gameObject().AddComponent<ContactRecorder>();
    Steps(60);
    ASSERT_FALSE(recorder->collisions.empty());
    EXPECT_EQ(recorder->log.front(), "CollisionEnter Floor");
    const Collision& hit = recorder->collisions.front();
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_EQ(hit.contacts[0].normal, Vector3::Up());
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.1f);
    // Falling about 2.5 m: the floor closes in at about 7 m/s, seen from the ball.
    const float closing = Vector3::Dot(hit.relativeVelocity, hit.contacts[0].normal);
    EXPECT_GT(closing, 6.0f);
    EXPECT_LT(closing, 7.5f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    // The floor sees the same contact from its side.
    ASSERT_FALSE(ground->collisions.empty());
    const Collision& seen = ground->collisions.front();
    EXPECT_EQ(seen.contacts[0].normal, Vector3::Down());
    EXPECT_GT(Vector3::Dot(seen.relativeVelocity, seen.contacts[0].normal), 6.0f);
    EXPECT_EQ(seen.rigidbody, &ball);
    // Rolling away off the floor's edge ends the contact.
    ball.SetVelocity({30, 0, 0});
    Steps(60);
    EXPECT_EQ(recorder->log.back(), "CollisionExit Floor");
}

TEST_F(PhysicsTest, PairsEndedAndMadeAgainNameTheirOwnColliders)
{
    // A volume leaving the world ends both of its pairs at once; brought back, its new pairs are made from the
    // ended ones and must carry the new sides, not the old.
    BoxCollider& volume = Trigger("Area", {0, 0, 0}, {6, 4, 4});
    auto* area = volume.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& left = Ball("Left", {-2, 0, 0});
    Rigidbody& right = Ball("Right", {2, 0, 0});
    for (Rigidbody* ball : {&left, &right})
        ball->SetUseGravity(false);
    auto* felt = left.gameObject().AddComponent<ContactRecorder>();
    Steps(2);
    ASSERT_EQ(area->log.size(), 2u);
    area->log.clear();
    volume.SetEnabled(false);
    std::sort(area->log.begin(), area->log.end());
    EXPECT_EQ(area->log, (std::vector<std::string>{"TriggerExit Left", "TriggerExit Right"}));
    EXPECT_EQ(felt->log, (std::vector<std::string>{"TriggerEnter Area", "TriggerExit Area"}));

    area->log.clear();
    right.transform().SetPosition({20, 0, 0});
    volume.SetEnabled(true);
    Steps(2);
    EXPECT_EQ(area->log, (std::vector<std::string>{"TriggerEnter Left"}));
    right.transform().SetPosition({0, 0, 0});
    left.transform().SetPosition({-20, 0, 0});
    Steps(2);
    // Exits go out first within a step.
    EXPECT_EQ(area->log, (std::vector<std::string>{"TriggerEnter Left", "TriggerExit Left", "TriggerEnter Right"}));
    EXPECT_EQ(felt->log.back(), "TriggerExit Area");
}

namespace {
// A kinematic walker: its capsule at the root and a head sphere on a child, one body of two parts.
Rigidbody& Walker(const Vector3& position)
{
    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition(position);
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.4f);
    GameObject* head = GameObject::Create("Head");
    head->transform().SetParent(&walker->transform(), false);
    head->transform().SetLocalPosition({0, 1.7f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* body = walker->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    return *body;
}

std::vector<std::string> Sorted(std::vector<std::string> log)
{
    std::sort(log.begin(), log.end());
    return log;
}
} // namespace

TEST_F(PhysicsTest, ATriggerSphereHearsTheBodyPartsItHoldsWholeAsThoseItCrosses)
{
    // A sight as large as an NPC's holds whole bodies most of the time; it hears them exactly as it hears a body
    // crossing its edge: each part enters once, stays while inside and exits once.
    GameObject* sightObject = GameObject::Create("Sight");
    auto* sight = sightObject->AddComponent<SphereCollider>();
    sight->SetRadius(5.0f);
    sight->SetTrigger(true);
    auto* seen = sightObject->AddComponent<ContactRecorder>();
    Rigidbody& walker = Walker({20, 0, 0});
    auto* felt = walker.gameObject().AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_TRUE(seen->log.empty());

    walker.transform().SetPosition({5.0f, 0, 0}); // the capsule crosses the edge, the head is still out
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Walker"}));
    walker.transform().SetPosition({0, 0, 0});
    Steps(1);
    seen->stays.clear();
    Steps(3);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Walker", "TriggerEnter Head"}));
    EXPECT_EQ(Sorted(seen->stays), (std::vector<std::string>{"Head", "Head", "Head", "Walker", "Walker", "Walker"}));
    walker.transform().SetPosition({20, 0, 0});
    Steps(2);
    EXPECT_EQ(Sorted(seen->log), (std::vector<std::string>{"TriggerEnter Head", "TriggerEnter Walker", "TriggerExit Head",
                                                           "TriggerExit Walker"}));
    EXPECT_EQ(Sorted(felt->log), (std::vector<std::string>{"TriggerEnter Sight", "TriggerEnter Sight", "TriggerExit Sight",
                                                           "TriggerExit Sight"}));

    // Straight from outside to wholly inside, and a part the sight ignores stays unheard.
    seen->log.clear();
    Physics::IgnoreCollision(*sight, *walker.gameObject().GetComponentInChildren<SphereCollider>());
    walker.transform().SetPosition({1, 0, 1});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Walker"}));
    walker.transform().SetPosition({20, 0, 0});
    Steps(2);
    EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Walker", "TriggerExit Walker"}));
}

TEST_F(PhysicsTest, ACollidersExcludedLayersPairWithNeitherSide)
{
    const int sensors = 1 << Layers::NameToLayer("CollisionSensor");
    // An NPC's sensor box in front of it, looking for solid things only.
    Rigidbody& npc = Walker({0, 0, 0});
    GameObject* front = GameObject::Create("Front");
    front->SetLayer(Layers::NameToLayer("CollisionSensor"));
    front->transform().SetParent(&npc.transform(), false);
    front->transform().SetLocalPosition({0, 1, 0.8f});
    auto* box = front->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 1.2f, 0.5f});
    box->SetTrigger(true);
    box->SetExcludeLayers(sensors);
    auto* ahead = front->AddComponent<ContactRecorder>();
    BoxCollider& other = Trigger("OtherSensor", {0, 1, 1}, {0.5f, 0.5f, 0.5f}, "CollisionSensor");
    auto* otherHeard = other.gameObject().AddComponent<ContactRecorder>();
    SceneryBox("Fence", {0, 1, 0.9f}, {2, 2, 0.2f});
    Steps(2);
    EXPECT_EQ(ahead->log, (std::vector<std::string>{"TriggerEnter Fence"}));
    EXPECT_TRUE(otherHeard->log.empty());

    box->SetExcludeLayers(0);
    Steps(2);
    EXPECT_EQ(ahead->log, (std::vector<std::string>{"TriggerEnter Fence", "TriggerEnter OtherSensor"}));
    box->SetExcludeLayers(sensors);
    Steps(2);
    EXPECT_EQ(ahead->log,
              (std::vector<std::string>{"TriggerEnter Fence", "TriggerEnter OtherSensor", "TriggerExit OtherSensor"}));
    EXPECT_EQ(otherHeard->log, (std::vector<std::string>{"TriggerEnter Front", "TriggerExit Front"}));
}

TEST_F(PhysicsTest, ABodysPartsKeepTheirOwnExcludedLayers)
{
    const int water = 1 << Layers::NameToLayer("Water");
    BoxCollider& pool = Trigger("Pool", {0, 0, 0}, {10, 4, 10}, "Water");
    auto* heard = pool.gameObject().AddComponent<ContactRecorder>();
    // A body of one part, and the walker whose head leaves water out.
    Rigidbody& crate = Crate("Crate", {3, 0, 0});
    crate.SetKinematic(true);
    crate.gameObject().GetComponent<BoxCollider>()->SetExcludeLayers(water);
    Rigidbody& walker = Walker({-3, 0, 0});
    walker.gameObject().GetComponentInChildren<SphereCollider>()->SetExcludeLayers(water);
    Steps(2);
    EXPECT_EQ(heard->log, (std::vector<std::string>{"TriggerEnter Walker"}));
    crate.gameObject().GetComponent<BoxCollider>()->SetExcludeLayers(0);
    Steps(2);
    EXPECT_EQ(heard->log, (std::vector<std::string>{"TriggerEnter Walker", "TriggerEnter Crate"}));
}

TEST_F(PhysicsTest, AWideTriggerHearsABodyWhenItsEdgeReachesItWhicheverOfTheTwoMoves)
{
    // A sight ten metres wide is looked up by the broadphase only after it has moved a fair way; what it hears
    // still follows its edge step by step: whether it walks onto a standing body, the body walks into it, or it
    // jumps there at once.
    struct Case {
        const char* name;
        bool sightMoves;
    } cases[] = {{"the sight walks", true}, {"the body walks", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* sightObject = GameObject::Create("Sight");
        auto* sight = sightObject->AddComponent<SphereCollider>();
        sight->SetRadius(10.0f);
        sight->SetTrigger(true);
        auto* seen = sightObject->AddComponent<ContactRecorder>();
        Rigidbody& ball = Ball("Ball", {12, 0, 0});
        ball.SetKinematic(true);
        Steps(2);
        float entered = 0.0f, left = 0.0f; // centre distances at the enter and at the exit
        for (int i = 1; i <= 60; ++i) {
            const float offset = 0.1f * static_cast<float>(i <= 30 ? i : 60 - i);
            if (c.sightMoves)
                sightObject->transform().SetPosition({offset, 0, 0});
            else
                ball.transform().SetPosition({12.0f - offset, 0, 0});
            const std::size_t before = seen->log.size();
            Steps(1);
            if (seen->log.size() > before)
                (seen->log.back() == "TriggerEnter Ball" ? entered : left) = 12.0f - offset;
        }
        EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
        EXPECT_NEAR(entered, 10.5f, 0.11f); // the radii's sum
        EXPECT_NEAR(left, 10.5f, 0.11f);

        seen->log.clear();
        sightObject->transform().SetPosition({14, 0, 5});
        Steps(2);
        sightObject->transform().SetPosition({40, 0, 0});
        Steps(2);
        EXPECT_EQ(seen->log, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
        Object::Destroy(sightObject);
        Object::Destroy(&ball.gameObject());
        Steps(1);
    }
}

TEST_F(PhysicsTest, ATriggerHearsEachOfACrowdEnterAndExitOnceAsItComesAndGoes)
{
    // Three hundred balls in a wide volume, half of them leaving and coming back: each enter and exit goes out
    // once, however the pairs are stored and found again, and whichever way they leave (straight up runs along
    // the contact normal of a flat volume).
    struct Case {
        const char* name;
        Vector3 away;
    } cases[] = {{"sideways", {50, 0, 0}}, {"straight up", {0, 10, 0}}, {"straight down", {0, -10, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& zone = Trigger("Zone", {0, 0, 0}, {40, 2, 40});
        auto* seen = zone.gameObject().AddComponent<ContactRecorder>();
        std::vector<Rigidbody*> crowd;
        for (int i = 0; i < 300; ++i) {
            Rigidbody& ball = Ball("Ball" + std::to_string(i), {static_cast<float>(i % 20) * 2.0f - 19.0f, 0,
                                                                static_cast<float>(i / 20) * 2.0f - 15.0f}, 0.3f);
            ball.SetKinematic(true);
            crowd.push_back(&ball);
        }
        Steps(2);
        ASSERT_EQ(seen->log.size(), 300u);
        for (int round = 0; round < 2; ++round) {
            seen->log.clear();
            for (std::size_t i = 0; i < crowd.size(); i += 2)
                crowd[i]->transform().SetPosition(crowd[i]->transform().Position() + c.away);
            Steps(2);
            for (std::size_t i = 0; i < crowd.size(); i += 2)
                crowd[i]->transform().SetPosition(crowd[i]->transform().Position() - c.away);
            Steps(2);
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < crowd.size(); i += 2) {
                expected.push_back("TriggerEnter Ball" + std::to_string(i));
                expected.push_back("TriggerExit Ball" + std::to_string(i));
            }
            EXPECT_EQ(Sorted(seen->log), Sorted(expected)) << "round " << round;
        }
        seen->stays.clear();
        Steps(1);
        EXPECT_EQ(seen->stays.size(), 300u);
        Object::Destroy(&zone.gameObject());
        for (Rigidbody* ball : crowd)
            Object::Destroy(&ball->gameObject());
        Steps(1);
    }
}

TEST_F(PhysicsTest, PairsBeyondTheRoomMadeWithTheWorldAreHeardAsTheFirstOnes)
{
    // Stacked volumes, each holding every ball of a crowd: more pairs than the world makes room for at its start,
    // so the store, its index and the step's lists grow while pairs come, go and leave with a volume.
    constexpr int Zones = 100;
    const int balls = static_cast<int>(ContactTracker::InitialPairs) / Zones + 10;
    std::vector<BoxCollider*> zones;
    for (int z = 0; z < Zones; ++z)
        zones.push_back(&Trigger("Zone" + std::to_string(z), {0, 0, 0}, {30, 2, 30}));
    std::vector<Rigidbody*> crowd;
    std::vector<ContactRecorder*> heard;
    for (int i = 0; i < balls; ++i) {
        Rigidbody& ball = Ball("Ball" + std::to_string(i),
                               {static_cast<float>(i % 10) * 2.0f - 9.0f, 0, static_cast<float>(i / 10) * 2.0f - 9.0f}, 0.3f);
        ball.SetKinematic(true);
        crowd.push_back(&ball);
        heard.push_back(ball.gameObject().AddComponent<ContactRecorder>());
    }
    ASSERT_GT(Zones * balls, static_cast<int>(ContactTracker::InitialPairs));
    const auto every = [](const char* phase) {
        std::vector<std::string> all;
        for (int z = 0; z < Zones; ++z)
            all.push_back(std::string(phase) + " Zone" + std::to_string(z));
        return Sorted(all);
    };
    const auto logs = [&heard] {
        std::vector<std::vector<std::string>> sorted;
        for (ContactRecorder* r : heard) {
            sorted.push_back(Sorted(r->log));
            r->log.clear();
        }
        return sorted;
    };
    Steps(2);
    for (const auto& log : logs())
        ASSERT_EQ(log, every("TriggerEnter"));

    // Every other ball leaves and comes back: its pairs end, their slots are taken again.
    for (int i = 0; i < balls; i += 2)
        crowd[i]->transform().SetPosition(crowd[i]->transform().Position() + Vector3{60, 0, 0});
    Steps(2);
    auto seen = logs();
    for (int i = 0; i < balls; ++i)
        EXPECT_EQ(seen[i], i % 2 == 0 ? every("TriggerExit") : std::vector<std::string>{}) << i;
    for (int i = 0; i < balls; i += 2)
        crowd[i]->transform().SetPosition(crowd[i]->transform().Position() - Vector3{60, 0, 0});
    Steps(2);
    seen = logs();
    for (int i = 0; i < balls; ++i)
        EXPECT_EQ(seen[i], i % 2 == 0 ? every("TriggerEnter") : std::vector<std::string>{}) << i;

    // A volume leaving ends its pair with each ball at once, and no other.
    zones[Zones / 2]->SetEnabled(false);
    const std::vector<std::string> leftOne{"TriggerExit Zone" + std::to_string(Zones / 2)};
    for (const auto& log : logs())
        EXPECT_EQ(log, leftOne);
    Steps(2);
    for (const auto& log : logs())
        EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, ATriggerPairNobodyHeardIsHeardFromTheStepAListenerJoins)
{
    struct Case {
        const char* name;
        bool onTheTrigger;
    } cases[] = {{"the listener joins the trigger", true}, {"the listener joins the body", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& zone = Trigger("Zone", {0, 0, 0}, {4, 2, 4});
        Rigidbody& ball = Ball("Ball", {0, 0, 0});
        ball.SetKinematic(true);
        Steps(3);
        auto* heard = (c.onTheTrigger ? zone.gameObject() : ball.gameObject()).AddComponent<ContactRecorder>();
        Steps(1);
        EXPECT_EQ(heard->log, (std::vector<std::string>{c.onTheTrigger ? "TriggerEnter Ball" : "TriggerEnter Zone"}));
        ball.transform().SetPosition({10, 0, 0});
        Steps(2);
        EXPECT_EQ(heard->log.size(), 2u);
        Object::Destroy(&zone.gameObject());
        Object::Destroy(&ball.gameObject());
        Steps(1);
    }
}

TEST_F(PhysicsTest, ACollidersLeavingEndsExactlyThePairsItIsStillIn)
{
    // Each collider's pairs are chained through the tracker's store: pairs ended in the middle of a chain must
    // leave both sides' chains, so a later leave reaches the pairs left, each once, and none that ended.
    BoxCollider& west = Trigger("West", {-1.5f, 0, 0}, {4, 2, 4});
    BoxCollider& east = Trigger("East", {1.5f, 0, 0}, {4, 2, 4});
    auto* westSeen = west.gameObject().AddComponent<ContactRecorder>();
    auto* eastSeen = east.gameObject().AddComponent<ContactRecorder>();
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 5; ++i) {
        Rigidbody& ball = Ball("Ball" + std::to_string(i), {-2.5f, 0, static_cast<float>(i) * 0.8f - 1.6f}, 0.3f);
        ball.SetKinematic(true);
        balls.push_back(&ball);
    }
    // The middle ball stands where the two volumes overlap: in a pair with each.
    Rigidbody& both = Ball("Both", {0, 0, 0}, 0.3f);
    both.SetKinematic(true);
    Steps(2);
    ASSERT_EQ(westSeen->log.size(), 6u);
    ASSERT_EQ(eastSeen->log, (std::vector<std::string>{"TriggerEnter Both"}));

    // Balls 1 and 3 leave the west volume: their pairs end between those that stay.
    for (int i : {1, 3})
        balls[i]->transform().SetPosition({-2.5f, 10, 0});
    Steps(2);
    EXPECT_EQ(Sorted(westSeen->log), Sorted({"TriggerEnter Ball0", "TriggerEnter Ball1", "TriggerEnter Ball2",
                                             "TriggerEnter Ball3", "TriggerEnter Ball4", "TriggerEnter Both",
                                             "TriggerExit Ball1", "TriggerExit Ball3"}));

    // The west volume leaves: the four it still holds exit, the ball in both volumes stays in the east one.
    westSeen->log.clear();
    west.SetEnabled(false);
    EXPECT_EQ(Sorted(westSeen->log),
              Sorted({"TriggerExit Ball0", "TriggerExit Ball2", "TriggerExit Ball4", "TriggerExit Both"}));
    Steps(2);
    EXPECT_EQ(eastSeen->log, (std::vector<std::string>{"TriggerEnter Both"}));
    both.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(eastSeen->log, (std::vector<std::string>{"TriggerEnter Both", "TriggerExit Both"}));

    // Brought back, each pair is made again once.
    westSeen->log.clear();
    eastSeen->log.clear();
    west.SetEnabled(true);
    both.GetComponent<SphereCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(Sorted(westSeen->log),
              Sorted({"TriggerEnter Ball0", "TriggerEnter Ball2", "TriggerEnter Ball4", "TriggerEnter Both"}));
    EXPECT_EQ(eastSeen->log, (std::vector<std::string>{"TriggerEnter Both"}));
}

// A car-like body leaving (its object switched off, as a pool returns it) while its box touches a crate and
// stands in an area, its front trigger holding a ball: each pair it was in ends once, heard by the others, none
// is heard again while it is away, and back it makes each of them once more.
TEST_F(PhysicsTest, ABodyLeavingWhileTouchingOthersEndsEachOfItsPairsOnce)
{
    Floor();
    BoxCollider& area = Trigger("Area", {0, 1, 0}, {8, 4, 8});
    auto* areaSeen = area.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& crate = Crate("Crate", {1.5f, 0.5f, 0});
    auto* crateSeen = crate.gameObject().AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("Ball", {-2, 0.5f, 0}, 0.3f);
    ball.SetKinematic(true);
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 0.5f, 0});
    car->AddComponent<BoxCollider>()->SetSize({2, 1, 1});
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* front = GameObject::Create("Front");
    front->transform().SetParent(&car->transform());
    front->transform().SetLocalPosition({-2, 0, 0});
    auto* frontBox = front->AddComponent<BoxCollider>();
    frontBox->SetSize({0.8f, 0.8f, 0.8f}); // clear of the floor
    frontBox->SetTrigger(true);
    auto* frontSeen = front->AddComponent<ContactRecorder>();
    Steps(3);
    const std::vector<std::string> entered = {"TriggerEnter Ball", "TriggerEnter Car", "TriggerEnter Crate",
                                              "TriggerEnter Front"};
    ASSERT_EQ(Sorted(areaSeen->log), entered);
    ASSERT_EQ(Sorted(frontSeen->log), (std::vector<std::string>{"TriggerEnter Area", "TriggerEnter Ball"}));
    ASSERT_EQ(std::count(crateSeen->log.begin(), crateSeen->log.end(), "CollisionEnter Car"), 1);

    for (const ContactRecorder* seen : {areaSeen, frontSeen, crateSeen})
        const_cast<ContactRecorder*>(seen)->log.clear();
    car->SetActive(false);
    Steps(3);
    EXPECT_EQ(Sorted(areaSeen->log), (std::vector<std::string>{"TriggerExit Car", "TriggerExit Front"}));
    EXPECT_TRUE(frontSeen->log.empty()); // switched off with its car, it hears nothing itself
    EXPECT_EQ(crateSeen->log, (std::vector<std::string>{"CollisionExit Car"}));

    for (const ContactRecorder* seen : {areaSeen, frontSeen, crateSeen})
        const_cast<ContactRecorder*>(seen)->log.clear();
    car->SetActive(true);
    Steps(3);
    EXPECT_EQ(Sorted(areaSeen->log), (std::vector<std::string>{"TriggerEnter Car", "TriggerEnter Front"}));
    EXPECT_EQ(Sorted(frontSeen->log), (std::vector<std::string>{"TriggerEnter Area", "TriggerEnter Ball"}));
    EXPECT_EQ(std::count(crateSeen->log.begin(), crateSeen->log.end(), "CollisionEnter Car"), 1);
}
