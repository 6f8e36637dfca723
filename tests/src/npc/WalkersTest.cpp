// The quiet walkers: the city's NPC templates under their walking brains on a floor of the city's ground, the
// walking clip carrying them; pedestrians on a small sidewalk map of the traffic manager.
#include "tests/src/npc/SmartBrainWorld.h"
#include "tests/src/traffic/RoadMapFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/DummyNPCSensor.h"
#include "src/npc/PedestrianHumanoidController.h"
#include "src/npc/SimpleHumanoidController.h"
#include "src/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>
#include <string>

using Game::NPC::ActionState;
using Game::NPC::BaseNPC;
using Game::NPC::SmartHumanoidController;
using Type = Game::NPC::BaseNPC::NPCControllerType;
using Game::NPC::PedestrianHumanoidController;
using Game::NPC::SimpleHumanoidController;
using Game::Traffic::RoadMapPoint;
using Game::Traffic::TrafficManager;
using engine::Vector3;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude(); }

float Yaw(const engine::Transform& body) { return std::atan2(body.Forward().x, body.Forward().z) * 57.29578f; }

// The combat world's floor with the city's sector grid round a camera at the origin and a traffic manager over
// a sidewalk map the test draws (lanes 0.3 wide, as in the city).
class WalkersTest : public npc_testing::SmartBrainWorld {
protected:
    WalkersTest() : walks(SidewalkMap())
    {
        MainCamera({0, 20, 0});
        engine::GameObject::Create("Sectors")->AddComponent<Game::GlobalComponent::SectorManager>()->SectorUpdateTime = 0.0f;
        traffic = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager>();
        traffic->m_RoadMapPedestrian = &walks.Map();
        traffic->SideWalkLineSize = 0.3f;
        Frame();
    }

    // The fixture map is loaded from the test data, the NPCs from the city's.
    static traffic_testing::MapBuilder SidewalkMap()
    {
        engine::Paths::SetDataDirectory(CITY_TEST_FIXTURES);
        traffic_testing::MapBuilder map("Config/TestTrafficSidewalks");
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        return map;
    }

    // One of the city's NPCs under its quiet brain, facing `yaw` degrees.
    SimpleHumanoidController& Walker(const Vector3& at, const std::string& name = "CowardCivilian", float yaw = 0.0f)
    {
        BaseNPC* npc = Take("Prefabs/NPC/" + name, at);
        npc->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        auto* brain = dynamic_cast<SimpleHumanoidController*>(npc->CurrentController());
        EXPECT_NE(brain, nullptr) << name << " walks under its quiet brain";
        return *brain;
    }
    // A civilian under the pedestrian brain, put where the traffic puts him: at the start of his lane.
    PedestrianHumanoidController& Pedestrian(int from, int to, int line = 1)
    {
        Vector3 start;
        Vector3 end;
        traffic->CalcTargetSidewalkPoint(walks.Map(), walks[from], walks[to], line, start, end);
        BaseNPC* npc = Take("Prefabs/NPC/CowardCivilian", start);
        npc->transform().SetRotation(engine::Quaternion::LookRotation(end - start));
        Game::NPC::BaseControllerNPC* brain = nullptr;
        npc->ChangeController(Type::Pedestrian, brain);
        auto* walker = dynamic_cast<PedestrianHumanoidController*>(brain);
        walker->InitPedestrianPath(walks.Map(), walks[from], walks[to], line);
        return *walker;
    }
    static engine::Transform& Body(const SimpleHumanoidController& brain) { return brain.CurrentControlledNpc()->transform(); }
    static bool Walking(const SimpleHumanoidController& brain)
    {
        return brain.CurrentControlledNpc()->NPCAnimator->GetBool("Walk");
    }
    // Steps until the walker stands still, at most `limit` seconds; the seconds it took.
    float UntilStanding(const SimpleHumanoidController& brain, float limit)
    {
        float t = 0.0f;
        for (; t < limit && brain.IsMoving(); t += 0.02f)
            Frame();
        return t;
    }

    traffic_testing::MapBuilder walks;
    TrafficManager* traffic = nullptr;
};

// The walking clip carries the walker to its point; it stops within the stopping distance, and one already
// that close does not set off.
TEST_F(WalkersTest, AWalkerWalksToItsPointAndStopsWithinOneMetre)
{
    const struct {
        const char* name;
        Vector3 point;
        bool walks;
    } cases[] = {{"ahead", {0, 0, 8}, true}, {"behind, after turning", {-4, 0, -6}, true}, {"within a metre", {0.3f, 0, 0.8f}, false}};
    float x = -20.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 at(x += 10.0f, 0, 0);
        SimpleHumanoidController& walker = Walker(at);
        EXPECT_FALSE(walker.IsMoving()) << "the quiet brain starts on the NPC's own place";
        walker.SetMovePoint(at + c.point);
        Seconds(1.0f);
        EXPECT_EQ(walker.IsMoving(), c.walks);
        EXPECT_EQ(Walking(walker), c.walks);
        Seconds(12.0f);
        const float left = FlatDistance(Body(walker).Position(), at + c.point);
        EXPECT_FALSE(walker.IsMoving());
        EXPECT_FALSE(Walking(walker));
        EXPECT_LE(left, walker.StoppingDistance + 0.1f);
        if (c.walks)
            EXPECT_GT(left, 0.5f) << "it stops as it comes within the distance";
        else
            EXPECT_LT(FlatDistance(Body(walker).Position(), at), 0.01f) << "it never took a step";
        EXPECT_NEAR(Body(walker).Position().y, 0.0f, 0.01f);
    }
}

// On its point, or with the point straight above it within the stopping distance, there is no way to face:
// the walker keeps its heading instead of turning towards a zero vector.
TEST_F(WalkersTest, AWalkerOnItsPointKeepsItsHeading)
{
    for (const Vector3 offset : {Vector3(0, 0, 0), Vector3(0, 0.6f, 0)}) {
        SCOPED_TRACE(offset.y);
        SimpleHumanoidController& walker = Walker({offset.y * 10, 0, 5}, "CowardCivilian", 37.0f);
        walker.SetMovePoint(Body(walker).Position() + offset);
        Seconds(1.0f);
        EXPECT_NEAR(Yaw(Body(walker)), 37.0f, 0.01f);
        EXPECT_FALSE(std::isnan(Body(walker).Rotation().x));
    }
}

// Something solid in front holds the walker while it stands there and a second after; a trigger, such as
// another walker's sensor, does not.
TEST_F(WalkersTest, ASolidObstacleInFrontHoldsTheWalkerAndATriggerDoesNot)
{
    SimpleHumanoidController& held = Walker({0, 0, 0});
    engine::BoxCollider& wall = SceneryBox("Wall", {0, 1, 4}, {3, 2, 0.4f}, "Default");
    SimpleHumanoidController& free = Walker({10, 0, 0});
    engine::BoxCollider& sensorLike = SceneryBox("Sensor", {10, 1, 4}, {3, 2, 0.4f}, "CollisionSensor");
    sensorLike.SetTrigger(true);
    held.SetMovePoint({0, 0, 12});
    free.SetMovePoint({10, 0, 12});
    Seconds(5.0f);
    EXPECT_FALSE(held.IsMoving());
    EXPECT_FALSE(Walking(held));
    EXPECT_FALSE(held.CanMove());
    EXPECT_LT(Body(held).Position().z, 3.8f) << "it stopped short of the wall";
    EXPECT_GT(Body(held).Position().z, 1.0f);
    EXPECT_GT(Body(free).Position().z, 6.0f) << "through the trigger";

    engine::Object::DestroyImmediate(&wall.gameObject());
    Seconds(0.5f);
    EXPECT_FALSE(held.CanMove()) << "the way counts as blocked for a second after";
    Seconds(1.0f);
    EXPECT_TRUE(held.IsMoving());
    Seconds(10.0f);
    EXPECT_LE(FlatDistance(Body(held).Position(), {0, 0, 12}), held.StoppingDistance + 0.1f);
}

// A brain template without its sensor is named once; its walkers walk on without giving way.
TEST_F(WalkersTest, ABrainWithoutItsSensorIsReportedOnceAndWalksOn)
{
    SimpleHumanoidController& walker = Walker({0, 0, 0});
    walker.ObstacleSensor = nullptr;
    SceneryBox("Wall", {0, 1, 3}, {3, 2, 0.4f}, "Default");
    BaseNPC* npc = walker.CurrentControlledNpc();
    engine::LogCapture log;
    for (int again = 0; again < 2; ++again) {
        npc->ChangeController(Type::Smart);
        npc->ChangeController(Type::Simple);
        ASSERT_EQ(npc->CurrentController(), &walker) << "the same pooled brain";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Walker brain 'SimpleBrain' has no obstacle sensor: it walks without giving way"));
    walker.SetMovePoint({0, 0, 8});
    Seconds(1.0f);
    EXPECT_TRUE(walker.CanMove());
    EXPECT_TRUE(walker.IsMoving());
}

// Arrived at the end of a link, the pedestrian takes the next one, not the way back; at a dead end it turns.
TEST_F(WalkersTest, APedestrianWalksTheSidewalkFromLinkToLink)
{
    const int a = walks.Point({0, 0, 0}), b = walks.Point({0, 0, 8}), c = walks.Point({8, 0, 8});
    walks.Link(a, b).Link(b, c);
    PedestrianHumanoidController& walker = Pedestrian(a, b);
    Vector3 start;
    Vector3 end;
    traffic->CalcTargetSidewalkPoint(walks.Map(), walks[a], walks[b], 1, start, end);
    EXPECT_TRUE(walker.IsMoving());
    traffic_testing::ExpectNear(walker.MovePoint, end);
    Seconds(8.0f);
    EXPECT_EQ(walker.CurrentFromPoint(), &walks[b]);
    EXPECT_EQ(walker.CurrentToPoint(), &walks[c]);
    traffic->CalcTargetSidewalkPoint(walks.Map(), walks[b], walks[c], walker.CurrentLine(), start, end);
    float closest = 100.0f;
    for (float t = 0.0f; t < 8.0f; t += 0.02f) {
        Frame();
        closest = std::min(closest, FlatDistance(Body(walker).Position(), end));
    }
    EXPECT_LT(closest, walker.StoppingDistance + 0.1f) << "on to c";
    EXPECT_EQ(walker.CurrentFromPoint(), &walks[c]) << "and back from its dead end";
    EXPECT_EQ(walker.CurrentToPoint(), &walks[b]);
}

// Held up for longer than four seconds, the pedestrian turns back the way it came.
TEST_F(WalkersTest, APedestrianBlockedForMoreThanFourSecondsWalksBack)
{
    const int a = walks.Point({0, 0, -6}), b = walks.Point({0, 0, 30});
    walks.Link(a, b);
    PedestrianHumanoidController& walker = Pedestrian(a, b);
    SceneryBox("Wall", {0, 1, 0}, {4, 2, 0.4f}, "Default");
    UntilStanding(walker, 10.0f);
    ASSERT_FALSE(walker.IsMoving());
    const float stoppedAt = Body(walker).Position().z;
    Seconds(3.5f);
    EXPECT_EQ(walker.CurrentFromPoint(), &walks[a]) << "still waiting";
    Seconds(1.5f);
    EXPECT_EQ(walker.CurrentFromPoint(), &walks[b]);
    EXPECT_EQ(walker.CurrentToPoint(), &walks[a]);
    Seconds(4.0f);
    EXPECT_LT(Body(walker).Position().z, stoppedAt - 1.5f) << "walking back";
}

// Without a sidewalk point in its sector the pedestrian has no route and stands; with one it sets off.
TEST_F(WalkersTest, APedestrianWithoutASidewalkPointInItsSectorStands)
{
    const int p = walks.Point({4, 0, 20}), q = walks.Point({4, 0, 40});
    walks.Link(p, q);
    Seconds(10.1f); // the manager indexes its maps by sector once it wakes
    ASSERT_TRUE(traffic->Awaked());
    const struct {
        const char* name;
        Vector3 at;
        bool routed;
    } cases[] = {{"in a sector without points", {-50, 0, 2}, false}, {"beside a point", {2, 0, 2}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        BaseNPC* npc = Take("Prefabs/NPC/CowardCivilian", c.at);
        npc->ChangeController(Type::Pedestrian);
        auto* walker = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController());
        ASSERT_NE(walker, nullptr);
        Seconds(3.0f);
        EXPECT_EQ(walker->CurrentFromPoint(), c.routed ? &walks[p] : nullptr);
        EXPECT_EQ(FlatDistance(npc->transform().Position(), c.at) > 1.0f, c.routed);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

// A hurt walker hands itself to the combat brain with whoever hurt it as its target, and fights or flees by
// its temperament; its walking brain goes back to the pool and hears no more hits.
TEST_F(WalkersTest, AHitHandsTheWalkerToTheCombatBrain)
{
    const struct {
        const char* name;
        bool pedestrian;
        ActionState state;
    } cases[] = {{"GangMemberNeutral", false, ActionState::Enemy},
                 {"GangMember", true, ActionState::Enemy},
                 {"CowardCivilian", false, ActionState::RunOut},
                 {"CowardCivilian", true, ActionState::RunOut}};
    float x = -15.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.pedestrian ? " on the sidewalk" : " standing"));
        BaseNPC* npc = Take("Prefabs/NPC/" + std::string(c.name), {x += 10.0f, 0, -20});
        if (c.pedestrian)
            npc->ChangeController(Type::Pedestrian);
        Game::NPC::BaseControllerNPC* quiet = npc->CurrentController();
        npc->StatusNpc->OnHit(Game::Character::DamageType::MeleeHit, hero, 5.0f, npc->transform().Position(), {0, 0, 1}, 0.0f);
        ASSERT_EQ(npc->CurrentControllerType(), Type::Smart);
        auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
        ASSERT_NE(smart, nullptr);
        EXPECT_TRUE(smart->HasPersonalTarget(hero));
        EXPECT_FALSE(quiet->IsInited());
        Seconds(1.0f);
        EXPECT_EQ(smart->CurrentActionState(), c.state);
        npc->StatusNpc->OnHit(Game::Character::DamageType::MeleeHit, hero, 5.0f, npc->transform().Position(), {0, 0, 1}, 0.0f);
        EXPECT_EQ(npc->CurrentController(), smart) << "the pooled walking brain heard nothing";
        pool->ReturnToPool(&npc->gameObject());
    }
}

} // namespace
