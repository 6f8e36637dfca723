/*
 * Drives the smart humanoid brain through a small simulated world and checks whom it attacks, when
 * it flees, which weapon it takes, how it moves and how it calms down. The fixture adds a drivable
 * car to the world it inherits; that world supplies the brains, entities, hero, pool and clock. A
 * typical test gets a brain, puts targets into its lists directly or through an alarm, advances
 * time with `Frame` or `Seconds`, and reads the brain's state back. The hero and his interactions
 * manager are shared by the cases of a loop, so a case that seats him in a car must put him back
 * on foot before the next.
 */
#include "tests/src/npc/SmartBrainWorld.h"

#include "support/SceneryBuilders.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "src/npc/SmartHumanoidAnimationController.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/npc/WeaponForSmartHumanoidNPC.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/Weapon.h"

#include <cmath>
#include <optional>
#include <vector>

using Game::Faction;
using Game::Character::HitEntity;
using Game::NPC::ActionState;
using Game::NPC::BaseNPC;
using Game::NPC::SmartHumanoidController;
using Game::Weapons::WeaponArchetype;
using Type = Game::NPC::BaseNPC::NPCControllerType;
using Sensor = SmartHumanoidController::HumanoidSensorType;

namespace {

// The city car's stand-in with the hero's driver seat in it; `GetIn` takes the hero off his feet into it.
struct AtTheWheel {
    // Plain pointers that own nothing. `GetOut` destroys the car, so it has to be the last use of
    // this struct and of anything read through it.
    engine::GameObject* car;
    Game::Vehicle::DrivableVehicle* vehicle;
    Game::Vehicle::DriverStatus* driver;
    HitEntity* hero;
    Game::Character::PlayerInteractionsManager* interactions;

    // Changes the hero's side alone, since the seat already names its driver from the moment the
    // car is built. Disabling the hero takes him away as a target on foot; the flag and the
    // vehicle pointer tell where he went.
    void GetIn() const
    {
        hero->SetEnabled(false);
        interactions->inVehicle = true;
        interactions->LastDrivableVehicle = vehicle;
    }
    void GetOut() const
    {
        hero->SetEnabled(true);
        interactions->inVehicle = false;
        // Cleared before the car is destroyed, so that the interactions manager is not left
        // pointing at a vehicle that is gone.
        interactions->LastDrivableVehicle = nullptr;
        engine::Object::DestroyImmediate(car);
    }
};

class SmartBrainTest : public npc_testing::SmartBrainWorld {
protected:
    AtTheWheel HeroAtTheWheel(const engine::Vector3& at)
    {
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->transform().SetPosition(at);
        // Kinematic, so gravity and collisions do not shift the car: it stays where a test puts it
        // and moves when the test sets its transform.
        car->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        car->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
        auto* vehicle = car->AddComponent<Game::Vehicle::DrivableVehicle>();
        engine::GameObject* seat = engine::GameObject::Create("Driver");
        // The seat is the car's child, so moving the car takes the driver along; the tests that
        // drive off set the car's position alone.
        seat->transform().SetParent(&car->transform(), false);
        auto* driver = seat->AddComponent<Game::Vehicle::DriverStatus>();
        // The second argument decides whether the driver can be attacked himself: true here, for
        // an open car. The armoured case further down passes false.
        driver->Init(&hero->gameObject(), true);
        vehicle->CurrentDriver = driver;
        return {car, vehicle, driver, hero, interactions};
    }
};

// Which list and which entry of it the selection picks.
struct SelectionCase {
    const char* name;
    // The three lists hold distances in metres from the world's origin, one entity to be created
    // for each number. `winner` is an index into the list that `winnerList` names: in {10, 5, 8}
    // the winner is 1, the entity at 5.
    std::vector<float> personal;
    std::vector<float> seen;
    std::vector<float> seenIndirectly;
    int winnerList; // 0 personal, 1 seen, 2 seen indirectly
    int winner;
};

TEST_F(SmartBrainTest, TheSelectionTakesTheNearestOfTheFirstListThatHasOne)
{
    // The order of the lists outranks distance: a personal target at 30 beats a seen one at 3.
    // Distance decides within a list, and on a tie the entry added first stays.
    const SelectionCase cases[] = {
        {"a personal target beats a nearer seen one", {30}, {3}, {}, 0, 0},
        {"a seen target beats a nearer one seen indirectly", {}, {20}, {2}, 1, 0},
        {"the nearest of a list", {10, 5, 8}, {}, {}, 0, 1},
        {"of equally near ones the first", {6, 6}, {}, {}, 0, 0},
        {"one seen indirectly when nothing else", {}, {}, {12}, 2, 0},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmartHumanoidController& brain = Brain();
        std::vector<HitEntity*> lists[3];
        // Every entity is placed one radian further round the circle. The angle runs on across the
        // three lists, so two at the same distance, such as {6, 6}, do not stand in one spot.
        float angle = 0.0f;
        const auto place = [&](float distance) {
            angle += 1.0f;
            return Entity(Faction::Police, {distance * std::cos(angle), 0, distance * std::sin(angle)});
        };
        for (float d : c.personal)
            brain.AddPersonalTarget(lists[0].emplace_back(place(d)));
        // The flag of `AddTarget` chooses the list: false for a target seen directly, true for one
        // seen indirectly.
        for (float d : c.seen)
            brain.AddTarget(lists[1].emplace_back(place(d)), false);
        for (float d : c.seenIndirectly)
            brain.AddTarget(lists[2].emplace_back(place(d)), true);
        float range = 0.0f;
        HitEntity* expected = lists[c.winnerList][static_cast<std::size_t>(c.winner)];
        EXPECT_EQ(brain.FindNearesEnemyTarget(range), expected);
        // The range handed back is the squared distance: with the brain at the origin, a target at
        // 5 gives 25. Code that compares it with a reach in metres has to allow for that.
        EXPECT_NEAR(range, (expected->transform().Position() - brain.transform().Position()).SqrMagnitude(), 1e-3f);
    }
}

TEST_F(SmartBrainTest, FriendsNeverBecomeTargetsAndTheNeutralOnlyWhenTheyHurtOrTheBrainIsAManiac)
{
    SmartHumanoidController& brain = Brain();
    HitEntity* mafia = Entity(Faction::Mafia, {3, 0, 0});
    HitEntity* civilian = Entity(Faction::Civilian, {4, 0, 0});
    // A friend is turned away on entry, from the personal list as well as from the seen one, so
    // the selection has no friend to sort out later.
    brain.AddPersonalTarget(mafia);
    brain.AddTarget(mafia, false);
    EXPECT_FALSE(brain.HasPersonalTarget(mafia));
    EXPECT_FALSE(brain.HasTarget(mafia, false));
    // A neutral is treated differently from a friend: he is stored but passed over. The maniac
    // check below finds him without his being added again.
    brain.AddTarget(civilian, false);
    float range = 0.0f;
    EXPECT_EQ(brain.FindNearesEnemyTarget(range), nullptr) << "a seen neutral is no enemy";
    brain.IsFCKingManiac = true;
    EXPECT_EQ(brain.FindNearesEnemyTarget(range), civilian);
    // Switched off again so that the next answer can come from the personal entry alone and not
    // from the maniac's rule.
    brain.IsFCKingManiac = false;
    brain.AddPersonalTarget(civilian);
    EXPECT_EQ(brain.FindNearesEnemyTarget(range), civilian) << "a neutral who hurt the NPC is";
}

TEST_F(SmartBrainTest, DeadAndDestroyedTargetsLeaveEveryList)
{
    SmartHumanoidController& brain = Brain();
    HitEntity* dead = Entity(Faction::Police, {2, 0, 0});
    HitEntity* destroyed = Entity(Faction::Police, {3, 0, 0});
    HitEntity* living = Entity(Faction::Police, {9, 0, 0});
    for (HitEntity* target : {dead, destroyed, living})
        brain.AddPersonalTarget(target);
    dead->Die();
    engine::Object::DestroyImmediate(&destroyed->gameObject());
    float range = 0.0f;
    // The living one is the farthest, at 9 against 2 and 3, so either of the others would win if
    // it were still considered. The destroyed one is not asked about afterwards, because its
    // pointer no longer refers to an object.
    EXPECT_EQ(brain.FindNearesEnemyTarget(range), living);
    EXPECT_FALSE(brain.HasPersonalTarget(dead));
    EXPECT_FALSE(brain.HasTarget(dead, false));
    EXPECT_TRUE(brain.HasPersonalTarget(living));
}

// The hero in a car: the stale entry of him on foot gives way to his driver's stand-in; behind armour the
// vehicle itself is attacked.
TEST_F(SmartBrainTest, TheHeroInACarIsAttackedThroughHisDriverOrBehindArmourThroughTheVehicle)
{
    for (const bool armoured : {false, true}) {
        SCOPED_TRACE(armoured ? "armoured" : "open");
        SmartHumanoidController& brain = Brain();
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->transform().SetPosition({0, 0, 8});
        auto* vehicle = car->AddComponent<Game::Vehicle::DrivableVehicle>();
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->transform().SetParent(&car->transform(), false);
        auto* status = body->AddComponent<Game::Vehicle::VehicleStatus>();
        engine::GameObject* seat = engine::GameObject::Create("Driver");
        seat->transform().SetParent(&car->transform(), false);
        auto* driver = seat->AddComponent<Game::Vehicle::DriverStatus>();
        // The driver is open to attack exactly when the car is not armoured, hence the negation.
        driver->Init(&hero->gameObject(), !armoured);
        vehicle->CurrentDriver = driver;

        // Added while he is still on foot; getting in afterwards is what makes this entry stale.
        brain.AddPersonalTarget(hero);
        hero->SetEnabled(false);
        interactions->inVehicle = true;
        interactions->LastDrivableVehicle = vehicle;
        // The cast gives both branches the common type `HitEntity*`; a vehicle status and a driver
        // status are otherwise unrelated pointer types.
        HitEntity* expected = armoured ? static_cast<HitEntity*>(status) : driver;
        float range = 0.0f;
        EXPECT_EQ(brain.FindNearesEnemyTarget(range), expected);
        EXPECT_FALSE(brain.HasPersonalTarget(hero)) << "the stale entry is gone";
        // The grudge moves to the driver in both cases, even when the armour makes the selection
        // answer with the vehicle's status. List entry and attacked entity may therefore differ,
        // and the second call checks that this stays stable.
        EXPECT_TRUE(brain.HasPersonalTarget(driver));
        EXPECT_EQ(brain.FindNearesEnemyTarget(range), expected) << "and stays the grudge";

        // The hero and the interactions manager outlive the car, so they are reset before the
        // second pass adds him on foot again.
        hero->SetEnabled(true);
        interactions->inVehicle = false;
        interactions->LastDrivableVehicle = nullptr;
        engine::Object::DestroyImmediate(car);
    }
}

TEST_F(SmartBrainTest, TheHeroWhoDrivesOutOfSightIsForgottenAndTheNpcCalmsDown)
{
    SmartHumanoidController& brain = Brain();
    BaseNPC* npc = brain.CurrentControlledNpc();
    const AtTheWheel wheel = HeroAtTheWheel({0, 0, 8});
    // The alarm is raised against the hero on foot, so the brain has to carry the grudge over to
    // the driver by itself during the second that follows.
    npc->OnAlarm(hero);
    wheel.GetIn();
    Seconds(1.0f);
    ASSERT_EQ(brain.EnemyTarget(), wheel.driver) << "the hero at the wheel near by";
    EXPECT_TRUE(brain.HasPersonalTarget(wheel.driver));

    wheel.car->transform().SetPosition({0, 0, 60});
    // Short on purpose: leaving the sight has to clear the grudge at once, well before any calm
    // countdown or search could have ended.
    Seconds(0.2f);
    EXPECT_FALSE(brain.HasPersonalTarget(wheel.driver)) << "driven out of sight";
    Seconds(6.0f);
    // Asked of the NPC and not of the brain, because by now the smart brain is no longer the one
    // in control.
    EXPECT_EQ(npc->CurrentControllerType(), Type::Simple) << "searched and calmed down";
}

// The sight sensor only tells of a car leaving it: a hero who gets in beyond it, or drives off from one who is
// running away, must be forgotten all the same, or the NPC flees from him (or after him) for ever.
TEST_F(SmartBrainTest, ACowardForgetsTheHeroWhoGetsInOutOfSightOrDrivesOff)
{
    const struct {
        const char* name;
        // Distances along z. An empty `drivenTo` means the car stays where it is: at 30 the hero
        // is out of sight as soon as he sits in it, while at 8 the car must first be moved to 60.
        float carAt;
        std::optional<float> drivenTo;
    } cases[] = {{"gets in out of sight", 30.0f, std::nullopt}, {"gets in near by and drives off", 8.0f, 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartHumanoidController& brain = Brain({}, "GangMemberCoward");
        BaseNPC* npc = brain.CurrentControlledNpc();
        const AtTheWheel wheel = HeroAtTheWheel({0, 0, c.carAt});
        npc->OnAlarm(hero);
        Seconds(0.6f);
        // The flight must already be under way before the hero gets in; otherwise the case would
        // not cover a target lost while running.
        ASSERT_EQ(brain.CurrentActionState(), ActionState::RunOut);
        wheel.GetIn();
        Seconds(0.6f);
        if (c.drivenTo) {
            EXPECT_EQ(brain.EnemyTarget(), wheel.driver) << "runs from the hero at the wheel near by";
            wheel.car->transform().SetPosition({0, 0, *c.drivenTo});
            Seconds(0.6f);
        }
        EXPECT_EQ(brain.EnemyTarget(), nullptr);
        EXPECT_FALSE(brain.HasPersonalTarget(wheel.driver));
        EXPECT_FALSE(brain.HasTarget(wheel.driver, false));
        Seconds(1.0f);
        // The half second of calm countdown is over and the three seconds of search have begun.
        // The 3.5 seconds that follow outlast the search, so the quiet brain must be back by then.
        EXPECT_TRUE(brain.Searching());
        Seconds(3.5f);
        EXPECT_EQ(npc->CurrentControllerType(), Type::Simple) << "calmed down";
        // Returns the hero to his feet for the next case, whose alarm is raised against him on
        // foot.
        wheel.GetOut();
    }
}

TEST_F(SmartBrainTest, ANeutralNpcFleesAtThirtyPercentHealthAndFightsAboveIt)
{
    const struct {
        // The limit itself belongs to flight: 30 runs and 31 fights. The numbers read as
        // percentages as long as the NPC's full health is 100.
        float health;
        ActionState expected;
    } cases[] = {{30.0f, ActionState::RunOut}, {31.0f, ActionState::Enemy}, {100.0f, ActionState::Enemy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        SmartHumanoidController& brain = Brain({}, "GangMemberNeutral");
        brain.CurrentControlledNpc()->StatusNpc->Health.Current = c.health;
        brain.AddPersonalTarget(Entity(Faction::Police, {0, 0, 8}));
        // One frame is enough for the brain to pick the target and choose between fight and
        // flight.
        Frame();
        EXPECT_EQ(brain.CurrentActionState(), c.expected);
    }
}

TEST_F(SmartBrainTest, TemperamentsChaseOrRun)
{
    const struct {
        const char* name;
        ActionState expected;
    } cases[] = {{"GangMember", ActionState::Enemy}, {"GangMemberCoward", ActionState::RunOut}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartHumanoidController& brain = Brain({}, c.name);
        // Beyond the pistol's reach, so the fighter closes in.
        HitEntity* police = Entity(Faction::Police, {0, 0, 25});
        brain.AddPersonalTarget(police);
        const engine::Vector3 start = brain.CurrentControlledNpc()->transform().Position();
        Seconds(2.0f);
        EXPECT_EQ(brain.CurrentActionState(), c.expected);
        // Both distances are measured to where the target stands at the end, so the difference
        // comes from the NPC's own movement. The margin of one metre keeps a small drift from
        // counting as a run.
        const float before = (start - police->transform().Position()).Magnitude();
        const float after = (brain.CurrentControlledNpc()->transform().Position() - police->transform().Position()).Magnitude();
        if (c.expected == ActionState::RunOut)
            EXPECT_GT(after, before + 1.0f) << "the coward runs away";
        else
            EXPECT_LT(after, before - 1.0f) << "the gang member closes in";
    }
}

// The coward's first sprint is faster than a throw, but it is his own: he keeps his feet all the way.
TEST_F(SmartBrainTest, ACowardSprintingAwayFasterThanAThrowKeepsHisFeet)
{
    SmartHumanoidController& brain = Brain({}, "GangMemberCoward");
    BaseNPC* npc = brain.CurrentControlledNpc();
    // Past the grace the status gives a body just placed.
    Seconds(Game::NPC::BaseStatusNPC::CheckSpeedTime + 0.5f);
    brain.AddPersonalTarget(Entity(Faction::Police, {0, 0, 6}));
    // The most ground covered in any second of the run.
    constexpr int FramesASecond = 50;
    // Starts with the position before the first frame. After 50 frames the path holds 51 points,
    // and the first span compares point 50 with point 0: exactly one second of running.
    std::vector<engine::Vector3> path{npc->transform().Position()};
    float fastest = 0.0f;
    bool fell = false;
    for (int frame = 0; frame < 3 * FramesASecond; ++frame) {
        Frame();
        // A fall shows as the NPC's object being switched off. It is remembered across frames,
        // since a look at the last frame alone would miss an earlier one.
        fell = fell || !npc->gameObject().ActiveSelf();
        path.push_back(npc->transform().Position());
        if (path.size() > FramesASecond) {
            const engine::Vector3 covered = path.back() - path[path.size() - 1 - FramesASecond];
            // Height is left out, so that a step up or down does not pass for speed over the
            // ground.
            fastest = std::fmax(fastest, engine::Vector3(covered.x, 0.0f, covered.z).Magnitude());
        }
    }
    EXPECT_EQ(brain.CurrentActionState(), ActionState::RunOut);
    // Proves the premise: were the run slower than the throw's limit, staying on his feet would
    // show nothing.
    EXPECT_GT(fastest, Game::NPC::BaseStatusNPC::MinVelocityToFall) << "metres in a second: faster than a throw";
    EXPECT_FALSE(fell) << "a sprint of his own knocked him over";
}

// A target a metre or more above the ground doubles the firearm's reach and is shot at without closing in.
TEST_F(SmartBrainTest, AFlyingTargetDoublesTheRangeAndIsAttackedWithoutClosingIn)
{
    SmartHumanoidController& brain = Brain();
    // The reach that doubles is the firearm's, so the brain must be holding one before the flyer
    // appears.
    ASSERT_EQ(Weapons(brain).CurrentArchetype(), WeaponArchetype::Ranged);
    // At 6 up and 20 ahead the flyer is about 20.9 away. With a reach of 15, for example, that is
    // too far until the reach doubles to 30.
    HitEntity* flyer = Entity(Faction::Police, {0, 6, 20});
    brain.AddPersonalTarget(flyer);
    Frame();
    EXPECT_EQ(brain.CurrentActionState(), ActionState::Enemy);
    EXPECT_FLOAT_EQ(brain.AttackDistance(), 2.0f * brain.RangeAttackDistance);
    EXPECT_TRUE(brain.AttackEnemy());
    EXPECT_FALSE(brain.MoveToDestination());
    EXPECT_NEAR(brain.EnemyTargetPosition().y, 0.0f, 1e-3f) << "chased on the ground below it";
}

// A target over nothing is chased where it is, not at the world's origin.
TEST_F(SmartBrainTest, ATargetAboveNothingKeepsItsOwnPosition)
{
    SmartHumanoidController& brain = Brain();
    // Relies on the ground ending before x = 60. With no ground point below the target, its height
    // of 3 is kept, unlike the flyer's, which is brought down to 0.
    HitEntity* beyond = Entity(Faction::Police, {60, 3, 0});
    brain.AddPersonalTarget(beyond);
    Frame();
    EXPECT_EQ(brain.EnemyTargetPosition(), beyond->transform().Position());
}

TEST_F(SmartBrainTest, TheWeaponSuitsTheDistance)
{
    SmartHumanoidController& brain = Brain();
    // One brain goes through the rows in order, so each starts with the weapon of the row before.
    // The change to the firearm lies between 1.5 and 2.5. At 16 the brain comes from melee and
    // stays with it: out there the firearm is not taken up.
    const struct {
        float range;
        WeaponArchetype expected;
    } cases[] = {{1.5f, WeaponArchetype::Melee}, {2.5f, WeaponArchetype::Ranged}, {14.0f, WeaponArchetype::Ranged},
                 {1.0f, WeaponArchetype::Melee}, {16.0f, WeaponArchetype::Melee}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        brain.SwitchOnComfortWeapon(c.range);
        EXPECT_EQ(Weapons(brain).CurrentArchetype(), c.expected);
        EXPECT_FLOAT_EQ(brain.AttackDistance(),
                        c.expected == WeaponArchetype::Melee ? brain.MeleeAttackDistance : brain.RangeAttackDistance);
    }
}

TEST_F(SmartBrainTest, OutOfAmmunitionTheNpcTakesUpItsMeleeWeaponTheNextFrame)
{
    SmartHumanoidController& brain = Brain();
    // The cast gives null for a weapon that is not ranged, so the check below also confirms that
    // the brain starts with a firearm.
    auto* pistol = dynamic_cast<Game::Weapons::RangedWeapon*>(Weapons(brain).CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    // Both counts have to go, the loaded rounds and the reserve; with either left the NPC would
    // still have ammunition.
    pistol->SetAmmoInCartridgeCount(0);
    pistol->AmmoOutOfCartridgeCount = 0;
    EXPECT_FALSE(Weapons(brain).CheckCurrentWeaponAmmoExist());
    Frame();
    EXPECT_EQ(Weapons(brain).CurrentArchetype(), WeaponArchetype::Melee);
    EXPECT_FLOAT_EQ(brain.AttackDistance(), brain.MeleeAttackDistance);
}

TEST_F(SmartBrainTest, AimingIsHeldTwoSecondsAfterItStops)
{
    SmartHumanoidController& brain = Brain();
    Game::Character::AttackState aiming;
    aiming.Aim = true;
    // Given once. Nothing in the test asks for aiming again, so whatever aim shows later is the
    // hold and not a new request.
    brain.UpdateAttack(aiming);
    Frame();
    EXPECT_TRUE(brain.CurrentAttackState().Aim) << "held";
    // Together with the frame before it this stays just short of two seconds; the next 0.4 carries
    // it past them, to about 2.2.
    Seconds(1.8f);
    EXPECT_TRUE(brain.CurrentAttackState().Aim) << "still held";
    Seconds(0.4f);
    EXPECT_FALSE(brain.CurrentAttackState().Aim);
}

TEST_F(SmartBrainTest, AFriendInTheLineOfFireMakesTheNpcStrafeForASecond)
{
    SmartHumanoidController& brain = Brain();
    Game::Character::AttackState blocked;
    blocked.RangedAttackState = Game::Character::RangedAttackState::ShootInFriendly;
    brain.UpdateAttack(blocked);
    // The timer is set by the attack state itself, before any frame runs; the sideways input
    // follows with the next frame.
    EXPECT_FLOAT_EQ(brain.StrafeTimer(), SmartHumanoidController::StrafeTime);
    Frame();
    EXPECT_FLOAT_EQ(brain.LastInput().InputMove.x, 1.0f) << "sideways";
    Seconds(1.0f);
    // One more frame after the full second, so that the timer is past its end despite rounding and
    // the input has been worked out afresh without the strafe.
    Frame();
    EXPECT_LE(brain.StrafeTimer(), 0.0f);
    EXPECT_FLOAT_EQ(brain.LastInput().InputMove.x, 0.0f);
}

TEST_F(SmartBrainTest, ABlockedFrontSidestepsRightUnlessOnlyTheRightIsBlocked)
{
    const struct {
        const char* name;
        std::vector<Sensor> blocked;
        float side; // +1 right, -1 left, 0 straight on
    } cases[] = {{"nothing", {}, 0.0f},
                 {"front", {Sensor::Front}, 1.0f},
                 {"front and right", {Sensor::Front, Sensor::Right}, -1.0f},
                 {"front and left", {Sensor::Front, Sensor::Left}, 1.0f},
                 {"all three", {Sensor::Front, Sensor::Right, Sensor::Left}, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartHumanoidController& brain = Brain();
        const engine::Vector3 right = brain.CurrentControlledNpc()->transform().Right();
        // The reports are entered by hand and no frame runs before the move is calculated, so the
        // result rests on these sensors.
        for (Sensor s : c.blocked)
            brain.UpdateSensorInfo(s);
        const engine::Vector3 forward = brain.CurrentControlledNpc()->transform().Forward();
        const engine::Vector3 move = brain.CalculateMoveVectorWithObstaclesAvoid(forward, true, 1.0f);
        // A sidestep is a diagonal of unit length, halfway between forward and sideways. Its share
        // along the right is the square root of 0.5, about 0.707: positive to the right, negative
        // to the left, and 0 when going straight on.
        EXPECT_NEAR(engine::Vector3::Dot(move, right), c.side * std::sqrt(0.5f), 1e-3f);
        brain.DropSensorStatus();
    }
}

// The last known place of a target that is gone is run to, then the NPC stands.
TEST_F(SmartBrainTest, ALostTargetsLastPlaceIsRunTo)
{
    SmartHumanoidController& brain = Brain();
    HitEntity* police = Entity(Faction::Police, {0, 0, 10});
    brain.AddPersonalTarget(police);
    Frame();
    ASSERT_EQ(brain.CurrentActionState(), ActionState::Enemy);
    police->Die();
    Seconds(0.5f);
    EXPECT_EQ(brain.EnemyTarget(), nullptr);
    // Losing the target does not end the fighting state: it lasts while the NPC is on its way to
    // the remembered place and turns to `None` after it gets there.
    EXPECT_EQ(brain.CurrentActionState(), ActionState::Enemy);
    EXPECT_TRUE(brain.MoveToDestination());
    EXPECT_FLOAT_EQ(brain.MoveSpeed(), brain.RunSpeed);
    Seconds(6.0f);
    EXPECT_EQ(brain.CurrentActionState(), ActionState::None);
    EXPECT_LT((brain.CurrentControlledNpc()->transform().Position() - engine::Vector3(0, 0, 10)).Magnitude(), 1.5f);
}

// An alarmed NPC left with nothing to fight searches on the spot and goes back to its quiet brain: half a
// second of calm countdown and three seconds of search.
TEST_F(SmartBrainTest, AnAlarmedNpcWithNothingLeftGoesBackToItsQuietBrainAfterTheSearch)
{
    BaseNPC* npc = Take("Prefabs/NPC/GangMember", {});
    HitEntity* police = Entity(Faction::Police, {0, 0, 6});
    // The alarm, and not the test, brings in the smart brain here, so the way back to the quiet
    // one is covered as a whole round.
    npc->OnAlarm(police);
    auto* brain = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->HasPersonalTarget(police)) << "the disturber is its grudge";
    Frame();
    police->Die();
    // Countdown and search take 3.5 seconds together: after 3 the smart brain must still be in
    // charge, after 5 it must have handed over.
    Seconds(3.0f);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Smart) << "still searching";
    Seconds(2.0f);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Simple);
}

// A hit restarts the calm countdown and makes whoever hit a target.
TEST_F(SmartBrainTest, WhoeverHurtsTheNpcBecomesItsTarget)
{
    SmartHumanoidController& brain = Brain();
    brain.InitBackToDummyLogic();
    // Twice the half-second countdown, so it has surely run out and the hit has something to
    // restart.
    Seconds(1.0f);
    EXPECT_LE(brain.BackToTargetSearching(), 0.0f);
    HitEntity* police = Entity(Faction::Police, {0, 0, 5});
    brain.CurrentControlledNpc()->StatusNpc->OnHit(Game::Character::DamageType::Bullet, police, 5.0f, {}, {}, 0.0f);
    EXPECT_TRUE(brain.HasPersonalTarget(police));
    // No frame runs between the hit and this check, so the countdown still stands at its full
    // value.
    EXPECT_FLOAT_EQ(brain.BackToTargetSearching(), SmartHumanoidController::BackToTargetSearchingTime);
}

// Out of the active sectors a fleeing NPC forgets what it saw and walks.
TEST_F(SmartBrainTest, FleeingOutOfTheActiveSectorsForgetsTheTarget)
{
    MainCamera();
    engine::GameObject* grid = engine::GameObject::Create("Sectors");
    // Kept inactive while the component is added, so that its update time is set before it starts
    // working.
    grid->SetActive(false);
    grid->AddComponent<Game::GlobalComponent::SectorManager>()->SectorUpdateTime = 0.0f;
    grid->SetActive(true);
    // Gives the sector manager a frame to settle which sectors are active before the brain is
    // placed far from the origin, at x = 250.
    Frame();
    SmartHumanoidController& brain = Brain({250, 0, 0}, "GangMemberCoward");
    brain.IsFCKingManiac = true;
    HitEntity* police = Entity(Faction::Police, {255, 0, 0});
    brain.AddTarget(police, false);
    // Called directly instead of waiting for a frame, so what follows is the effect of this one
    // call: the target is dropped, the rage ends and the speed falls to a walk.
    brain.RunAwayFromTarget(police);
    EXPECT_FALSE(brain.HasTarget(police, false));
    EXPECT_FALSE(brain.IsFCKingManiac);
    EXPECT_FLOAT_EQ(brain.MoveSpeed(), brain.WalkSpeed);
    EXPECT_NE(brain.CurrentActionState(), ActionState::RunOut) << "no flight out there";
}

TEST_F(SmartBrainTest, BackInThePoolTheBrainForgetsEveryTargetAndGrudge)
{
    BaseNPC* npc = Take("Prefabs/NPC/GangMember", {});
    HitEntity* police = Entity(Faction::Police, {0, 0, 6});
    npc->OnAlarm(police);
    auto* brain = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(brain, nullptr);
    // Fills the list of those seen indirectly as well, so that the return to the pool has more
    // than the personal grudge to clear.
    brain->AddTarget(Entity(Faction::Police, {0, 0, 9}), true);
    Frame();
    pool->ReturnToPool(&npc->gameObject());
    // The brain is still read through the old pointer: going back to the pool resets it but does
    // not destroy it.
    EXPECT_FALSE(brain->IsInited());
    EXPECT_FALSE(brain->HasPersonalTarget(police));
    EXPECT_FALSE(brain->HasTarget(police, false));
    EXPECT_EQ(brain->CurrentActionState(), ActionState::None);
    EXPECT_EQ(brain->EnemyTarget(), nullptr);
    EXPECT_FALSE(brain->NavigationAgent->Enabled());

    BaseNPC* again = Take("Prefabs/NPC/GangMember", {});
    Game::NPC::BaseControllerNPC* taken = nullptr;
    // The controller is changed directly, because an alarm would bring a target of its own and the
    // lists could not be expected to be empty.
    again->ChangeController(Type::Smart, taken);
    auto* second = dynamic_cast<SmartHumanoidController*>(taken);
    ASSERT_NE(second, nullptr);
    float range = 0.0f;
    EXPECT_EQ(second->FindNearesEnemyTarget(range), nullptr) << "no grudge of an earlier life";
}

// A brain without a part is named once as it starts and its NPC stands; a weapon case without a firearm keeps
// the default reach with a warning.
TEST_F(SmartBrainTest, ABrainMissingAPartIsNamedAndACaseWithoutAFirearmWarns)
{
    {
        // A combat brain template without its navigation agent, linked as a gang member's.
        engine::GameObject* lame = engine::GameObject::Create("LameBrain");
        // The template stays inactive while its parts are linked, so that it does not start up as
        // a brain of its own. Its navigation agent is left unset on purpose.
        lame->SetActive(false);
        auto* brain = lame->AddComponent<SmartHumanoidController>();
        brain->AnimationController = lame->AddComponent<Game::NPC::SmartHumanoidAnimationController>();
        brain->WeaponController = lame->AddComponent<Game::NPC::SmartHumanoidWeaponController>();
        BaseNPC* npc = Take("Prefabs/NPC/GangMember", {});
        // Taken by reference, so that the NPC's own link is redirected; a copy would leave it with
        // its usual brain.
        for (BaseNPC::NPCControllerLink& link : npc->Controllers)
            if (link.ControllerType == Type::Smart)
                link.Controller = brain;
        engine::LogCapture log;
        npc->OnAlarm(Entity(Faction::Police, {0, 0, 5}));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // The suffix shows that the NPC runs a copy made from the template and not the template
        // itself.
        EXPECT_TRUE(log.Contains("Smart brain 'LameBrain(Clone)' of NPC 'GangMember(Clone)' has no navigation agent"));
        const engine::Vector3 at = npc->transform().Position();
        Seconds(1.0f);
        EXPECT_EQ(npc->transform().Position(), at) << "the NPC stands";
    }
    {
        // A gang member whose case holds the bat alone.
        engine::GameObject* meleeCase = engine::GameObject::Create("MeleeCase");
        meleeCase->SetActive(false);
        auto* weapons = meleeCase->AddComponent<Game::NPC::WeaponForSmartHumanoidNPC>();
        engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Weapons/Bat"), &meleeCase->transform());
        BaseNPC* npc = Take("Prefabs/NPC/GangMember", {});
        // The case has to be exchanged before the controller changes, since the brain looks for a
        // firearm as it takes over.
        npc->SpecificNpcLinks->UsingWeapons = weapons;
        engine::LogCapture log;
        Game::NPC::BaseControllerNPC* taken = nullptr;
        npc->ChangeController(Type::Smart, taken);
        auto& brain = *dynamic_cast<SmartHumanoidController*>(taken);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("NPC 'GangMember(Clone)' has no firearm; its range attack distance stays 15"));
        EXPECT_FLOAT_EQ(brain.RangeAttackDistance, 15.0f);
        EXPECT_EQ(Weapons(brain).CurrentArchetype(), WeaponArchetype::Melee) << "its only weapon";
    }
}

} // namespace
