/*
 * Exercises the registry of living entities: who is in it, who gets credit for a kill, whom an
 * alarm reaches and what is cleared around a point. Entities are spawned or taken from the pool
 * around the hero, and the registry is then asked or told something and compared with their state.
 * The registry is a shared instance, so handlers that capture a test's locals are taken off again
 * before those locals go. A small NPC status counts the alarms it gets and can run a callback,
 * which lets a test change the registry in the middle of an alarm.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "src/character/Human.h"

#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "src/combat/EntityManager.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/npc/RagdollStatus.h"
#include "src/npc/RagdollWakeUper.h"
#include "src/vehicles/VehicleStatus.h"

#include <functional>
#include <vector>

using namespace engine;
using Game::Faction;
using Game::Character::DamageType;
using Game::Character::HitEntity;
using Game::Combat::EntityManager;
using Game::GlobalComponent::Qwest::IQuestDamageable;
using Game::NPC::ActionType;
using Game::NPC::BaseStatusNPC;

namespace EntityManagerTesting {
// An NPC status that counts the alarms it hears and may act on them.
struct AlarmedNpc final : BaseStatusNPC {
    int alarms = 0;
    std::function<void()> onAlarm;
    // Counts first, then lets the real handling run, and calls the test's action last, so that
    // action meets an NPC that has already dealt with the alarm.
    void OnStatusAlarm(HitEntity* disturber) override
    {
        ++alarms;
        BaseStatusNPC::OnStatusAlarm(disturber);
        if (onAlarm)
            onAlarm();
    }
    static void Declare(Declaration<AlarmedNpc>& d) { d.Inherit<BaseStatusNPC>(); }
};
} // namespace EntityManagerTesting

ENGINE_REGISTER_TYPE(EntityManagerTesting::AlarmedNpc);

namespace {

using EntityManagerTesting::AlarmedNpc;

class EntityManagerTest : public combat_testing::CombatTestWorld {
protected:
    EntityManager& Registry() { return EntityManager::Instance(); }

    // An alarm depends on temperament as well as faction, and the temperament is reached through
    // the body's links. That is why the status gets both a body and links here.
    AlarmedNpc* Npc(const std::string& name, Faction faction, const Vector3& position, ActionType temperament = ActionType::Neutral)
    {
        AlarmedNpc* npc = Spawn<AlarmedNpc>(name, faction, position);
        auto* body = npc->gameObject().AddComponent<Game::NPC::BaseNPC>();
        body->SpecificNpcLinks = npc->gameObject().AddComponent<Game::NPC::SpecificNPCLinks>();
        body->SpecificNpcLinks->SmartActionType = temperament;
        npc->BaseNPC = body;
        return npc;
    }

    int Experience() const { return info->GetInfoValue(Game::PlayerInfoType::Experience); }
};

TEST_F(EntityManagerTest, KillsByTheHeroPayExperienceUnlessTheVictimIsAFriendAndReachTheQuestsToo)
{
    const struct {
        const char* name;
        Faction faction;
        bool heroKills;
        int experience;
        int killEvents;
    } cases[] = {
        {"hostile", Faction::Gang, true, 150, 1},
        {"neutral", Faction::Civilian, true, 150, 1},
        {"friendly", Faction::Mafia, true, 0, 1},
        {"killed by another", Faction::Gang, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reads the total, not a difference, so it starts from zero.
        info->SetInfoValue(Game::PlayerInfoType::Experience, 0);
        int killEvents = 0;
        // Kept in a named variable because the same handler has to be passed to the removal at the
        // end of the case.
        const EntityManager::PlayerKill::Handler counter([&](HitEntity*) { ++killEvents; });
        Registry().PlayerKillEvent += counter;
        std::vector<IQuestDamageable*> questKills;
        const Delegate<IQuestDamageable*> questFeed([&](IQuestDamageable* killed) { questKills.push_back(killed); });
        Registry().PlayerKills() += questFeed;

        HitEntity* victim = Spawn<HitEntity>("Victim", c.faction, {5, 0, 0});
        // The fraction is dropped when paid: 150.7 gives 150, not 151.
        victim->ExperienceForAKill = 150.7f;
        HitEntity* other = Spawn<HitEntity>("Other", Faction::Police, {6, 0, 0});
        // The hero lands the first blow in every case and the second one kills. In the last case
        // another entity strikes it, so having hurt the victim earns the hero neither experience
        // nor an event.
        victim->OnHit(DamageType::Bullet, hero, 60, {}, {}, 0);
        victim->OnHit(DamageType::Bullet, c.heroKills ? static_cast<HitEntity*>(hero) : other, 60, {}, {}, 0);

        EXPECT_TRUE(victim->IsDead());
        EXPECT_EQ(Experience(), c.experience);
        EXPECT_EQ(killEvents, c.killEvents);
        // The fill constructor gives one victim or, for a count of 0, an empty list, so this
        // checks both the number of reports and who was reported.
        EXPECT_EQ(questKills, std::vector<IQuestDamageable*>(c.killEvents, victim));
        EXPECT_TRUE(Registry().EntityWasKilled(victim));
        EXPECT_FALSE(Registry().IsRegistered(victim));
        // Both handlers refer to locals of this loop pass; left in place, the next kill would
        // write to variables that no longer exist.
        Registry().PlayerKillEvent -= counter;
        Registry().PlayerKills() -= questFeed;
    }
}

TEST_F(EntityManagerTest, KillExperienceCarriesTheVipBonus)
{
    info->SetInfoValue(Game::PlayerInfoType::VipLvL, 5);
    HitEntity* victim = Spawn<HitEntity>("Victim", Faction::Gang, {5, 0, 0});
    victim->ExperienceForAKill = 100.0f;
    // At level 5 the victim's 100 is paid out doubled.
    victim->Die(hero);
    EXPECT_EQ(Experience(), 200);
}

// Pooled entities leave the living on their way back to the pool and join again at their next set-up;
// destroyed ones are simply gone.
TEST_F(EntityManagerTest, MembershipFollowsPoolingAndDestruction)
{
    GameObject& prefab = *Resources::LoadPrototype("Prefabs/PooledNpc");
    GameObject* taken = pool->GetFromPool(prefab, {2, 0, 0});
    auto* npc = taken->GetComponent<BaseStatusNPC>();
    // Taking an object from the pool is followed by an explicit set-up, and it is the set-up that
    // registers the NPC.
    npc->Initialization(true, true);
    EXPECT_TRUE(Registry().IsRegistered(npc));
    EXPECT_EQ(Registry().Find({2, 0, 0}, 1.0f, ""), npc);

    pool->ReturnToPool(taken);
    EXPECT_FALSE(Registry().IsRegistered(npc));
    EXPECT_EQ(Registry().Find({2, 0, 0}, 1.0f, ""), nullptr);

    GameObject* again = pool->GetFromPool(prefab, {2, 0, 0});
    // Fatal on purpose: the lines below go on using the status found on the first object, which
    // holds only if the pool hands the same one back.
    ASSERT_EQ(again, taken);
    npc->Initialization(true, true);
    EXPECT_TRUE(Registry().IsRegistered(npc));

    HitEntity* doomed = Spawn<HitEntity>("Doomed", Faction::Gang, {4, 0, 0});
    Object::Destroy(&doomed->gameObject());
    // Lets the destruction take effect; after it the lookup must not return the dead entity.
    Frame();
    EXPECT_EQ(Registry().Find({4, 0, 0}, 1.0f, ""), nullptr);
}

TEST_F(EntityManagerTest, FindTakesTheNearestStrictlyWithinTheRadius)
{
    // The last argument of Find names a tag to pass over, which keeps the hero out of the answers.
    hero->gameObject().SetTag("Player");
    HitEntity* far = Spawn<HitEntity>("Far", Faction::Gang, {10, 0, 0});
    // The distance is exactly 10, so a radius of 10 must miss it. At 10.5 it is in range, but the
    // entity at distance 4 wins until it gets the excluded tag too.
    EXPECT_EQ(Registry().Find({0, 0, 0}, 10.0f, "Player"), nullptr);
    HitEntity* near = Spawn<HitEntity>("Near", Faction::Gang, {0, 0, 4});
    EXPECT_EQ(Registry().Find({0, 0, 0}, 10.5f, "Player"), near);
    near->gameObject().SetTag("Player");
    EXPECT_EQ(Registry().Find({0, 0, 0}, 10.5f, "Player"), far);
}

TEST_F(EntityManagerTest, AnAlarmReachesCowardsPoliceAndFriendsOfTheVictimInSight)
{
    // Same faction as the gangster below, who stays deaf to the alarm; only the temperament makes
    // the difference.
    AlarmedNpc* coward = Npc("Coward", Faction::Gang, {3, 0, 0}, ActionType::Coward);
    AlarmedNpc* police = Npc("Police", Faction::Police, {0, 0, 3});
    AlarmedNpc* civilian = Npc("Civilian", Faction::Civilian, {-3, 0, 0});
    AlarmedNpc* gangster = Npc("Gangster", Faction::Gang, {0, 0, -3});
    AlarmedNpc* distant = Npc("Distant", Faction::Police, {30, 0, 0});
    AlarmedNpc* hidden = Npc("Hidden", Faction::Police, {0, 0, 8});
    GameObject* wall = GameObject::Create("Wall");
    // The wall covers z from 5.75 to 6.25, so it blocks the view to the NPC at 8 and leaves the
    // one at 3 in sight. The distant one at 30 fails on the radius of 20 instead.
    wall->transform().SetPosition({0, 0, 6});
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});

    // Being police, the victim makes the civilian a concerned friend, while the neutral gangster
    // has no reason to react.
    HitEntity* victim = Spawn<HitEntity>("Victim", Faction::Police, {1, 0, 1});
    Registry().OverallAlarm(hero, victim, {0, 0, 0}, 20.0f);

    EXPECT_EQ(coward->alarms, 1);
    EXPECT_EQ(police->alarms, 2); // police, and a friend of the police victim
    EXPECT_EQ(civilian->alarms, 1);
    EXPECT_EQ(gangster->alarms, 0);
    EXPECT_EQ(distant->alarms, 0);
    EXPECT_EQ(hidden->alarms, 0);
}

// A human hit without a point (a tick of damage over time) raises the alarm round its own body, not round the
// world's origin.
TEST_F(EntityManagerTest, AHumansAlarmIsCentredOnItsBody)
{
    AlarmedNpc* nearBody = Npc("NearBody", Faction::Police, {62, 0, 0});
    AlarmedNpc* nearOrigin = Npc("NearOrigin", Faction::Police, {0, 0, 3});
    auto* body = Spawn<Game::Character::Human>("Body", Faction::Civilian, {60, 0, 0});
    // Zero stands for no hit point here. Taken literally it would alarm the NPC near the origin
    // and miss the one 2 units from the body.
    body->OnHit(Game::Character::DamageType::Instant, hero, 1.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    EXPECT_GT(nearBody->alarms, 0);
    EXPECT_EQ(nearOrigin->alarms, 0);
}

TEST_F(EntityManagerTest, OneDisturberAlarmsAtMostOnceInTwoSeconds)
{
    AlarmedNpc* police = Npc("Police", Faction::Police, {0, 0, 3});
    // A null victim is accepted: the police react to the disturber alone.
    Registry().OverallAlarm(hero, nullptr, {0, 0, 0}, 20.0f);
    Frames(25); // 0.5 s
    Registry().OverallAlarm(hero, nullptr, {0, 0, 0}, 20.0f);
    EXPECT_EQ(police->alarms, 1);
    // Adds up to 105 frames or 2.1 s, just past the pause of two seconds; the attempt at 0.5 s
    // fell inside it and was dropped.
    Frames(80); // 2.1 s after the first
    Registry().OverallAlarm(hero, nullptr, {0, 0, 0}, 20.0f);
    EXPECT_EQ(police->alarms, 2);
    // Without a disturber nobody is alarmed, so the count stays.
    Registry().OverallAlarm(nullptr, nullptr, {0, 0, 0}, 20.0f);
    EXPECT_EQ(police->alarms, 2);
}

// An alarm handler that sends another NPC back to the pool and registers a new one: the alarm goes on
// without the one that left.
TEST_F(EntityManagerTest, AnAlarmHandlerMayChangeTheRegistry)
{
    GameObject& prefab = *Resources::LoadPrototype("Prefabs/PooledNpc");
    std::vector<AlarmedNpc*> npcs;
    for (const Vector3& at : {Vector3(0, 0, 3), Vector3(0, 0, -3)}) {
        GameObject* taken = pool->GetFromPool(prefab, at);
        // The status is added after the object leaves the pool, so faction and set-up are given by
        // hand to get it registered as police.
        auto* npc = taken->AddComponent<AlarmedNpc>();
        npc->Faction = Faction::Police;
        npc->Initialization(true, true);
        npcs.push_back(npc);
    }
    bool acted = false;
    // Both NPCs get the action because the test does not rely on which one is alarmed first.
    // Whoever is sends the other away, and the flag keeps the action from running twice.
    for (int i = 0; i < 2; ++i) {
        AlarmedNpc* other = npcs[1 - i];
        npcs[i]->onAlarm = [this, &acted, other] {
            if (acted)
                return;
            acted = true;
            pool->ReturnToPool(&other->gameObject());
            Npc("Newcomer", Faction::Police, {3, 0, 0});
        };
    }
    Registry().OverallAlarm(hero, nullptr, {0, 0, 0}, 20.0f);
    // One alarm in total: the NPC sent to the pool must be skipped even though it was registered
    // when the alarm began. The two found afterwards are the one that acted and the newcomer.
    EXPECT_EQ(npcs[0]->alarms + npcs[1]->alarms, 1);
    EXPECT_EQ(Registry().FindAllClosestNPCs({0, 0, 0}, 20.0f, false).size(), 2u);
}

TEST_F(EntityManagerTest, ClearingAroundAPointReturnsNpcsAndVehiclesAndEndsRagdollsLater)
{
    GameObject& prefab = *Resources::LoadPrototype("Prefabs/PooledNpc");
    // At 10 this one lies within the 160 to be cleared; the next, at 200, lies outside and must
    // stay.
    auto* nearNpc = pool->GetFromPool(prefab, {10, 0, 0})->GetComponent<BaseStatusNPC>();
    nearNpc->Initialization(true, true);
    auto* farNpc = pool->GetFromPool(prefab, {200, 0, 0})->GetComponent<BaseStatusNPC>();
    farNpc->Initialization(true, true);

    GameObject* vehicle = pool->GetFromPool(*Resources::LoadPrototype("Prefabs/PooledVehicle"), {0, 0, 20});
    // The status is looked up through the children as well, so it need not sit on the vehicle's
    // root, while it is the root that must end up inactive.
    vehicle->GetComponentInChildren<Game::Vehicle::VehicleStatus>()->Initialization(true, true);

    // A knocked-down NPC: its object inactive, its ragdoll lying there alive.
    auto* downed = pool->GetFromPool(prefab, {5, 0, 5})->GetComponent<BaseStatusNPC>();
    downed->Initialization(true, true);
    GameObject* ragdollRoot = GameObject::Create("Ragdoll");
    GameObject* wakeUp = GameObject::Create("WakeUp");
    wakeUp->transform().SetParent(&ragdollRoot->transform(), false);
    ragdollRoot->transform().SetPosition({5, 0, 5});
    auto* ragdoll = wakeUp->AddComponent<Game::NPC::RagdollStatus>();
    auto* wakeUper = wakeUp->AddComponent<Game::NPC::RagdollWakeUper>();
    // Ties the ragdoll to the NPC it stands for, so that ending the ragdoll can also end that NPC,
    // whose own object is switched off just below.
    wakeUper->Init(downed->gameObject(), 100.0f, 100.0f, {}, Faction::Civilian);
    downed->gameObject().SetActive(false);

    Registry().ReturnToPoolAllEnemiesAroundPoint({0, 0, 0}, 160.0f);
    EXPECT_FALSE(nearNpc->gameObject().ActiveSelf());
    EXPECT_TRUE(farNpc->gameObject().ActiveSelf());
    EXPECT_FALSE(vehicle->ActiveSelf());
    EXPECT_TRUE(hero->gameObject().ActiveSelf());
    // Unlike NPCs and vehicles, the ragdoll outlives the call. It must still be there after 5
    // frames, 0.1 s, and be gone after 11, 0.22 s.
    EXPECT_TRUE(Registry().IsLivingRagdoll(ragdoll));
    Frames(5); // 0.1 s
    EXPECT_TRUE(Registry().IsLivingRagdoll(ragdoll));
    Frames(6);
    // Ended as a corpse: the NPC it stood for is dead.
    EXPECT_FALSE(Registry().IsLivingRagdoll(ragdoll));
    EXPECT_TRUE(downed->IsDead());
    EXPECT_EQ(wakeUper->OriginalBody(), nullptr);
}

TEST_F(EntityManagerTest, ThePlayerIsTheFirstLocalHumanRegisteredAsPlayer)
{
    // The hero registers itself at its set-up; once it is gone there is no player.
    EXPECT_EQ(Registry().Player(), hero);
    engine::Object::Destroy(&hero->gameObject());
    Frame();
    EXPECT_EQ(Registry().Player(), nullptr);
    // Having the player's faction is not enough: this entity is no human and is turned down, as is
    // the remote human after it.
    Registry().RegisterPlayer(Spawn<HitEntity>("Prop", Faction::Player, {}));
    auto* remote = Spawn<Game::Character::Human>("Remote", Faction::Player, {});
    remote->Remote = true;
    Registry().RegisterPlayer(remote);
    EXPECT_EQ(Registry().Player(), nullptr);
    // No call to RegisterPlayer is needed, since a player registers at its own set-up. The place
    // is free because neither earlier attempt took it.
    auto* next = Spawn<Game::Character::CharacterController::Player>("Next", Faction::Player, {});
    EXPECT_EQ(Registry().Player(), next);
}

} // namespace
