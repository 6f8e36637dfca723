// The city's walkers, played as scripted runs: once the traffic wakes, the pedestrians it brings walk the
// sidewalk map from link to link on the walking clip; the idle people in the parks stand by their benches until
// one is hurt, and then he runs from whoever hurt him.
#include "app/CityReplay.h"
#include "app/NearestNpc.h"
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/PedestrianHumanoidController.h"
#include "src/npc/SimpleHumanoidController.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

namespace app {
namespace {

using Game::NPC::BaseNPC;
using Game::NPC::PedestrianHumanoidController;
using Game::Traffic::RoadMap;
using Game::Traffic::RoadMapPoint;
using Type = BaseNPC::NPCControllerType;
using engine::Vector3;

constexpr int Second = 60;

float FlatDistance(const Vector3& a, const Vector3& b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude(); }

// How far the position lies from the nearest link of the map, on the ground plane.
float DistanceFromMap(const RoadMap& map, const Vector3& at)
{
    const Vector3 p(at.x, 0.0f, at.z);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < map.Count(); ++i) {
        const RoadMapPoint& from = *map.PointAt(i);
        const Vector3 a(from.Point.x, 0.0f, from.Point.z);
        for (const auto& link : from.links) {
            const RoadMapPoint* to = map.PointAt(link.index);
            const Vector3 b(to->Point.x, 0.0f, to->Point.z);
            const Vector3 ab = b - a;
            const float t = std::clamp(Vector3::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, (a + ab * t - p).Magnitude());
        }
    }
    return best;
}

// One pedestrian followed through the run, from where he was first seen under his walking brain.
struct Followed {
    Vector3 first;
    const RoadMapPoint* firstFrom = nullptr;
    float farthest = 0.0f;
    float offMap = 0.0f;
    bool nextLink = false;
    bool walkClip = false;
};

TEST(CityPedestriansTest, PedestriansWalkTheSidewalkMapFromLinkToLinkWithinAMinute)
{
    const std::optional<Play> play = FindPlay("WatchThePedestriansWalk");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> replay = play->Start();
    replay->Play(12 * Second);
    const Game::Traffic::TrafficManager& traffic = Game::Traffic::TrafficManager::Instance();
    ASSERT_TRUE(traffic.Awaked());
    const RoadMap& sidewalks = *traffic.m_RoadMapPedestrian;

    // The pool hands the same objects out again, so a pedestrian is followed by object while it stays out.
    std::map<const BaseNPC*, Followed> followed;
    while (!replay->Finished()) {
        replay->Play(Second / 2);
        for (const auto& listed : traffic.SpawnedNpcs()) {
            const BaseNPC* npc = listed.Get();
            const auto* walker = npc ? dynamic_cast<const PedestrianHumanoidController*>(npc->CurrentController()) : nullptr;
            if (!walker || !walker->CurrentFromPoint())
                continue;
            const Vector3 at = npc->transform().Position();
            auto [entry, added] = followed.try_emplace(npc);
            Followed& f = entry->second;
            if (added) {
                f.first = at;
                f.firstFrom = walker->CurrentFromPoint();
            }
            f.farthest = std::max(f.farthest, FlatDistance(at, f.first));
            f.offMap = std::max(f.offMap, DistanceFromMap(sidewalks, at));
            f.nextLink = f.nextLink || walker->CurrentFromPoint() != f.firstFrom;
            f.walkClip = f.walkClip || (walker->IsMoving() && npc->NPCAnimator->GetBool("Walk"));
        }
    }
    ASSERT_GE(followed.size(), 3u) << "the traffic brought its pedestrians";
    int walked = 0;
    int onNextLink = 0;
    for (const auto& [npc, f] : followed) {
        SCOPED_TRACE(npc->gameObject().Name());
        EXPECT_LT(f.offMap, 1.5f) << "off the sidewalks";
        walked += f.farthest > 10.0f && f.walkClip ? 1 : 0;
        onNextLink += f.nextLink ? 1 : 0;
    }
    EXPECT_GE(walked, 3) << "pedestrians walked the sidewalks on the walking clip";
    EXPECT_GE(onNextLink, 1) << "someone went on from the end of a link";
}

// The two people by the south-west park's north bench stand under their quiet brain, facing each other; a blow
// on one hands him to his combat brain and he runs, a coward, from the hero.
TEST(CityPedestriansTest, TheIdlePeopleInTheParkStandUntilOneIsHurtAndRuns)
{
    CityReplay replay("CityIdle");
    replay.PlaceHero({-302.5f, 0.15f, -196.0f}, 0.0f);
    replay.Play(Second);
    BaseNPC* talker = NearestNpc("CowardCivilian", {-303.5f, 0.0f, -190.0f});
    BaseNPC* other = NearestNpc("CowardCivilian", {-301.5f, 0.0f, -190.0f});
    ASSERT_NE(talker, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(talker, other);
    for (const BaseNPC* npc : {talker, other}) {
        EXPECT_EQ(npc->CurrentControllerType(), Type::Simple);
        EXPECT_NE(dynamic_cast<const Game::NPC::SimpleHumanoidController*>(npc->CurrentController()), nullptr);
        EXPECT_FALSE(npc->NPCAnimator->GetBool("Walk")) << "idle";
    }
    EXPECT_LT(FlatDistance(talker->transform().Position(), {-303.5f, 0.0f, -190.0f}), 0.05f);
    EXPECT_GT(talker->transform().Forward().x, 0.99f) << "facing the other";

    auto* hero = Game::Character::PlayerInteractionsManager::Player();
    const Vector3 at = talker->transform().Position();
    talker->StatusNpc->OnHit(Game::Character::DamageType::MeleeHit, hero, 5.0f, at + Vector3(0, 1.2f, 0), {0, 0, 1}, 0.0f);
    ASSERT_EQ(talker->CurrentControllerType(), Type::Smart);
    const auto* smart = dynamic_cast<const Game::NPC::SmartHumanoidController*>(talker->CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_TRUE(smart->HasPersonalTarget(hero));
    replay.Play(2 * Second);
    EXPECT_EQ(smart->CurrentActionState(), Game::NPC::ActionState::RunOut);
    EXPECT_GT(FlatDistance(talker->transform().Position(), at), 2.0f) << "he ran";
}

} // namespace
} // namespace app
