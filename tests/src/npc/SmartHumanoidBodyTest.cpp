// The combat brain's body and weapons: which weapon an NPC takes up, the animator it drives, the shooting and
// blow states that fire its weapons, and its firearm loaded again when it is back on its feet.
#include "tests/src/npc/SmartBrainWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/NPCAttackAssistants.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/npc/SmartHumanoidAnimationController.h"
#include "src/npc/WeaponForSmartHumanoidNPC.h"
#include "src/combat/TargetManager.h"
#include "src/progress/PickUp.h"
#include "src/progress/PickUpManager.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"

#include <cmath>
#include <string>
#include <vector>

using namespace npc_testing;
using Game::Character::AttackState;
using Game::Character::MeleeAttackState;
using Game::Character::RangedAttackState;
using Game::NPC::SmartHumanoidAnimationController;
using Game::Weapons::RangedWeapon;
using Game::Weapons::WeaponArchetype;

namespace {

// Two routes lead to a fighter here. Brain() keeps the weapons the prefab carries, while Armed()
// swaps in a case built by WeaponCase() before the brain takes over. From there a test either lets
// world frames run the whole NPC or calls one part directly, such as the body's Move or the
// shooting state's callbacks, and reads the outcome from animator parameters, ammunition counts
// and positions.
class SmartBodyTest : public SmartBrainWorld {
protected:
    // A weapon case template holding the city's weapons of `paths` for the right hand; a firearm of it with
    // `pistolAmmo` rounds.
    Game::NPC::WeaponForSmartHumanoidNPC* WeaponCase(const std::vector<std::string>& paths, int pistolAmmo = 60)
    {
        // The counter keeps the names apart when one test builds several cases in the same world:
        // Case1, Case2 and so on.
        engine::GameObject* object = engine::GameObject::Create("Case" + std::to_string(++cases));
        // Switched off before the component is added and never switched on here: the case is
        // handed out as a template, not as an object living in the scene.
        object->SetActive(false);
        auto* weapons = object->AddComponent<Game::NPC::WeaponForSmartHumanoidNPC>();
        engine::GameObject* hand = engine::GameObject::Create("RightHand");
        hand->transform().SetParent(&object->transform(), false);
        weapons->RightHandWeaponPlaceholder = hand;
        for (const std::string& path : paths) {
            engine::GameObject* weapon =
                engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Weapons/" + path), &hand->transform());
            // Only firearms take the count; a bat has no RangedWeapon and passes through
            // unchanged. It sets the reserve alone, so the rounds already in the cartridge stay as
            // the prefab has them.
            if (auto* ranged = weapon->GetComponent<RangedWeapon>())
                ranged->AmmoOutOfCartridgeCount = pistolAmmo;
        }
        return weapons;
    }
    // A gang member carrying `weapons` under its combat brain.
    SmartHumanoidController& Armed(Game::NPC::WeaponForSmartHumanoidNPC* weapons, const engine::Vector3& at = {})
    {
        BaseNPC* npc = Take("Prefabs/NPC/GangMember", at);
        // Must come before the switch to the combat brain: tests look at the brain's weapon list
        // and current weapon as soon as this helper returns, with no frame in between.
        npc->SpecificNpcLinks->UsingWeapons = weapons;
        Game::NPC::BaseControllerNPC* brain = nullptr;
        npc->ChangeController(Type::Smart, brain);
        // ChangeController hands the new controller back through its second argument. The
        // unchecked dereference relies on the Smart type being a SmartHumanoidController.
        return *dynamic_cast<SmartHumanoidController*>(brain);
    }
    static engine::Animator& AnimatorOf(SmartHumanoidController& brain) { return *brain.CurrentControlledNpc()->NPCAnimator; }
    // Looks at the weapon in hand, not through the whole list, so the result is null while the NPC
    // holds a melee weapon or nothing.
    static RangedWeapon* Pistol(SmartHumanoidController& brain)
    {
        return dynamic_cast<RangedWeapon*>(Weapons(brain).CurrentWeapon());
    }
    // The hero standing with a body that blows and others' shots can reach, under the city's targeting service.
    void GiveTheHeroABody()
    {
        auto* aiming = engine::GameObject::Create("Targeting")->AddComponent<Game::Combat::TargetManager>();
        aiming->ShootingLayerMask = engine::Layers::GetMask({"Default", "Terrain", "Character", "BigDynamic", "SmallDynamic",
                                                             "Ragdoll", "ComplexStaticObject", "SimpleStaticObject"});
        hero->NpcShootVectorOffset = {0, 1.4f, 0};
        hero->gameObject().SetLayer(engine::Layers::NameToLayer("Player"));
        auto* body = hero->gameObject().AddComponent<engine::CapsuleCollider>();
        // At 1.8 high and centred at 0.9, the capsule stands on the hero's origin, and the aiming
        // offset of 1.4 set above falls inside it.
        body->SetHeight(1.8f);
        body->SetRadius(0.3f);
        body->SetCenter({0, 0.9f, 0});
    }

    // A gang member's body driven by hand alone (its brain stopped), where it stands at `at` and facing.
    struct HandDriven {
        // The first two members refer to the live NPC, so they show its current state; start and
        // ahead are copies, which stay put as the reference for measuring how far it went.
        SmartHumanoidAnimationController& body;
        engine::Transform& npc;
        engine::Vector3 start;
        engine::Vector3 ahead;
    };
    HandDriven DrivenByHand(const engine::Vector3& at = {})
    {
        SmartHumanoidController& brain = Brain(at);
        // Stopped before the frame runs, so the brain gets no chance to move the body. The
        // starting place is read after that frame, which keeps any settling out of a test's
        // measurements.
        brain.SetEnabled(false);
        Frame();
        engine::Transform& npc = brain.CurrentControlledNpc()->transform();
        return {*brain.AnimationController, npc, npc.Position(), npc.Forward()};
    }

    int cases = 0;
};

TEST_F(SmartBodyTest, TheNpcTakesUpItsOnlyWeaponElseAFirearmWithAmmunitionElseAMeleeWeapon)
{
    struct Case {
        const char* what;
        std::vector<std::string> weapons;
        int pistolAmmo;
        WeaponArchetype expected;
    };
    // The bat comes first in every mixed case, so simply taking the first weapon would fail the
    // first and last rows. The fourth row shows that a sole firearm is taken up even with no
    // reserve.
    const Case cases[] = {
        {"a pistol and a bat", {"Bat", "CompactPistol"}, 60, WeaponArchetype::Ranged},
        {"an empty pistol and a bat", {"Bat", "CompactPistol"}, 0, WeaponArchetype::Melee},
        {"a bat alone", {"Bat"}, 60, WeaponArchetype::Melee},
        {"an empty pistol alone", {"CompactPistol"}, 0, WeaponArchetype::Ranged},
        {"a carbine and a bat", {"Bat", "Carbine"}, 60, WeaponArchetype::Ranged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartHumanoidController& brain = Armed(WeaponCase(c.weapons, c.pistolAmmo));
        EXPECT_EQ(Weapons(brain).Weapons.size(), c.weapons.size());
        ASSERT_NE(Weapons(brain).CurrentWeapon(), nullptr);
        EXPECT_EQ(Weapons(brain).CurrentArchetype(), c.expected);
        EXPECT_TRUE(Weapons(brain).CurrentWeapon()->gameObject().ActiveSelf()) << "in hand";
        const Game::NPC::SpecificNPCLinks& links = *brain.CurrentControlledNpc()->SpecificNpcLinks;
        // The weapon began under the case's own placeholder; this checks that it ended up under
        // the hand of the NPC's body.
        EXPECT_TRUE(Weapons(brain).CurrentWeapon()->transform().IsChildOf(links.RightHand->transform())) << "in the right hand";
    }
}

TEST_F(SmartBodyTest, AnEmptyCartridgeIsLoadedAtOnceWhenTheNpcIsUpAgain)
{
    SmartHumanoidController& brain = Brain();
    RangedWeapon* pistol = Pistol(brain);
    ASSERT_NE(pistol, nullptr);
    // Only the cartridge is emptied. The reserve is left alone and must hold at least one full
    // cartridge for the counts below to come out.
    pistol->SetAmmoInCartridgeCount(0);
    const int reserve = pistol->AmmoOutOfCartridgeCount;
    // Knocked down, the NPC's body is away while its ragdoll lies; back on its feet it is there again.
    engine::GameObject& body = brain.CurrentControlledNpc()->gameObject();
    // No frame passes between the two calls or before the checks, so the loading has to happen
    // within the reactivation itself.
    body.SetActive(false);
    body.SetActive(true);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), pistol->AmmoCartridgeCapacity);
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, reserve - pistol->AmmoCartridgeCapacity);
    // Tells an immediate load from a timed recharge that has merely been started.
    EXPECT_FALSE(pistol->IsRecharging);
}

TEST_F(SmartBodyTest, WhileForcedIntoOrOutOfAVehicleTheBrainNeitherMovesNorShoots)
{
    SmartHumanoidController& brain = Brain();
    HitEntity* officer = Entity(Faction::Police, {0, 0, 8});
    brain.AddPersonalTarget(officer);
    RangedWeapon* pistol = Pistol(brain);
    const int ammo = pistol->AmmoCount();
    engine::Animator& animator = AnimatorOf(brain);
    Frame();
    // Set by hand in place of a real vehicle; the assertion that follows confirms that the body
    // takes this parameter as a ban on moving.
    animator.SetBool("ForceGet", true);
    ASSERT_TRUE(brain.AnimationController->CantMove());
    const engine::Vector3 at = brain.CurrentControlledNpc()->transform().Position();
    Seconds(2.0f);
    EXPECT_EQ(brain.CurrentControlledNpc()->transform().Position(), at);
    EXPECT_EQ(pistol->AmmoCount(), ammo) << "no shot";

    // The same officer is still the target, so the shots that follow show that the silence before
    // came from the parameter and not from a lack of anything to shoot at.
    animator.SetBool("ForceGet", false);
    Seconds(2.0f);
    EXPECT_LT(pistol->AmmoCount(), ammo) << "the shooting state fires once free";
}

TEST_F(SmartBodyTest, TheShootingStateFiresOncePerPass)
{
    SmartHumanoidController& brain = Brain();
    HitEntity* officer = Entity(Faction::Police, {0, 0, 8});
    // Gives the weapon controller its target directly, since the shooting state is called by hand
    // below.
    Weapons(brain).Attack(officer);
    RangedWeapon* pistol = Pistol(brain);
    Seconds(pistol->AttackDelay + 0.1f); // the weapon's delay since the start of the world
    const int ammo = pistol->AmmoCount();
    engine::Animator& animator = AnimatorOf(brain);
    Game::NPC::NPCShootingAssistant shooting;
    engine::AnimatorStateInfo state;
    shooting.OnStateEnter(animator, state, 0);
    // The speed is the inverse of the delay: a delay of 0.5 seconds would give 2.
    EXPECT_FLOAT_EQ(animator.GetFloat("ShootSpeed"), 1.0f / pistol->AttackDelay);
    // Each update well after the weapon's delay, so only the state holds a shot back.
    for (const float time : {0.05f, 0.5f, 0.95f, 1.05f, 1.5f, 1.95f, 2.05f, 2.5f}) {
        // The whole part of normalizedTime is the number of passes completed. The eight times fall
        // into passes 0, 1 and 2 as three, three and two updates, and only the first of each group
        // (0.05, 1.05, 2.05) may fire, which gives three shots.
        state.normalizedTime = time;
        shooting.OnStateUpdate(animator, state, 0);
        Seconds(pistol->AttackDelay + 0.1f);
    }
    EXPECT_EQ(ammo - pistol->AmmoCount(), 3) << "at the start of each of the three passes";
}

TEST_F(SmartBodyTest, AWeaponWithoutADelayIsNamedAtLoadAndShootsAtAFiniteSpeed)
{
    // Capturing starts before the weapon exists, so the warning is counted whichever step of its
    // setup writes it.
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("TriggerHappy");
    object->SetActive(false);
    auto* weapon = object->AddComponent<RangedWeapon>();
    object->SetActive(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Weapon 'TriggerHappy' has no attack delay; it attacks once a second"));
    EXPECT_FLOAT_EQ(weapon->AttackDelay, 1.0f);

    // One set to none in play still gives its shooting state a finite speed.
    SmartHumanoidController& brain = Brain();
    // Written straight to the field after loading, so the one-second fallback checked above is not
    // what helps here; a plain 1 / AttackDelay would be infinite.
    Pistol(brain)->AttackDelay = 0.0f;
    Game::NPC::NPCShootingAssistant shooting;
    shooting.OnStateEnter(AnimatorOf(brain), engine::AnimatorStateInfo{}, 0);
    EXPECT_TRUE(std::isfinite(AnimatorOf(brain).GetFloat("ShootSpeed")));
}

TEST_F(SmartBodyTest, TheBodyTellsItsAnimatorHowItMovesAndWhatItsWeaponMayDo)
{
    SmartHumanoidController& brain = Brain();
    SmartHumanoidAnimationController& body = *brain.AnimationController;
    engine::Animator& animator = AnimatorOf(brain);
    struct Case {
        const char* what;
        MeleeAttackState melee;
        RangedAttackState ranged;
        bool aim;
        bool doMelee, shoot, recharge;
    };
    // Each row is one input with the animator flags it must produce. The 30 of the swing is
    // expected back unchanged in the "Melee" parameter.
    const Case cases[] = {
        {"a shot", MeleeAttackState::None, RangedAttackState::Shoot, false, false, true, false},
        {"a reload", MeleeAttackState::None, RangedAttackState::Recharge, true, false, false, true},
        {"a swing of the bat", static_cast<MeleeAttackState>(30), RangedAttackState::None, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartHumanoidAnimationController::Input input;
        input.CamMove = brain.CurrentControlledNpc()->transform().Forward();
        // Sideways input is given only while aiming and must come out as StrafeDir, 0.5 or 0. The
        // forward 0.8 is present in every row, which is why IsMoving is expected throughout.
        input.InputMove = {c.aim ? 0.5f : 0.0f, 0.8f, 0.0f};
        input.LookPos = input.CamMove * 5.0f;
        input.AttackState.MeleeAttackState = c.melee;
        input.AttackState.RangedAttackState = c.ranged;
        input.AttackState.MeleeWeaponType = Game::Character::MeleeWeaponType::DoubleHand;
        input.AttackState.Aim = c.aim;
        // The brain is still enabled, but no frame runs between this call and the checks, so the
        // values read are those Move has just written.
        body.Move(input);
        EXPECT_EQ(animator.GetBool("DoMelee"), c.doMelee);
        // During a swing the two firearm flags are left unchecked; this test promises nothing
        // about them.
        if (!c.doMelee) {
            EXPECT_EQ(animator.GetBool("RangedWeaponShoot"), c.shoot);
            EXPECT_EQ(animator.GetBool("RangedWeaponRecharge"), c.recharge);
        }
        EXPECT_EQ(animator.GetBool("Strafe"), c.aim);
        EXPECT_NEAR(animator.GetFloat("StrafeDir"), c.aim ? 0.5f : 0.0f, 1e-5f);
        EXPECT_TRUE(animator.GetBool("IsMoving"));
        if (c.doMelee) {
            EXPECT_EQ(animator.GetInteger("Melee"), 30);
            EXPECT_EQ(animator.GetInteger("MeleeWeaponType"), static_cast<int>(Game::Character::MeleeWeaponType::DoubleHand));
        }
    }
}

// The body's step is its whole move: the running clip's root motion does not carry it as far again, and the
// quiet brain, which walks by the clips, has them back.
TEST_F(SmartBodyTest, TheBodyRunsByItsStepAloneAndGivesTheClipsTheirMoveBack)
{
    SmartHumanoidController& brain = Brain();
    SmartHumanoidAnimationController& body = *brain.AnimationController;
    BaseNPC& npc = *brain.CurrentControlledNpc();
    // The body driven by hand alone.
    brain.SetEnabled(false);
    const engine::Vector3 start = npc.transform().Position();
    const engine::Vector3 ahead = npc.transform().Forward();
    SmartHumanoidAnimationController::Input input;
    input.CamMove = ahead;
    input.InputMove = {0.0f, 1.0f, 0.0f};
    // A point 100 metres ahead stays in front for the whole run, so the body has no reason to
    // turn.
    input.LookPos = start + ahead * 100.0f;
    // About fifty steps of 0.02 seconds make one second, so the distance covered can be compared
    // directly with the speed multiplier.
    for (float t = 0.0f; t < 1.0f; t += 0.02f) {
        body.Move(input);
        Frame();
    }
    EXPECT_GT(AnimatorOf(brain).GetFloat("Forward"), 0.9f) << "running";
    const float covered = (npc.transform().Position() - start).Magnitude();
    // With a multiplier of 4, for example, 3.6 to 4.4 metres would pass. Root motion adding a
    // similar distance on top would land far outside that.
    EXPECT_NEAR(covered, body.MoveSpeedMultiplier, 0.1f * body.MoveSpeedMultiplier) << "metres in a second at speed 1";
    npc.ChangeController(Type::Simple);
    EXPECT_TRUE(npc.NPCAnimator->applyRootMotion) << "the walker walks by the clips";
}

// A fighter standing to aim creeps by less than a millimetre a frame: its body (and every sensor it carries)
// is moved only once the steps add up to one, and none of them is lost; moved by anything else meanwhile, it
// steps on from where it was put.
TEST_F(SmartBodyTest, StepsTooSmallToSeeAddUpWithoutMovingTheBodyEachFrame)
{
    const auto [body, npc, start, ahead] = DrivenByHand();
    SmartHumanoidAnimationController::Input input;
    input.CamMove = ahead * 0.01f;
    input.InputMove = {0.0f, 0.01f, 0.0f};
    input.LookPos = start + ahead * 100.0f;
    // Input times speed times frame time. A multiplier of 4 would give 0.0008 metres; the
    // assertion below holds only for multipliers under 5, so a faster body needs a smaller input
    // here.
    const float step = 0.01f * body.MoveSpeedMultiplier * 0.02f;
    ASSERT_LT(step, 0.001f) << "a creep below a millimetre a frame";
    constexpr int Frames = 50;
    int moved = 0;
    for (int i = 0; i < Frames; ++i) {
        // Cleared just before Move and read just after it, ahead of the frame, so only changes
        // made by Move are counted.
        npc.SetHasChanged(false);
        body.Move(input);
        moved += npc.HasChanged() ? 1 : 0;
        Frame();
    }
    // The millimetre of tolerance leaves room for a last remainder that has not yet been applied
    // to the body.
    EXPECT_NEAR((npc.Position() - start).Magnitude(), step * Frames, 0.001f) << "every step made";
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, Frames) << "the body moved each frame";

    // Two metres aside is far more than the steps can explain. Were the body to continue from its
    // remembered place, the next Move would pull it back by about that much; otherwise it stays
    // within the two millimetres allowed.
    const engine::Vector3 put = start + engine::Vector3(2.0f, 0.0f, 0.0f);
    npc.SetPosition(put);
    body.Move(input);
    EXPECT_LT((npc.Position() - put).Magnitude(), 0.002f) << "stepped on from the old place";
}

// The feet follow the ground: up a still kerb as the NPC walks onto it, and up with a lift (a moving body)
// that rises under it while it stands.
TEST_F(SmartBodyTest, TheFeetFollowAKerbWalkedOntoAndALiftRisingUnderThem)
{
    for (const bool lift : {false, true}) {
        SCOPED_TRACE(lift ? "a lift" : "a kerb");
        // Both rounds share one world, so they stand twenty metres apart and neither box lies
        // under the other NPC.
        const auto [body, npc, start, ahead] = DrivenByHand({lift ? 10.0f : -10.0f, 0.0f, 0.0f});
        // The lift is 0.1 thick and centred at -0.05, so its top starts level with the floor. The
        // kerb, centred at 0.1 and 0.2 thick, has its top at 0.2; its centre is 4 metres ahead and
        // it reaches 3 metres back, leaving about a metre to run before the step.
        engine::BoxCollider& ground = lift ? SceneryBox("Lift", start + engine::Vector3(0, -0.05f, 0), {2, 0.1f, 2}, "BigDynamic")
                                           : SceneryBox("Kerb", start + ahead * 4.0f + engine::Vector3(0, 0.1f, 0), {6, 0.2f, 6}, "SimpleStaticObject");
        if (lift)
            ground.gameObject().AddComponent<engine::Rigidbody>()->SetKinematic(true);
        Frame();
        SmartHumanoidAnimationController::Input input;
        input.CamMove = lift ? engine::Vector3::Zero() : ahead;
        input.InputMove = {0.0f, lift ? 0.0f : 1.0f, 0.0f};
        input.LookPos = start + ahead * 100.0f;
        for (int i = 0; i < 50; ++i) {
            // The lift climbs 6 millimetres a frame, so after fifty frames its top is at 0.3, the
            // height expected of the feet below.
            if (lift)
                ground.transform().SetPosition(start + engine::Vector3(0, -0.05f + 0.006f * static_cast<float>(i + 1), 0));
            body.Move(input);
            Frame();
        }
        EXPECT_NEAR(npc.Position().y, lift ? 0.3f : 0.2f, 0.01f);
    }
}

TEST_F(SmartBodyTest, TheBatsSwingLandsOnTheHeroInReach)
{
    GiveTheHeroABody();
    hero->transform().SetPosition({0, 0, 1.3f});
    // With the bat as the only weapon, a firearm cannot be what costs the hero health.
    SmartHumanoidController& brain = Armed(WeaponCase({"Bat"}));
    brain.AddPersonalTarget(hero);
    Seconds(3.0f);
    EXPECT_LT(hero->Health.Current, hero->Health.Max) << "struck by the bat";
}

TEST_F(SmartBodyTest, AGangMembersShotsHitTheHero)
{
    GiveTheHeroABody();
    hero->transform().SetPosition({0, 0, 8});
    SmartHumanoidController& brain = Brain();
    brain.AddPersonalTarget(hero);
    Seconds(3.0f);
    // The two checks separate firing from hitting: ammunition drops with any shot, health only
    // when something reaches the hero.
    EXPECT_LT(Pistol(brain)->AmmoCount(), 72);
    EXPECT_LT(hero->Health.Current, hero->Health.Max) << "hit by the pistol";
}

TEST_F(SmartBodyTest, AnArmedNpcLeavesAmmunitionForItsFirearmBesideIt)
{
    engine::GameObject* managers = engine::GameObject::Create("Pickups");
    // Kept inactive while its list is filled, so the manager already knows the bullets pickup when
    // it is switched on.
    managers->SetActive(false);
    auto* pickups = managers->AddComponent<Game::PickUpManager>();
    pickups->Pickups.emplace_back(engine::Resources::LoadPrototype("Prefabs/Pickups/Bullets9mm")->GetComponent<Game::PickUp>());
    managers->SetActive(true);
    SmartHumanoidController& brain = Brain({5, 0, 0});
    // Started after the NPC is set up, so only messages from its death onwards are examined.
    engine::LogCapture log;
    brain.CurrentControlledNpc()->StatusNpc->Die();
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.message.find("Pickup bullets"), std::string::npos) << entry.message;
    const Game::BulletsPickup* bullets = nullptr;
    // The death may leave other things too, so the list is filtered by type; with several bullet
    // pickups the last one would be checked.
    for (const auto& dropped : pickups->DropedPickups())
        if (const auto* found = dynamic_cast<const Game::BulletsPickup*>(dropped.Get()))
            bullets = found;
    ASSERT_NE(bullets, nullptr);
    const Game::PickUp* dropped = bullets;
    EXPECT_EQ(bullets->BulletType, Game::Weapons::AmmoTypes::mm9);
    // The NPC died at x = 5, so a metre to its left is x = 4, with five centimetres of tolerance.
    EXPECT_NEAR((dropped->transform().Position() - engine::Vector3(4, 0, 0)).Magnitude(), 0.0f, 0.05f) << "a metre to its left";
}

} // namespace
