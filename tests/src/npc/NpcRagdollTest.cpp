// NPC bodies that take hits, fall as ragdolls and get up again (or lie dead with what they leave), and the
// hero's own ragdoll, built from the city's NPC templates, the figure's ragdoll and the wake-up template.
#include "tests/src/combat/CombatTestWorld.h"

#include "support/SceneryBuilders.h"

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/Player.h"
#include "src/combat/EntityManager.h"
#include "src/core/GameManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/RagdollDrowning.h"
#include "src/npc/RagdollMark.h"
#include "src/npc/RagdollStatus.h"
#include "src/npc/RagdollWakeUper.h"
#include "src/progress/PickUp.h"
#include "src/progress/PickUpManager.h"
#include "src/progress/StatsManager.h"

#include <array>
#include <cmath>
#include <set>

using engine::GameObject;
using engine::Vector3;
using Game::Faction;
using Game::Character::DamageType;
using Game::NPC::HumanoidStatusNPC;
using Game::NPC::RagdollDamageReciever;
using Game::NPC::RagdollState;
using Game::NPC::RagdollStatus;
using Game::NPC::RagdollWakeUper;

namespace {

// The combat world on the city's content: a floor, the pickup manager with the city's pickups, and the hero's
// stats (the city's table), whose pickup chances a test may raise.
class NpcRagdollTest : public combat_testing::CombatTestWorld {
protected:
    // The order matters: the data directory is set before anything is loaded by path, and the
    // layer table before the floor asks for its layer by name.
    NpcRagdollTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        // Centred at -0.5 and 1 high, the floor has its top at y = 0, the height at which the NPCs
        // stand. It reaches 100 to each side of the origin, so a body at x = 150 has nothing below
        // it.
        SceneryBox("Floor", {0, -0.5f, 0}, {200, 1, 200}, "Terrain");
        GameObject* managers = GameObject::Create("Pickups");
        // Inactive while its list is filled, so that the manager wakes with all three pickups in
        // place.
        managers->SetActive(false);
        pickups = managers->AddComponent<Game::PickUpManager>();
        for (const char* kind : {"Money", "HealthPackLarge", "BodyArmor"})
            pickups->Pickups.emplace_back(
                engine::Resources::LoadPrototype(std::string("Prefabs/Pickups/") + kind)->GetComponent<Game::PickUp>());
        managers->SetActive(true);
        stats = hero->gameObject().AddComponent<Game::StatsManager>();
        // The table has to be set before Init, and PickupChances later changes this same table.
        stats->upgradeValues = engine::Resources::Load<Game::UpgradeList>("Config/UpgradeList");
        stats->Init();
        // Well away from the NPCs, which mostly start at {5, 0, 5}, so the hero does not get in
        // their way.
        hero->transform().SetPosition({0, 0, -40});
        Frame();
    }

    // The reference points into a pooled object, so it can still be read after the NPC has gone
    // back; tests rely on this to ask a returned NPC whether he is dead. The template must carry a
    // HumanoidStatusNPC, because the cast is dereferenced unchecked.
    HumanoidStatusNPC& Npc(const Vector3& at, const std::string& name = "CowardCivilian")
    {
        GameObject* npc = pool->GetFromPool(*engine::Resources::LoadPrototype("Prefabs/NPC/" + name), at);
        return *dynamic_cast<HumanoidStatusNPC*>(npc->GetComponent<Game::NPC::BaseNPC>()->StatusNpc.Get());
    }
    // A frame counts as 0.02 s, so one second is about 50 frames. The float sum may end a frame
    // early or late, which is why callers keep about 0.1 s away from the moment they test.
    void Seconds(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f)
            Frame();
    }
    // Runs until the NPC stands again; the seconds it took, or -1 within `limit`.
    float SecondsUntilUp(const HumanoidStatusNPC& npc, float limit)
    {
        // Looks before it steps, so an NPC who already stands gives 0 and not -1.
        for (float t = 0.0f; t < limit; t += 0.02f) {
            if (npc.gameObject().ActiveSelf())
                return t;
            Frame();
        }
        return -1.0f;
    }
    // The chances of a health pack and of armour as the hero's stats give them, out of 50.
    void PickupChances(float health, float armor)
    {
        // The bonus comes on top of a base of 5. A wanted chance of 50 gives a bonus of 45, which
        // makes the roll out of 50 certain; a wanted 0 gives -5 and the roll cannot succeed.
        stats->upgradeValues->GetStatMas(Game::StatsList::HealthPickupChance)->bonusvalue = health - 5.0f;
        stats->upgradeValues->GetStatMas(Game::StatsList::BodyArmorPickupChance)->bonusvalue = armor - 5.0f;
    }
    // The pickups of that kind lying in the world (a pooled pickup taken again is listed once more).
    int Dropped(const char* kind) const
    {
        // A set, so that a pickup listed twice counts once. Returned pickups stay in the list but
        // are inactive and are left out. The kind is matched by the start of the name, so
        // "HealthPack" also finds HealthPackLarge.
        std::set<const GameObject*> lying;
        for (const auto& p : pickups->DropedPickups())
            if (p && p->gameObject().ActiveSelf() && p->gameObject().Name().starts_with(kind))
                lying.insert(&p->gameObject());
        return static_cast<int>(lying.size());
    }
    // Returns null when no receiver sits on a bone of that name.
    static RagdollDamageReciever* Bone(const RagdollStatus& status, const std::string& name)
    {
        for (const auto& receiver : status.DamageRecievers())
            if (receiver && receiver->gameObject().Name() == name)
                return receiver.Get();
        return nullptr;
    }
    // The ragdolls of the figure lying in the world.
    std::vector<GameObject*> Ragdolls() const
    {
        // At most 32 animators are looked at, standing NPCs included if they have one. The prefab
        // each copy came from, not the copy's own name, tells which of them are ragdolls.
        std::array<engine::Animator*, 32> found{};
        std::vector<GameObject*> ragdolls;
        const int count = pool->GetItemInUse<engine::Animator>(found);
        for (int i = 0; i < count; ++i) {
            GameObject* object = &found[static_cast<std::size_t>(i)]->gameObject();
            // The NPCs' own ragdoll, or the figure's that a test gives an NPC.
            if (const std::string& name = pool->PrefabOf(object)->Name(); name == "NpcRagdoll" || name == "FigureRagdoll")
                ragdolls.push_back(object);
        }
        return ragdolls;
    }
    // Builds a collision by hand, with one contact whose normal is the direction given. A negative
    // speed turns the velocity against that normal while the normal itself stays.
    static engine::Collision Impact(engine::Collider* other, const Vector3& direction, float speed)
    {
        engine::Collision c;
        c.collider = other;
        c.relativeVelocity = direction * speed;
        c.contacts.push_back({{0, 1, 0}, direction, 0.0f, nullptr, other});
        return c;
    }

    Game::PickUpManager* pickups = nullptr;
    // Sits on the hero, where the pickup rolls take their chances from.
    Game::StatsManager* stats = nullptr;
};

// Follows one full cycle: the swap hides the NPC and registers his ragdoll as living, the wake-up
// blends from the lying pose into the animation, and then the NPC returns while the ragdoll goes
// back and is no longer registered.
TEST_F(NpcRagdollTest, AKnockedDownPedestrianLiesStillThenGetsUpWhereHisRagdollLay)
{
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    Frame();
    npc.ReplaceOnRagdoll(true);
    GameObject* ragdoll = npc.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FALSE(npc.gameObject().ActiveSelf());
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_FALSE(wakeUper->IsPlayer());
    EXPECT_FLOAT_EQ(wakeUper->Status()->CanNotWakeUpSpeed(), RagdollStatus::CanNotWakeUpSpeedNpc);
    EXPECT_TRUE(Game::Combat::EntityManager::Instance().IsLivingRagdoll(wakeUper->Status()));
    EXPECT_EQ(wakeUper->Status()->DamageRecievers().size(), RagdollStatus::SourcedBonesNames.size());

    bool blended = false;
    for (float t = 0.0f; t < 8.0f && !npc.gameObject().ActiveSelf(); t += 0.02f) {
        // Sampled before every frame, because the blend is a passing state that is over by the
        // time the NPC stands again.
        blended = blended || wakeUper->CurrentState == RagdollState::BlendToAnim;
        Frame();
    }
    ASSERT_TRUE(npc.gameObject().ActiveSelf()) << "he never got up";
    EXPECT_TRUE(blended);
    EXPECT_FALSE(ragdoll->ActiveSelf()) << "the ragdoll went back to its pool";
    EXPECT_EQ(npc.CurrentRagdoll(), nullptr);
    EXPECT_FALSE(Game::Combat::EntityManager::Instance().IsLivingRagdoll(wakeUper->Status()));
    // He may slide or roll a little while he falls, but he must get up near where he was knocked
    // down.
    EXPECT_LT((npc.transform().Position() - Vector3{5, 0, 5}).Magnitude(), 1.5f);
    EXPECT_NEAR(npc.transform().Position().y, 0.0f, 0.05f) << "he stands on the floor";
    EXPECT_FALSE(npc.IsDead());
}

// The city's loading binds its ragdolls' get-up; each body a ragdoll carries afterwards plays the get-up from
// its start, though the controller is cleared whenever the ragdoll goes back and lent to it again.
TEST_F(NpcRagdollTest, ARagdollMadeReadyAtLoadCarriesBodyAfterBodyThroughTheWholeGetUp)
{
    GameObject& ragdollTemplate = *engine::Resources::LoadPrototype("Prefabs/NPC/NpcRagdoll");
    pool->FillPool(ragdollTemplate, 1);
    pool->GetConfig(ragdollTemplate)->MaximumCount = 1; // the same copy every time
    const GameObject& civilian = *engine::Resources::LoadPrototype("Prefabs/NPC/CowardCivilian");
    // Called on the template and not on a living NPC, as loading would do it before any NPC
    // exists.
    dynamic_cast<const HumanoidStatusNPC&>(*civilian.GetComponent<Game::NPC::BaseNPC>()->StatusNpc).PrepareRagdolls(*pool);
    // The wrapper holds the copies lying ready, and with one copy filled in, its first child is
    // the one each round must use.
    GameObject* copy = &pool->GetConfig(ragdollTemplate)->Wrapper()->transform().Children().front()->gameObject();
    auto* animator = copy->GetComponent<engine::Animator>();
    EXPECT_NE(animator->RuntimeController(), nullptr) << "bound while it lies ready";

    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Frame();
        npc.ReplaceOnRagdoll(true);
        ASSERT_EQ(npc.CurrentRagdoll(), copy);
        const RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
        ASSERT_NE(wakeUper, nullptr);
        for (float t = 0.0f; t < 8.0f && wakeUper->CurrentState != RagdollState::BlendToAnim; t += 0.02f)
            Frame();
        ASSERT_EQ(wakeUper->CurrentState, RagdollState::BlendToAnim);
        // The animator needs one more frame after the state changes before it reports the get-up
        // clip.
        Frame();
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("GetUpFromBack") || info.IsName("GetUpFromChest"));
        // A clip that went on from where the previous body left it would stand well past 0.2 in
        // the second or third round.
        EXPECT_LT(info.normalizedTime, 0.2f) << "the get-up plays from its start";
        EXPECT_GE(SecondsUntilUp(npc, 8.0f), 0.0f) << "he never got up";
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_FALSE(animator->HasController()) << "cleared as it went back";
    }
}

TEST_F(NpcRagdollTest, BonesStillMovingAt0_2WakeTheHeroButNotAnNpc)
{
    // The hero has no ragdoll templates of his own in this world, so they are set before he can be
    // swapped.
    hero->Ragdoll = engine::Resources::LoadPrototype("Prefabs/FigureRagdoll");
    hero->RagdollWakeUper = engine::Resources::LoadPrototype("Prefabs/NPC/RagdollWakeUp");
    struct Case {
        const char* what;
        bool isHero;
        bool wakes;
    };
    for (const Case& c : {Case{"an npc", false, false}, Case{"the hero", true, true}}) {
        SCOPED_TRACE(c.what);
        RagdollWakeUper* wakeUper = nullptr;
        if (c.isHero) {
            // Far above the floor and without gravity, the bones touch nothing, so their speed
            // alone decides whether he wakes.
            hero->transform().SetPosition({0, 40, 0});
            hero->ReplaceOnRagdoll(true, false);
            wakeUper = hero->CurrentRagdoll()->GetComponentInChildren<RagdollWakeUper>();
        } else {
            HumanoidStatusNPC& npc = Npc({0, 40, 0});
            Frame();
            npc.ReplaceOnRagdoll(true);
            wakeUper = npc.CurrentWakeUper();
        }
        ASSERT_NE(wakeUper, nullptr);
        // Drifting in the air, every bone at 0.2.
        std::vector<engine::Rigidbody*> bodies = wakeUper->transform().Root().gameObject().GetComponentsInChildren<engine::Rigidbody>();
        for (engine::Rigidbody* body : bodies)
            body->SetUseGravity(false);
        bool woke = false;
        for (float t = 0.0f; t < 3.5f && !woke; t += 0.02f) {
            // Set again before every frame, because joints and damping would otherwise change the
            // speed and let the NPC come to rest.
            for (engine::Rigidbody* body : bodies) {
                body->SetVelocity({0.2f, 0, 0});
                body->SetAngularVelocity(Vector3::Zero());
            }
            Frame();
            woke = wakeUper->CurrentState != RagdollState::Ragdolled;
        }
        EXPECT_EQ(woke, c.wakes);
    }
}

// A get-up that has already reached the Animated state must still be undone by a hit: the ragdoll
// state returns at once, and the wait before the first check starts from zero.
TEST_F(NpcRagdollTest, AHitDuringTheGetUpDropsTheNpcBackAndTheChecksStartAgain)
{
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    Frame();
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    for (float t = 0.0f; t < 6.0f && wakeUper->CurrentState != RagdollState::Animated; t += 0.02f)
        Frame();
    ASSERT_EQ(wakeUper->CurrentState, RagdollState::Animated);
    RagdollDamageReciever* chest = Bone(*wakeUper->Status(), "chest");
    chest->OnHit(DamageType::Bullet, hero, 5.0f, chest->transform().Position(), {1, 0, 0}, 0.0f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_FALSE(npc.gameObject().ActiveSelf());
    // Just short of the one-second wait, so a check that kept its old timer would have moved the
    // state on by now.
    Seconds(0.9f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled) << "the first check waits a second";
    EXPECT_GT(SecondsUntilUp(npc, 8.0f), 0.0f) << "and later he gets up all the same";
}

TEST_F(NpcRagdollTest, AHeadHitCountsFiveTimesAndShovesByAtMost15Over20)
{
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    // Enough health that no hit here kills him, since a death would swap the ragdoll under test
    // for a corpse.
    npc.Health.Max = npc.Health.Current = 1000.0f;
    Frame();
    npc.ReplaceOnRagdoll(true);
    RagdollStatus& status = *npc.CurrentWakeUper()->Status();
    RagdollDamageReciever* head = Bone(status, "head");
    ASSERT_NE(head, nullptr);
    const float before = status.Health.Current;
    // The zero direction leaves out the shove, so this hit tests the damage alone: 4 times 5 is
    // 20.
    head->OnHit(DamageType::Bullet, nullptr, 4.0f, head->transform().Position(), Vector3::Zero(), 0.0f);
    EXPECT_FLOAT_EQ(before - status.Health.Current, 20.0f);

    // Every bone takes min(damage, 15) / 20 along the hit as a velocity change, the bone hit half as much again.
    const std::vector<engine::Rigidbody*> bodies =
        status.transform().Root().gameObject().GetComponentsInChildren<engine::Rigidbody>();
    // One value on each side of the cap. Damage 2 shoves by 2 / 20 = 0.1 and the head by 0.15;
    // damage 40 counts as 15, which gives 0.75 and 1.125 for the head.
    for (const float damage : {2.0f, 40.0f}) {
        SCOPED_TRACE(damage);
        // Stopped before each hit, because the shove adds to the speed a bone already has.
        for (engine::Rigidbody* body : bodies) {
            body->SetVelocity(Vector3::Zero());
            body->SetAngularVelocity(Vector3::Zero());
        }
        // The direction is 40 long and yet the shove does not grow with it, so only where it
        // points may count.
        head->OnHit(DamageType::MeleeHit, nullptr, damage, head->transform().Position(), {40, 0, 0}, 0.0f);
        const float shove = std::min(damage, 15.0f) / 20.0f;
        EXPECT_NEAR(head->BodyPartRigidbody()->Velocity().x, shove * 1.5f, 1e-4f);
        EXPECT_NEAR(Bone(status, "hips")->BodyPartRigidbody()->Velocity().x, shove, 1e-4f);
    }
}

TEST_F(NpcRagdollTest, ImpactsHurtByTheirStrengthAndKnockDownOverTen)
{
    // Both boxes hang far above the NPC and never touch him; they only lend the made-up collisions
    // a collider on the right layer.
    engine::BoxCollider& truck = SceneryBox("Truck", {0, 60, 0}, {1, 1, 1}, "BigDynamic");
    engine::BoxCollider& wall = SceneryBox("Wall", {0, 70, 0}, {1, 1, 1}, "SimpleStaticObject");
    struct Case {
        const char* what;
        engine::Collider* other;
        Vector3 direction; // the way the other moves; the NPC faces +z
        float speed;
        float damage; // 0: nothing happens
    };
    // The limit of 10 applies after the factors: 9.9 alone does nothing, 9.9 times 3 gives 29.7,
    // and 6 from behind times 2 gives 12. In the last case the speed of -12 makes the velocity
    // point to -z, as in a head-on blow, so it counts once and gives 12.
    const Case cases[] = {
        {"head-on just under 10", &wall, {0, 0, -1}, 9.9f, 0},
        {"a big dynamic body at the same speed, x3", &truck, {0, 0, -1}, 9.9f, 29.7f},
        {"from behind, x2", &wall, {0, 0, 1}, 6.0f, 12.0f},
        {"a blow against the normal hurts all the same", &wall, {0, 0, 1}, -12.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HumanoidStatusNPC& npc = Npc({5, 0, 5});
        Frame();
        const float health = npc.Health.Current;
        npc.OnCollisionEnter(Impact(c.other, c.direction, c.speed));
        EXPECT_NEAR(health - npc.Health.Current, c.damage, 1e-3f);
        EXPECT_EQ(npc.CurrentRagdoll() != nullptr, c.damage > 0);
        if (c.damage > 0) {
            EXPECT_EQ(npc.LastDamageType, DamageType::Collision);
        }
        // The ragdoll goes first, because it is reached through the NPC. Both are returned so that
        // the next case starts from an unhurt NPC.
        pool->ReturnToPool(npc.CurrentRagdoll());
        pool->ReturnToPool(&npc.gameObject());
        Frame();
    }
}

TEST_F(NpcRagdollTest, AThrowKnocksDownOnlyAfterTheTwoSecondGrace)
{
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    // Placed far away within the first 2 s: not a throw.
    Seconds(0.5f);
    npc.transform().SetPosition({60, 0, 5});
    // Together with the first half second this makes 2.1 s, just past the grace. The jump from 5
    // to 60 must have been forgotten by then, or the first check would take it for a throw.
    Seconds(1.6f);
    EXPECT_EQ(npc.CurrentRagdoll(), nullptr);
    // Past the grace a body carried 20 m in a second was thrown.
    npc.transform().SetPosition({80, 0, 5});
    Seconds(1.0f);
    EXPECT_NE(npc.CurrentRagdoll(), nullptr);
}

// Only what carries a body besides its own steps counts as a throw, metres a second along x.
TEST_F(NpcRagdollTest, ItsOwnStepsAreNoThrowButWhatCarriesItBesidesIs)
{
    // The limit lies above 7.5 and at or below 10, and it applies to the carried part alone. A
    // walk at 3 carried at 7.5 moves at 10.5 in all and stays up, while a sprint at 10 carried
    // back at 10 does not move at all and still falls.
    const struct {
        const char* what;
        float own;
        float carried;
        bool falls;
    } cases[] = {
        {"its own sprint", 10.0f, 0.0f, false},
        {"a walk, carried just under a throw", 3.0f, 7.5f, false},
        {"carried on while it sprints", 10.0f, 10.0f, true},
        {"carried back against its sprint, standing still", 10.0f, -10.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HumanoidStatusNPC& npc = Npc({5, 0, 5});
        // Waits out the grace, in which no movement counts as a throw.
        Seconds(HumanoidStatusNPC::CheckSpeedTime + 0.1f);
        // Over two checks, so that one second of the check's falls wholly within it.
        for (float t = 0.0f; t < 2.2f; t += 0.02f) {
            const Vector3 step(c.own * 0.02f, 0.0f, 0.0f);
            // Reports only the NPC's own step; the position below moves by that step plus the
            // carried part, and the difference between the two is what the check judges.
            npc.MovedItself(step);
            npc.transform().SetPosition(npc.transform().Position() + step + Vector3(c.carried * 0.02f, 0.0f, 0.0f));
            Frame();
        }
        EXPECT_EQ(npc.CurrentRagdoll() != nullptr, c.falls);
        if (npc.CurrentRagdoll())
            pool->ReturnToPool(npc.CurrentRagdoll());
        pool->ReturnToPool(&npc.gameObject());
        Frame();
    }
}

TEST_F(NpcRagdollTest, ASwapAfterAHundredPointHitLaunchesAtThirty)
{
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    npc.Health.Max = npc.Health.Current = 1000.0f;
    Frame();
    // The hit of 100 must not count in full for the launch: the swap cuts it to 30, and the hips
    // leave at 30 / 5 = 6 along the direction of the hit.
    npc.OnHit(DamageType::Bullet, nullptr, 100.0f, Vector3::Zero(), {0, 0, 1}, 0.0f);
    npc.ReplaceOnRagdoll(true);
    EXPECT_FLOAT_EQ(npc.LastDamage, HumanoidStatusNPC::VelocityTreshold);
    engine::Rigidbody* hips = npc.GetRagdollHips()->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(hips->Velocity().z, 30.0f / 5.0f, 1e-3f);
}

TEST_F(NpcRagdollTest, ABodyPartPassesMeleeBlowsAsTheyAreAndScalesTheRest)
{
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    npc.Health.Max = npc.Health.Current = 1000.0f;
    Frame();
    // A loose object is enough, because the receiver finds the NPC through RerouteEntity and not
    // through its parents.
    GameObject* part = GameObject::Create("Head");
    auto* receiver = part->AddComponent<Game::NPC::BodyPartDamageReciever>();
    receiver->RerouteEntity = &npc;
    // A melee blow of 10 stays 10, while a bullet of 10 becomes 30. The attacker must reach the
    // NPC in both cases, so that the hit is still credited to the hero.
    receiver->DamageCounter = 3.0f;
    for (auto [type, dealt] : {std::pair{DamageType::MeleeHit, 10.0f}, std::pair{DamageType::Bullet, 30.0f}}) {
        const float before = npc.Health.Current;
        receiver->OnHit(type, hero, 10.0f, Vector3::Zero(), {0, 0, 1}, 0.0f);
        EXPECT_FLOAT_EQ(before - npc.Health.Current, dealt);
        EXPECT_EQ(npc.LastHitOwner.Get(), hero);
    }
}

TEST_F(NpcRagdollTest, OneShotDeadLiesAsACorpseWithMoneyBesideHim)
{
    // With both rolls impossible, the money is the only thing he can leave.
    PickupChances(0.0f, 0.0f);
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    Frame();
    // Kills from full health in one hit, so the NPC goes from standing to corpse without a living
    // ragdoll in between.
    npc.OnHit(DamageType::Bullet, hero, 1000.0f, Vector3::Zero(), {0, 0, 1}, 0.0f);
    EXPECT_TRUE(npc.IsDead());
    EXPECT_FALSE(npc.gameObject().ActiveSelf()) << "the NPC went back to its pool";
    const std::vector<GameObject*> ragdolls = Ragdolls();
    ASSERT_EQ(ragdolls.size(), 1u);
    GameObject* corpse = ragdolls.front();
    EXPECT_LT(Vector3::Distance(corpse->transform().Position(), {5, 0, 5}), 0.5f);
    EXPECT_NE(corpse->transform().Find("metarig/hips")->gameObject().GetComponent<Game::NPC::RagdollMark>(), nullptr);
    EXPECT_EQ(corpse->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "a corpse does not get up";
    EXPECT_EQ(Dropped("Money"), 1);
    EXPECT_EQ(Dropped("HealthPack") + Dropped("BodyArmor"), 0);
    EXPECT_EQ(kills.size(), 1u);
    // The corpse's time comes from the NPC's own setting, with 0.1 s added for the frame steps.
    Seconds(npc.RagdollDestroyTime + 0.1f);
    EXPECT_FALSE(corpse->ActiveSelf()) << "cleared after its time";
}

TEST_F(NpcRagdollTest, WhatADyingNpcLeavesFollowsTheHerosHealthAndTheGame)
{
    GameObject* gameManager = GameObject::Create("GameManager");
    auto* game = gameManager->AddComponent<Game::Managers::GameManager>();
    struct Case {
        const char* what;
        float heroHealth;
        bool transformersGame;
        int money;
        int packs; // health packs and armour together, both rolls certain
    };
    // Money needs a well hero in an ordinary game. The health and armour rolls are dropped only in
    // a transformers game with a well hero; at 25 % health they are made in both kinds of game.
    const Case cases[] = {
        {"a well hero", 100.0f, false, 1, 2},
        {"a hero at 25 % rolls only", 25.0f, false, 0, 2},
        {"a hero at 25 % in a transformers game still rolls", 25.0f, true, 0, 2},
        {"a transformers game leaves nothing from a human", 100.0f, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickupChances(50.0f, 50.0f);
        game->IsTransformersGame = c.transformersGame;
        hero->Health.Current = c.heroHealth;
        // Pickups of the previous case would be counted again by Dropped, so they go back first.
        // Entries may be null.
        for (const auto& p : pickups->DropedPickups())
            if (p)
                p->ReturnPickup();
        Frame();
        HumanoidStatusNPC& npc = Npc({5, 0, 5});
        Frame();
        npc.Die(nullptr);
        EXPECT_EQ(Dropped("Money"), c.money);
        EXPECT_EQ(Dropped("HealthPack") + Dropped("BodyArmor"), c.packs);
    }
}

TEST_F(NpcRagdollTest, ADeathWithoutARagdollFromThePoolStillCompletes)
{
    HumanoidStatusNPC& npc = Npc({5, 0, 5});
    Frame();
    // Every ragdoll the pool may give is in use.
    pool->InitPoolingPrefab(*npc.Ragdoll, 2);
    pool->GetConfig(*npc.Ragdoll)->MaximumCount = 0;
    // Uses up the copies still lying ready until the pool throws, which is how it says that it has
    // none left; ten tries are the upper bound.
    for (int i = 0; i < 10; ++i)
        try {
            pool->GetFromPool(*npc.Ragdoll);
        } catch (const std::runtime_error&) {
            break;
        }
    // Starts after the pool has been emptied, so the single error counted below comes from the
    // death itself.
    engine::LogCapture log;
    npc.Die(hero);
    EXPECT_TRUE(npc.IsDead());
    EXPECT_EQ(npc.CurrentRagdoll(), nullptr);
    EXPECT_FALSE(npc.gameObject().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(Dropped("Money"), 1);
    // A missing body must not stop the rest of the death: the NPC still goes back, the kill still
    // counts and the money still drops, with one error as the only trace.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Entries().back().message.find(npc.gameObject().Name()), std::string::npos) << "it names the NPC";
}

} // namespace

namespace {

// With nothing below, the getting-up body keeps the height where its hips lie instead of dropping away.
TEST_F(NpcRagdollTest, WithNoGroundBelowTheGetUpKeepsTheHipsHeight)
{
    // Beyond the edge of the floor, which ends at 100, so a search for ground below finds nothing.
    HumanoidStatusNPC& npc = Npc({150, 20, 150});
    Frame();
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    const std::vector<engine::Rigidbody*> bones = npc.CurrentRagdoll()->GetComponentsInChildren<engine::Rigidbody>();
    // Without gravity and at rest, the bones stay where they are, so the hips' height taken below
    // still holds when he starts to get up.
    for (engine::Rigidbody* bone : bones) {
        bone->SetUseGravity(false);
        bone->SetVelocity(Vector3::Zero());
        bone->SetAngularVelocity(Vector3::Zero());
    }
    const float hips = npc.GetRagdollHips()->Position().y;
    for (float t = 0.0f; t < 4.0f && wakeUper->CurrentState == RagdollState::Ragdolled; t += 0.02f)
        Frame();
    ASSERT_NE(wakeUper->CurrentState, RagdollState::Ragdolled);
    // Gives the get-up a few frames in which a wrongly placed body would move away from the hips'
    // height.
    Seconds(0.2f);
    EXPECT_NEAR(npc.CurrentRagdoll()->transform().Position().y, hips, 1.0f);
}

// The city's people: a shot at the head strikes the head zone above the body's capsule and counts twice.
TEST_F(NpcRagdollTest, AShotAtAPersonsHeadCountsTwice)
{
    for (const char* name : {"CowardCivilian", "GangMember", "PoliceOfficer"}) {
        SCOPED_TRACE(name);
        HumanoidStatusNPC& npc = Npc({5, 0, 5}, name);
        Frame();
        // The ray at 1.7 must meet the head zone and cost 20, the one at 1.1 the body and cost 10.
        const struct {
            float height;
            float counter;
        } shots[] = {{1.7f, 2.0f}, {1.1f, 1.0f}};
        for (const auto& shot : shots) {
            engine::RaycastHit hit;
            // Past the triggers, as a shot goes: the first hit hands the NPC to his combat brain, whose aim volume
            // is on from then on.
            ASSERT_TRUE(engine::Physics::Raycast({5, shot.height, 0}, {0, 0, 1}, hit, 10.0f, engine::Physics::DefaultRaycastLayers,
                                                 engine::QueryTriggerInteraction::Ignore));
            auto* struck = hit.collider->gameObject().GetComponent<Game::Character::HitEntity>();
            ASSERT_NE(struck, nullptr);
            // Read from the NPC and not from the part struck, because the head zone passes its
            // damage on to him.
            const float before = npc.Health.Current;
            struck->OnHit(DamageType::Bullet, nullptr, 10.0f, hit.point, {0, 0, 1}, 0.0f);
            EXPECT_FLOAT_EQ(before - npc.Health.Current, 10.0f * shot.counter) << "at " << shot.height;
        }
        pool->ReturnToPool(&npc.gameObject());
    }
}

// Faulty NPC templates are reported once each when their first copy is made, naming the template.
TEST_F(NpcRagdollTest, AFaultyTemplateIsReportedOnceByName)
{
    struct Case {
        const char* name;
        bool ragdoll;
        bool wakeUp;
        const char* fault;
    };
    // Each template lacks exactly one thing, so the single error expected can only be about that.
    const Case cases[] = {
        {"NoRagdoll", false, true, "no Ragdoll"},
        {"NoWakeUp", true, false, "without RagdollWakeUper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* faulty = GameObject::Create(c.name);
        // Kept inactive so that the template itself never wakes; the report has to come from its
        // copies.
        faulty->SetActive(false);
        auto* status = faulty->AddComponent<HumanoidStatusNPC>();
        status->Ragdollable = true;
        if (c.ragdoll)
            status->Ragdoll = engine::Resources::LoadPrototype("Prefabs/FigureRagdoll");
        if (c.wakeUp)
            status->RagdollWakeUper = engine::Resources::LoadPrototype("Prefabs/NPC/RagdollWakeUp");
        engine::LogCapture log;
        // Three copies wake and still only one error may appear, so the report belongs to the
        // template and not to each copy.
        for (int i = 0; i < 3; ++i)
            engine::GameObject::Instantiate(*faulty)->SetActive(true);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        const std::string& line = log.Entries().front().message;
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
}

// A hero pinned down for over 10 s pushes off the big bodies near him and loses 10 health a check.
TEST_F(NpcRagdollTest, APinnedHeroPushesOffWhatLiesOnHimAndLosesHealth)
{
    hero->Ragdoll = engine::Resources::LoadPrototype("Prefabs/FigureRagdoll");
    hero->RagdollWakeUper = engine::Resources::LoadPrototype("Prefabs/NPC/RagdollWakeUp");
    hero->transform().SetPosition({0, 0, 0});
    hero->ReplaceOnRagdoll(true, false);
    RagdollWakeUper* wakeUper = hero->CurrentRagdoll()->GetComponentInChildren<RagdollWakeUper>();
    ASSERT_NE(wakeUper, nullptr);
    ASSERT_TRUE(wakeUper->IsPlayer());
    // 2 wide and centred at x = 3, the wreck begins 2 from the hero: close enough to be pushed,
    // but not overlapping him at the start.
    engine::BoxCollider& car = SceneryBox("Wreck", {3, 0.8f, 0}, {2, 1.5f, 4}, "BigDynamic");
    auto* carBody = car.gameObject().AddComponent<engine::Rigidbody>();
    carBody->SetMass(20.0f);
    const std::vector<engine::Rigidbody*> bones =
        hero->CurrentRagdoll()->GetComponentsInChildren<engine::Rigidbody>();
    const float health = hero->Health.Current;
    // Never still: the bones kept shaking on the spot as a body under a car does.
    float pushedAt = -1.0f;
    float shake = 1.0f;
    for (float t = 0.0f; t < 12.5f; t += 0.02f) {
        // The sign changes every frame, so the bones are never slow enough for a get-up and yet do
        // not travel away from the wreck.
        shake = -shake;
        for (engine::Rigidbody* bone : bones)
            bone->SetVelocity({0, 0, shake});
        Frame();
        // Keeps the first moment at which the wreck moves away from the hero along x; -1 means
        // that it has not been pushed yet.
        if (pushedAt < 0.0f && carBody->Velocity().x > 0.1f)
            pushedAt = t;
    }
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_GT(pushedAt, 10.0f) << "pushed only after 10 s";
    // The checks at 11 and 12 s.
    EXPECT_NEAR(health - hero->Health.Current, 2 * RagdollWakeUper::PeriodicDamage, 1e-3f);
    EXPECT_FLOAT_EQ(hero->Health.Current, wakeUper->Status()->Health.Current) << "one health figure";
}

} // namespace
