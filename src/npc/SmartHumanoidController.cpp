/*
 * Drives an NPC that fights or flees. Sensors and hits fill three target lists (personal grudges,
 * seen, seen indirectly); on each slow tick SlowUpdate picks the nearest valid entry, grudges
 * first, and settles on fighting, fleeing or searching. That decision is left in enemyTarget,
 * attackEnemy, moveToDestination, moveSpeed and currentActionState, which Update reads on the
 * frames between ticks to work the weapon and to hand one Input to the animation controller.
 * Nothing ticks until Init has run to its end. The trigger component at the bottom reports blocked
 * sides, which ProceedMove uses and then clears each frame.
 */
#include "src/npc/SmartHumanoidController.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/character/AnimationController.h"
#include "src/character/HitEntity.h"
#include "src/character/NPCSensor.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"
#include "src/core/GameManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RagdollStatus.h"
#include "src/npc/RagdollWakeUper.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/progress/PickUpManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::NPC {

using Character::HitEntity;
using Weapons::WeaponArchetype;

namespace {
// Compares entities by address; the add methods ask this first, so one list does not hold the same
// entity twice.
bool Contains(const SmartHumanoidController::TargetList& list, const HitEntity* target)
{
    return std::any_of(list.begin(), list.end(), [target](const auto& entry) { return entry.Get() == target; });
}

// An entity that is not in the list leaves it as it was, so callers need not check first.
void Remove(SmartHumanoidController::TargetList& list, const HitEntity* target)
{
    std::erase_if(list, [target](const auto& entry) { return entry.Get() == target; });
}

// Drops the height, so that directions are taken along the ground and a target on a roof does not
// shorten the horizontal part.
engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

// Raises the look points, and serves as the eye height in TargetInSightLine when there is no
// status to give an offset.
const engine::Vector3 LookHeight(0.0f, SmartHumanoidController::TargetHeightOffset, 0.0f);
} // namespace

// The slow tick's callback holds this object's address, so the brain has to stay where it was
// constructed.
SmartHumanoidController::SmartHumanoidController()
    : personaltargetsToAttackPredicate(&SmartHumanoidController::PersonalPredicate),
      targetsToAttackPredicate(&SmartHumanoidController::GeneralPredicate),
      slowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod)
{
    // Room is made up front for sources and scratch lists alike, so up to TargetListRoom entries
    // cost no allocation during a fight.
    for (TargetList* list : {&personalTargets, &targetInSightSensor, &secondaryTargetInSightSensor,
                             &personalTargetsToAttack, &targetsToAttack, &secondaryTargetsToAttack})
        list->reserve(TargetListRoom);
}

// Life in the pool.

void SmartHumanoidController::Init(BaseNPC* npc)
{
    BaseControllerNPC::Init(npc);
    // Stays false through each early return below, which keeps FixedUpdate and Update idle after
    // an incomplete Init.
    ready = false;
    if (!npc)
        return;
    // The NPC's own links replace the temperament and sprint time set on the brain.
    if (const SpecificNPCLinks* links = npc->SpecificNpcLinks.Get()) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    currentStatus = npc->StatusNpc.Get();
    rootTransform = &npc->transform();
    // Without its parts the brain keeps its lists but never acts: the NPC stands.
    const char* missing = !NavigationAgent ? "navigation agent" : !AnimationController ? "animation controller"
                          : !WeaponController ? "weapon controller" : nullptr;
    // Names the first part that is absent, in the order tested. Returning here comes before the
    // events are hooked and before any part is initialised.
    if (missing) {
        engine::Log::Error("Smart brain '{}' of NPC '{}' has no {}", gameObject().Name(), npc->gameObject().Name(), missing);
        return;
    }
    // DeInit removes these same three handlers; one added here has to be removed there too, or a
    // pooled NPC would gather another copy with each life.
    if (BaseStatusNPC* status = currentStatus.Get()) {
        status->OnHitEvent.Add({this, &SmartHumanoidController::AggroOnHitEvent});
        // Heard for the brain's whole life, armed or not: hooking it when armed in a fight grew the list then.
        status->OnHitEvent.Add({this, &SmartHumanoidController::ResetSearchTimerWhenArmed});
        status->DiedEvent.Add({this, &SmartHumanoidController::DropGunOnDeath});
    }
    AnimationController->Init(*npc);
    WeaponController->Init(*npc);
    // Starts at the melee reach; OnRangedTaken and OnMeleeTaken change it together with the weapon
    // in hand.
    attackDistance = MeleeAttackDistance;
    SwitchOnComfortWeapon(RangeAttackDistance);
    if (engine::Collider* aim = AutoAimTrigger.Get())
        aim->SetEnabled(true);
    NavigationAgent->SetEnabled(true);
    const auto& weapons = WeaponController->Weapons;
    // Searched from the back, so the last firearm in the list sets the range: with a knife, a
    // pistol and a rifle in that order, the rifle's distance is taken.
    const auto lastRanged = std::find_if(weapons.rbegin(), weapons.rend(), [](const Weapons::Weapon* weapon) {
        return dynamic_cast<const Weapons::RangedWeapon*>(weapon) != nullptr;
    });
    if (lastRanged != weapons.rend())
        RangeAttackDistance = static_cast<const Weapons::RangedWeapon*>(*lastRanged)->RangedFireDistanceNPC;
    else if (!weapons.empty())
        engine::Log::Warning("NPC '{}' has no firearm; its range attack distance stays {}", npc->gameObject().Name(),
                             RangeAttackDistance);
    // Looked up once and kept through DeInit, so a brain taken from the pool again does not search
    // its children a second time.
    if (!sightTrigger)
        if (const Character::NPCSensor* sight = gameObject().GetComponentInChildren<Character::NPCSensor>(true))
            sightTrigger = sight->gameObject().GetComponent<engine::Collider>();
    bigDynamicLM = engine::Layers::GetMask({"BigDynamic"});
    // TargetInSightLine takes this layer out of its ray when the target is a ragdoll part.
    smallDynamicLM = engine::Layers::GetMask({"SmallDynamic"});
    // Set last: from here on the ticks may use the three parts without testing them for null.
    ready = true;
}

// Undoes Init, also one that stopped early: `ready` tells whether the parts were initialised and
// so have to be shut down.
void SmartHumanoidController::DeInit()
{
    // Has to come before currentStatus is cleared below, since it is the way to the events.
    if (BaseStatusNPC* status = currentStatus.Get()) {
        status->OnHitEvent.Remove({this, &SmartHumanoidController::ResetSearchTimerWhenArmed});
        status->OnHitEvent.Remove({this, &SmartHumanoidController::AggroOnHitEvent});
        status->DiedEvent.Remove({this, &SmartHumanoidController::DropGunOnDeath});
    }
    backToTargetSearching = 0.0f;
    changeOnDummy = false;
    // Negative means that no search is running; SearchForTarget stamps the time on its first call.
    searchingStartTime = -1.0f;
    currentStatus = nullptr;
    rootTransform = nullptr;
    previousAim = false;
    smoothAim = false;
    stashedMoveVector = engine::Vector3::Zero();
    // Left running, these would steer the first frames of the next life along an old evasion or
    // sidestep.
    evadeTimer = strafeTimer = 0.0f;
    // An NPC taken again from the pool starts without the grudges of its last life.
    personalTargets.clear();
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    enemyTarget = nullptr;
    currentActionState = ActionState::None;
    attackEnemy = moveToDestination = false;
    // True here proves that Init found all three parts, so they are used without a null test.
    if (ready) {
        AnimationController->DeInit();
        WeaponController->DeInit();
        NavigationAgent->SetEnabled(false);
    }
    if (engine::Collider* aim = AutoAimTrigger.Get())
        aim->SetEnabled(false);
    path.ClearCorners();
    ready = false;
    BaseControllerNPC::DeInit();
}

// Three things have to hold: Init reached its end, the base is initialised and the NPC's body is
// still there. Both FixedUpdate and Update ask this before anything else.
bool SmartHumanoidController::Ready() const { return ready && IsInited() && rootTransform; }

// Targets.

bool SmartHumanoidController::PersonalPredicate(const HitEntity* target) const
{
    // Neutral factions pass here, unlike in GeneralPredicate: an entity on the personal list has
    // given cause, so it is enough that it is no friend.
    return target && currentStatus &&
           FactionsManager::Instance().GetRelations(currentStatus->Faction, target->Faction) != Relations::Friendly;
}

bool SmartHumanoidController::GeneralPredicate(const HitEntity* target) const
{
    if (!target || !currentStatus)
        return false;
    const Relations relations = FactionsManager::Instance().GetRelations(currentStatus->Faction, target->Faction);
    // A neutral passer-by who is merely seen is left alone unless the NPC is a maniac; once he
    // hurts the NPC he gets onto the personal list and qualifies through PersonalPredicate.
    return IsFCKingManiac ? relations != Relations::Friendly : relations == Relations::Hostile;
}

// A hit from a friendly faction, or one with no known culprit, leaves no grudge.
void SmartHumanoidController::AddPersonalTarget(HitEntity* entity)
{
    if (!IsInited() || !entity || !currentStatus ||
        FactionsManager::Instance().GetRelations(currentStatus->Faction, entity->Faction) == Relations::Friendly)
        return;
    if (!Contains(personalTargets, entity))
        personalTargets.emplace_back(entity);
    // Listed as seen too, so the attacker stands in both lists and RemoveTarget alone does not end
    // the grudge.
    AddTarget(entity, false);
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary)
{
    // Refuses the NPC itself and whatever hangs below its own root, such as parts of its body that
    // its sensors touch.
    if (!IsInited() || !newTarget || !currentStatus || newTarget == currentStatus.Get() || !rootTransform ||
        newTarget->transform().IsChildOf(*rootTransform.Get()))
        return;
    if (FactionsManager::Instance().GetRelations(currentStatus->Faction, newTarget->Faction) == Relations::Friendly)
        return;
    TargetList& list = toSecondary ? secondaryTargetInSightSensor : targetInSightSensor;
    // Each list is checked for itself, so one entity may be in both the seen and the secondary
    // list.
    if (!Contains(list, newTarget))
        list.emplace_back(newTarget);
}

void SmartHumanoidController::RemoveTarget(HitEntity* oldTarget, bool fromSighnLine)
{
    if (!IsInited())
        return;
    // The hero is dropped when he leaves the sight line and not on other grounds, so a caller
    // passing false has no effect on him.
    if (!fromSighnLine && dynamic_cast<const Character::CharacterController::Player*>(oldTarget))
        return;
    // The hero who drives out of sight is gone for good, also for one running away from him: no one on foot
    // follows a car.
    if (const auto* driver = dynamic_cast<const Vehicle::DriverStatus*>(oldTarget); fromSighnLine && driver && driver->IsPlayer()) {
        // Clears the grudge as well, which the ordinary removal further down leaves in place.
        RemoveFromAll(oldTarget);
        return;
    }
    // A fleeing NPC keeps its pursuer in the main list after losing sight of him; otherwise the
    // next tick would find no target and the flight would end as soon as it turned its back.
    if (currentActionState != ActionState::RunOut)
        Remove(targetInSightSensor, oldTarget);
    Remove(secondaryTargetInSightSensor, oldTarget);
}

bool SmartHumanoidController::HasTarget(const HitEntity* target, bool secondary) const
{
    return Contains(secondary ? secondaryTargetInSightSensor : targetInSightSensor, target);
}

bool SmartHumanoidController::HasPersonalTarget(const HitEntity* target) const { return Contains(personalTargets, target); }

void SmartHumanoidController::InitBackToDummyLogic()
{
    // A repeated call changes nothing, so it does not prolong a countdown already running. DeInit
    // clears the flag.
    if (!IsInited() || changeOnDummy || !currentStatus)
        return;
    changeOnDummy = true;
    backToTargetSearching = BackToTargetSearchingTime;
}

// The parameter is there to fit the hit event's signature; who did the hitting does not matter to
// the timer.
void SmartHumanoidController::ResetSearchTimer(HitEntity*) { backToTargetSearching = BackToTargetSearchingTime; }

void SmartHumanoidController::ResetSearchTimerWhenArmed(HitEntity* disturber)
{
    // The handler stays hooked, and this flag decides whether a hit postpones the return to the
    // quiet brain.
    if (changeOnDummy)
        ResetSearchTimer(disturber);
}

// Null and friendly culprits are filtered in AddPersonalTarget, so the event is passed straight
// on.
void SmartHumanoidController::AggroOnHitEvent(HitEntity* disturber) { AddPersonalTarget(disturber); }

void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType sensorType)
{
    // Flags are raised here and not lowered: a side counts as blocked until ProceedMove ends its
    // frame, and has to be reported again to stay so.
    switch (sensorType) {
    case HumanoidSensorType::Front: frontBlocked = true; break;
    case HumanoidSensorType::Right: rightBlocked = true; break;
    case HumanoidSensorType::Left: leftBlocked = true; break;
    }
}

void SmartHumanoidController::DropSensorStatus() { frontBlocked = rightBlocked = leftBlocked = false; }

// Touches the three source lists but not the scratch lists, which lets NearestOf call it while
// walking a scratch list.
void SmartHumanoidController::RemoveFromAll(const HitEntity* entity)
{
    Remove(personalTargets, entity);
    Remove(targetInSightSensor, entity);
    Remove(secondaryTargetInSightSensor, entity);
}

// Squared distance from the NPC's root to the nearest point of the target's bounds, so a large
// target is measured to its side: a car whose centre is 4 m away and whose near side is 3 m away
// gives 9, not 16. Without a main collider its position is used.
float SmartHumanoidController::SqrRangeTo(const HitEntity& entity) const
{
    const engine::Collider* collider = entity.MainCollider.Get();
    const engine::Vector3 point = collider ? collider->ClosestPointOnBounds(rootTransform->Position())
                                           : entity.transform().Position();
    return RangeToPoint(point);
}

// Tells whether an entity is one of the forms the hero takes: on foot, as a driver or, for
// grudges, as the ragdoll that will wake up as him. NearestOf uses it to carry a target over when
// the hero changes form.
bool SmartHumanoidController::IsHeroShape(const HitEntity& entity, Phase phase) const
{
    using Character::CharacterController::Player;
    if (dynamic_cast<const Player*>(&entity))
        return true;
    if (const auto* driver = dynamic_cast<const Vehicle::DriverStatus*>(&entity))
        return driver->IsPlayer();
    // Beyond this point the ragdoll counts, and for the personal list alone: merely having seen
    // the hero does not make his fallen body a target.
    if (phase != Phase::Personal)
        return false;
    const auto* ragdoll = dynamic_cast<const RagdollStatus*>(&entity);
    const RagdollWakeUper* wakeUper = ragdoll ? ragdoll->wakeUper.Get() : nullptr;
    const Player* hero = Character::CharacterController::PlayerManager::InstanceExists()
                             ? Character::CharacterController::PlayerManager::Instance().Player.Get()
                             : nullptr;
    // A ragdoll without a waker, or a game without a hero, yields false.
    return wakeUper && hero && wakeUper->OriginalBody() == &hero->gameObject();
}

// Any shape other than the hero driving gives false, as does a brain without a sight collider, so
// NearestOf then takes the new shape over.
bool SmartHumanoidController::AtTheWheelOutOfSight(const HitEntity& shape) const
{
    const auto* driver = dynamic_cast<const Vehicle::DriverStatus*>(&shape);
    const engine::Collider* sight = sightTrigger.Get();
    if (!driver || !driver->IsPlayer() || !sight)
        return false;
    const auto* vehicle = driver->gameObject().GetComponentInParent<Vehicle::DrivableVehicle>();
    const Vehicle::VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr;
    const engine::Collider* body = status ? status->MainCollider.Get() : nullptr;
    const engine::Vector3 eye = sight->GetBounds().center;
    // The vehicle's point nearest the sensor lies outside it.
    const engine::Vector3 nearest = body ? body->ClosestPoint(eye) : driver->transform().Position();
    constexpr float Inside = 1e-4f;
    // ClosestPoint gives back a point that lies inside the collider, so a gap means the vehicle is
    // outside the sight volume. The limit is squared: 1e-4 stands for 1 cm.
    return (sight->ClosestPoint(nearest) - nearest).SqrMagnitude() > Inside;
}

// Picks the nearest living candidate of one list and cleans up as it goes. `minRange` is both
// input and output: an entity has to be strictly nearer to win, and the value is lowered to the
// winner's squared range. The matching scratch list has to be empty on entry.
HitEntity* SmartHumanoidController::NearestOf(Phase phase, float& minRange)
{
    TargetList& source = phase == Phase::Personal ? personalTargets
                         : phase == Phase::Seen   ? targetInSightSensor
                                                  : secondaryTargetInSightSensor;
    TargetList& scratch = phase == Phase::Personal ? personalTargetsToAttack
                          : phase == Phase::Seen   ? targetsToAttack
                                                   : secondaryTargetsToAttack;
    const auto predicate = phase == Phase::Personal ? personaltargetsToAttackPredicate : targetsToAttackPredicate;
    // Destroyed entries leave every list.
    const auto destroyed = [](const auto& entry) { return !entry; };
    // Done before the predicates run, so that no destroyed entity is copied into the scratch list.
    std::erase_if(personalTargets, destroyed);
    std::erase_if(targetInSightSensor, destroyed);
    std::erase_if(secondaryTargetInSightSensor, destroyed);
    for (const auto& entry : source)
        if ((this->*predicate)(entry.Get()))
            scratch.push_back(entry);

    HitEntity* best = nullptr;
    using Character::CharacterController::PlayerManager;
    // Walks the copy because the body adds to and removes from the source lists, which would
    // invalidate iterators into them.
    for (const auto& entry : scratch) {
        HitEntity* entity = entry.Get();
        if (!entity)
            continue;
        // An inactive entity cannot be the target, but the hero goes inactive when he changes
        // form, so his present form is listed in its place first.
        if (!entity->IsActiveAndEnabled()) {
            PlayerManager* heroes = PlayerManager::InstanceExists() ? &PlayerManager::Instance() : nullptr;
            if (heroes && IsHeroShape(*entity, phase)) {
                // The new form is not in this scratch list, so it cannot win in this phase. A
                // grudge passed on is also added to the seen list, and may thus be chosen by the
                // next phase of the same tick.
                if (HitEntity* shape = heroes->PlayerAsTarget(); shape && shape != entity && !AtTheWheelOutOfSight(*shape)) {
                    if (phase == Phase::Personal)
                        AddPersonalTarget(shape);
                    else
                        AddTarget(shape, phase == Phase::SeenIndirectly);
                }
            }
            // While the hero climbs in or out, his inactive entry is kept; dropping it would make
            // the NPC forget him halfway through the door.
            const bool gettingIn = heroes && heroes->IsGettingInOrOut() &&
                                   dynamic_cast<const Character::CharacterController::Player*>(entity);
            if (!gettingIn)
                RemoveFromAll(entity);
            continue;
        }
        if (entity->IsDead()) {
            RemoveFromAll(entity);
            continue;
        }
        const float range = SqrRangeTo(*entity);
        // Strict, so of two equally near targets the one listed first stays.
        if (range < minRange) {
            minRange = range;
            best = entity;
        }
    }
    return best;
}

// The phases run in order of importance, and a later one is asked when those before it found
// nobody: a grudge 20 m away (400 squared) wins over a hostile 3 m away (9). `minRange` stays
// infinite when there is no target.
HitEntity* SmartHumanoidController::FindNearesEnemyTarget(float& minRange)
{
    minRange = std::numeric_limits<float>::infinity();
    if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty()) {
        if (DebugLog)
            engine::Log::Info("Вокруг ни души");
        return nullptr;
    }
    personalTargetsToAttack.clear();
    targetsToAttack.clear();
    secondaryTargetsToAttack.clear();
    HitEntity* winner = NearestOf(Phase::Personal, minRange);
    if (!winner)
        winner = NearestOf(Phase::Seen, minRange);
    if (!winner)
        winner = NearestOf(Phase::SeenIndirectly, minRange);
    // The driver of an armoured vehicle cannot be the aim while he sits in it, so the vehicle's
    // own status takes his place.
    if (const auto* driver = dynamic_cast<const Vehicle::DriverStatus*>(winner); driver && driver->InArmoredVehicle())
        if (const auto* vehicle = driver->gameObject().GetComponentInParent<Vehicle::DrivableVehicle>())
            if (Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
                winner = status;
    if (DebugLog)
        engine::Log::Info(winner ? "Выбрал целью " + winner->gameObject().Name() : std::string("Не нашел подходящей цели"));
    return winner;
}

// The half-second tick.

void SmartHumanoidController::FixedUpdate()
{
    if (Ready())
        slowUpdateProc.ProceedOnFixedUpdate();
}

void SmartHumanoidController::SlowUpdate()
{
    // The decision starts afresh on each tick: both flags are lowered and have to be earned again,
    // and what is set here holds for the frames until the next tick.
    enemyTarget = FindNearesEnemyTarget(rangeToNearestTarget);
    attackEnemy = false;
    moveToDestination = false;
    if (HitEntity* target = enemyTarget.Get()) {
        if (DebugLog)
            engine::Log::Info(target->gameObject().Name());
        // Any target winds the countdown back up, so the return to the quiet brain needs an
        // unbroken stretch without one.
        backToTargetSearching = BackToTargetSearchingTime;
        // With a maximum of 100, a neutral NPC fights at 40 health and flees at 25; without a
        // status it counts as weak.
        const bool strong = currentStatus && currentStatus->Health.Current > 0.3f * currentStatus->Health.Max;
        if (NPCActionType == ActionType::Agressive || (NPCActionType == ActionType::Neutral && strong))
            UpdateEnemyState(rangeToNearestTarget);
        else
            RunAwayFromTarget(target);
        return;
    }
    if (changeOnDummy && backToTargetSearching <= 0.0f) {
        SearchForTarget();
        // The search may have handed the NPC to the quiet brain, which de-initialises this one;
        // the lines below must not write state into it.
        if (!IsInited())
            return;
    } else if (backToTargetSearching > 0.0f) {
        // The countdown runs in seconds: the time since the last tick.
        backToTargetSearching -= slowUpdateProc.DeltaTime();
    }
    // A fighter that lost its target still goes to where it last was; a runner that lost its
    // pursuer simply stops running.
    if (currentActionState == ActionState::Enemy)
        UpdateEnemyLostState();
    else
        currentActionState = ActionState::None;
}

// Fighting.

bool SmartHumanoidController::ProjectionOnGround(const engine::Vector3& point, float maxDistance, engine::RaycastHit& hit) const
{
    using Character::CharacterController::PlayerManager;
    // The ground is probed with the hero's obstacle layers, or with the default raycast layers
    // when there is no hero to ask.
    const Character::CharacterController::AnimationController* motor =
        PlayerManager::InstanceExists() ? PlayerManager::Instance().DefaulAnimationController() : nullptr;
    const int mask = motor ? motor->ObstaclesLayerMask : engine::Physics::DefaultRaycastLayers;
    // Starts 1 cm above the point, so that a target standing exactly on the surface does not begin
    // its ray in or below it. `hit` is meaningful when this returns true.
    return engine::Physics::Raycast(point + engine::Vector3::Up() * 0.01f, engine::Vector3::Down(), hit, maxDistance,
                                    mask, engine::QueryTriggerInteraction::Ignore);
}

// Needs a live enemyTarget, which SlowUpdate has just checked. Decides whether to approach, which
// weapon to hold and whether to attack, and expects both flags lowered on entry.
void SmartHumanoidController::UpdateEnemyState(float minRangeToTarget)
{
    HitEntity& target = *enemyTarget.Get();
    const engine::Vector3 targetPosition = target.transform().Position();
    engine::RaycastHit ground;
    // A target above nothing is chased where it is.
    enemyTargetPosition = ProjectionOnGround(targetPosition, engine::Physics::Infinity, ground) ? ground.point
                                                                                                  : targetPosition;
    // Squared, like the ranges it is compared with.
    const float height = (targetPosition - enemyTargetPosition).SqrMagnitude();
    const bool flying = IsFlying(height);
    // Worked out from RangeAttackDistance on each tick, so the extra reach against flying targets
    // does not pile up.
    if (WeaponController->CurrentArchetype() == WeaponArchetype::Ranged)
        attackDistance = RangeAttackDistance * (flying ? AirAttackDistanceCounter : 1.0f);
    // Walking beneath a target that hangs higher than the weapon reaches gains nothing: with a
    // reach of 20 (400 squared) a flyer 25 m up (625) is not approached.
    moveToDestination = CalculatePathToPoint(enemyTargetPosition) && !(flying && attackDistance * attackDistance < height);
    if (moveToDestination)
        SetNavMeshPath(path);
    // Takes plain metres, hence the root. A switch here resets attackDistance, which the reach
    // test just below then uses.
    SwitchOnComfortWeapon(std::sqrt(SqrRangeTo(target)));
    // Out of reach or hidden: attackEnemy stays false as SlowUpdate left it, and the NPC keeps
    // approaching if it has a path.
    if (attackDistance * attackDistance <= minRangeToTarget || !TargetInSightLine(target)) {
        Say(PhraseType::Alarm);
    } else {
        const engine::Vector3 corner = NavigationAgent->SteeringTarget();
        const float straight = (corner - NavigationAgent->Destination()).SqrMagnitude();
        // When the agent's next corner is almost its destination, no bend of the path lies in
        // between, so the way to the target is straight. A flyer is shot at whatever the path
        // looks like.
        attackEnemy = flying || straight < TargetCornersError;
        const float follow = FollowDistance();
        // Close enough and already attacking, so it stands its ground instead of pushing into the
        // target.
        if (minRangeToTarget < follow * follow && attackEnemy)
            moveToDestination = false;
        Say(PhraseType::Attack);
    }
    // Remembered so that, once the target is lost, the next tick goes on to UpdateEnemyLostState.
    currentActionState = ActionState::Enemy;
}

bool SmartHumanoidController::TargetInSightLine(const HitEntity& target) const
{
    const engine::Vector3 from = rootTransform->Position() + (currentStatus ? currentStatus->NPCShootVectorOffset() : LookHeight);
    const engine::Vector3 to = target.transform().Position() + target.NPCShootVectorOffset();
    int mask = AnimationController->GroundLayerMask;
    // For a ragdoll part the small bodies are taken out of the ray, as they would otherwise count
    // as cover in front of it.
    if (dynamic_cast<const RagdollDamageReciever*>(&target))
        mask &= ~smallDynamicLM;
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(from, to, hit, mask, engine::QueryTriggerInteraction::Ignore))
        return true;
    // An obstacle that carries the player somewhere below its root is his vehicle, not cover, so
    // he still counts as visible behind its body.
    return hit.collider && IsPlayersVehicle(hit.collider->transform().Root().gameObject());
}

// Searches the whole tree below the object, depth first, and stops at the first match; the
// object's own tag is not looked at.
bool SmartHumanoidController::IsPlayersVehicle(const engine::GameObject& object)
{
    for (const engine::Transform* child : object.transform().Children())
        if (child->gameObject().CompareTag("Player") || IsPlayersVehicle(child->gameObject()))
            return true;
    return false;
}

// Squared, so limits have to be squared before they are compared with it.
float SmartHumanoidController::RangeToPoint(const engine::Vector3& point) const
{
    return (point - rootTransform->Position()).SqrMagnitude();
}

// Takes metres, not a squared range. With a MeleeWeaponDistance of 3 and a RangeAttackDistance of
// 20, a target at 10 calls for the firearm and one at 2 for the melee weapon, while one at 25, or
// at exactly 3, leaves the weapon in hand.
void SmartHumanoidController::SwitchOnComfortWeapon(float range)
{
    const WeaponArchetype current = WeaponController->CurrentArchetype();
    if (MeleeWeaponDistance < range && range < RangeAttackDistance && current != WeaponArchetype::Ranged)
        ChangeWeaponType(WeaponArchetype::Ranged, &SmartHumanoidController::OnRangedTaken);
    else if (range < MeleeWeaponDistance && current != WeaponArchetype::Melee)
        ChangeWeaponType(WeaponArchetype::Melee, &SmartHumanoidController::OnMeleeTaken);
}

void SmartHumanoidController::ChangeWeaponType(WeaponArchetype archetype, void (SmartHumanoidController::*actionIfSuccess)())
{
    // The reach changes only if the weapon was really taken, so an NPC without a firearm keeps its
    // melee reach.
    if (WeaponController->ActivateWeaponByType(archetype))
        (this->*actionIfSuccess)();
}

void SmartHumanoidController::OnRangedTaken() { attackDistance = RangeAttackDistance; }

void SmartHumanoidController::OnMeleeTaken()
{
    attackDistance = MeleeAttackDistance;
    // Otherwise UpdateAttack would see the aim being released and hold the aiming pose for a while
    // with a melee weapon in hand.
    previousAim = false;
}

// Amends the weapon controller's state in place; ProceedMove passes the amended state on to the
// animator, so this has to run first.
void SmartHumanoidController::UpdateAttack(Character::AttackState& state)
{
    const float now = engine::Time::Now();
    // The moment of release starts a hold of AimDelay seconds, so that short gaps in aiming do not
    // make the weapon drop and rise. With a delay of 1, an aim released at second 10 is shown
    // until second 11.
    if (previousAim && !state.Aim) {
        lastAimTime = now;
        smoothAim = true;
    }
    // Stored before the hold below forces Aim to true. Stored afterwards, the forced value would
    // look like a fresh release on each frame and the hold would not end.
    previousAim = state.Aim;
    if (smoothAim) {
        if (now - lastAimTime < AimDelay)
            state.Aim = true;
        else
            smoothAim = false;
    }
    // A friend stands in the line of fire: ProceedMove sidesteps until this runs out.
    if (state.RangedAttackState == Character::RangedAttackState::ShootInFriendly)
        strafeTimer = StrafeTime;
    // Out of ammunition; if there is no melee weapon to take either, the current one stays in
    // hand.
    if (!WeaponController->CheckCurrentWeaponAmmoExist())
        ChangeWeaponType(WeaponArchetype::Melee, &SmartHumanoidController::OnMeleeTaken);
    if (state.CanAttack) {
        WeaponController->Attack(enemyTarget.Get());
        if (DebugLog && enemyTarget)
            engine::Log::Info("Атакую: " + enemyTarget->gameObject().Name());
    }
}

void SmartHumanoidController::UpdateEnemyLostState()
{
    // Squared, so the limit is 1 m. Until then the NPC runs on along the path it had to the last
    // known position.
    if (RangeToPoint(enemyTargetPosition) > 1.0f) {
        moveToDestination = true;
        moveSpeed = RunSpeed;
    } else {
        currentActionState = ActionState::None;
    }
}

// Running away and calming down.

void SmartHumanoidController::RunAwayFromTarget(HitEntity* target)
{
    const float now = engine::Time::Now();
    // True on the first tick of a flight: the sprint is timed from here and the cry is uttered
    // once. Stamping the time on each tick would make the sprint endless.
    if (currentActionState != ActionState::RunOut) {
        startRunTime = now;
        Say(PhraseType::RunOut);
    }
    using GlobalComponent::SectorManager;
    // Without a sector manager the whole world counts as active.
    const bool inActiveSector =
        !SectorManager::InstanceExists() || SectorManager::Instance().IsInActiveSector(rootTransform->Position());
    if (inActiveSector) {
        previousAim = false;
        moveToDestination = true;
        // With a sprint of 5 seconds begun at second 10, the faster pace lasts until second 15;
        // after that it flees at RunSpeed.
        moveSpeed = RunSpeed * (now < startRunTime + SprintDurationTime ? RunOutSpeedCounter : 1.0f);
        currentActionState = ActionState::RunOut;
        return;
    }
    // Outside the active sector the running stops: moveToDestination stays false as SlowUpdate
    // left it, and the maniac mood ends, so neutrals no longer count as prey.
    RemoveTarget(target, false);
    IsFCKingManiac = false;
    moveSpeed = WalkSpeed;
}

// Called on each slow tick once the countdown has run out: shuffles about for BackToDummyTime
// seconds, then gives the NPC back to its quiet brain.
void SmartHumanoidController::SearchForTarget()
{
    const float now = engine::Time::Now();
    if (searchingStartTime < 0.0f)
        searchingStartTime = now;
    if (now - searchingStartTime >= BackToDummyTime) {
        searchingStartTime = -1.0f;
        BaseNPC* npc = Npc();
        // Changing the controller ends this brain's turn, so nothing of it is touched afterwards,
        // and SlowUpdate checks IsInited on return.
        npc->ChangeController(npc->QuietControllerType);
        return;
    }
    // Up to 1 m away along each ground axis, so the NPC looks restless without leaving its place.
    const engine::Vector3 around = rootTransform->Position() +
                                   engine::Vector3(engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f));
    if (CalculatePathToPoint(around)) {
        SetNavMeshPath(path);
        moveToDestination = true;
    }
}

void SmartHumanoidController::DropGunOnDeath()
{
    if (!rootTransform || !PickUpManager::InstanceExists())
        return;
    // A metre to the NPC's left, so that the pickup does not lie under the body.
    const engine::Vector3 left = rootTransform->Position() - rootTransform->Right();
    PickUpManager& pickups = PickUpManager::Instance();
    const Managers::GameManager* game = Managers::GameManager::Instance();
    if (game && game->IsTransformersGame) {
        // In this mode robots leave energy, and other NPCs leave nothing.
        if (Npc() && Npc()->gameObject().CompareTag("Robot"))
            pickups.GenerateEnergyOnPoint(left);
        return;
    }
    // Ammunition is dropped for the firearm in hand; an NPC that died holding a melee weapon
    // leaves none.
    if (const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(WeaponController->CurrentWeapon()))
        pickups.GenerateBulletsOnPoint(left, ranged->AmmoType);
}

// Moving.

bool SmartHumanoidController::CalculatePathToPoint(const engine::Vector3& point)
{
    // Writes into the member `path`, which callers then pass to SetNavMeshPath; an inactive agent
    // gives false and leaves it untouched.
    return NavigationAgent->IsActiveAndEnabled() && NavigationAgent->CalculatePath(point, path);
}

void SmartHumanoidController::SetNavMeshPath(const engine::NavigationPath& navPath)
{
    NavigationAgent->SetPath(navPath);
    // Following a path means running: this also undoes the crawl ProceedMove sets while standing
    // before a target.
    moveSpeed = RunSpeed;
}

engine::Vector3 SmartHumanoidController::SmoothVelocityVector(const engine::Vector3& v)
{
    // The filter works in two dimensions, so z travels as its y and is put back below. Fleeing and
    // path following share this one filter.
    velocityFilter.AddSample({v.x, v.z});
    const engine::Vector2 filtered = velocityFilter.GetValue();
    // Made unit length again, since averaging differing directions shortens them and would slow
    // the NPC down in turns.
    return engine::Vector3(filtered.x, 0.0f, filtered.y).Normalized();
}

// Turns the wanted direction aside when something blocks the front, and holds the turned direction
// for `evadeTime` seconds. Without that hold the NPC would swing back at the obstacle as soon as
// the sensor cleared.
engine::Vector3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(const engine::Vector3& v, bool resetEvade,
                                                                               float evadeTime)
{
    engine::Vector3 result = v;
    if (evadeTimer > 0.0f) {
        // A zero stash means none has been chosen yet, so the present direction is frozen.
        if (stashedMoveVector.SqrMagnitude() == 0.0f)
            stashedMoveVector = v;
        result = stashedMoveVector;
        if (resetEvade) {
            evadeTimer -= engine::Time::DeltaTime();
            if (evadeTimer <= 0.0f)
                stashedMoveVector = engine::Vector3::Zero();
        }
    }
    if (frontBlocked) {
        const engine::Vector3 right = rootTransform->Right().Normalized();
        // Goes right unless only the right is blocked; with both sides blocked it still goes
        // right. Heading (0, 0, 1) with right at (1, 0, 0) becomes (0.71, 0, 0.71). If still
        // blocked on the next frame, the turn starts from that stash and bends further, to about
        // (0.92, 0, 0.38).
        result = (rightBlocked && !leftBlocked ? result - right : result + right).Normalized();
        stashedMoveVector = result;
        evadeTimer = evadeTime;
    }
    return result;
}

void SmartHumanoidController::Update()
{
    // Being pulled out of or forced into a vehicle suspends both attack and movement.
    if (!Ready() || AnimationController->CantMove())
        return;
    // Only when something moved it: a set pose re-syncs every sensor the brain carries with the physics.
    engine::Transform& self = transform();
    if (self.LocalPosition() != engine::Vector3::Zero())
        self.SetLocalPosition(engine::Vector3::Zero());
    if (self.LocalRotation() != engine::Quaternion::Identity())
        self.SetLocalRotation(engine::Quaternion::Identity());
    // The order matters: the weapon's state is read, UpdateAttack amends it, and ProceedMove sends
    // the result to the animator in the same frame.
    currentAttackState = WeaponController->UpdateAttackState(attackEnemy);
    UpdateAttack(currentAttackState);
    ProceedMove();
}

// Chooses among standing, fleeing and following the path, then reduces each to a direction, a
// speed and a look point for the animation controller.
void SmartHumanoidController::ProceedMove()
{
    const engine::Vector3 position = rootTransform->Position();
    engine::Vector3 direction = engine::Vector3::Zero();
    float targetSpeed = 0.0f;
    float sideways = 0.0f;
    engine::Vector3 lookPoint = position + rootTransform->Forward() + LookHeight;
    HitEntity* target = enemyTarget.Get();
    if (!moveToDestination) {
        if (NavigationAgent->IsActiveAndEnabled() && NavigationAgent->IsOnMesh())
            NavigationAgent->SetStopped(true);
        // Standing still, it keeps facing the target's last known ground position.
        lookPoint = enemyTargetPosition + LookHeight;
        if (target) {
            direction = Flat(enemyTargetPosition - position).Normalized();
            // Just enough to keep a direction: Move caps its step by this length, so the body
            // halts at once although smoothedSpeed is still falling. At a multiplier of 4 it
            // creeps at most 4 cm a second.
            moveSpeed = 0.01f;
        }
    } else if (currentActionState == ActionState::RunOut && target) {
        // Flight follows no path: it heads straight away from the pursuer and relies on the
        // obstacle sensors to get round things.
        direction = SmoothVelocityVector(Flat(position - target->transform().Position()).Normalized());
        direction = CalculateMoveVectorWithObstaclesAvoid(direction, true, RunOutEvadeTime);
        lookPoint = position + direction + LookHeight;
        targetSpeed = moveSpeed;
    } else if (NavigationAgent->HasPath()) {
        // Lifts the stop that the standing case put on the agent.
        NavigationAgent->SetStopped(false);
        direction = SmoothVelocityVector(Flat(NavigationAgent->SteeringTarget() - position).Normalized());
        // While attacking it keeps to the path's own direction, so that evasion does not turn it
        // away from the target.
        if (!attackEnemy)
            direction = CalculateMoveVectorWithObstaclesAvoid(direction, true, EvadeTime);
        lookPoint = position + direction + LookHeight;
        targetSpeed = moveSpeed;
    }
    // The sidestep overrides the direction chosen above, but not the look point.
    if (strafeTimer > 0.0f) {
        direction = Flat(enemyTargetPosition - position).Normalized();
        sideways = 1.0f;
        strafeTimer -= engine::Time::DeltaTime();
    }
    // Closes part of the gap each frame: with a factor of 0.1, a speed of 0 heading for 1 becomes
    // 0.1, then 0.19. The cap at 1 keeps a long frame from overshooting.
    smoothedSpeed += (targetSpeed - smoothedSpeed) * std::min(1.0f, LerpMult * engine::Time::DeltaTime());
    input.CamMove = direction * moveSpeed;
    input.InputMove = engine::Vector3(sideways, smoothedSpeed, sideways);
    input.LookPos = lookPoint;
    input.SmoothAimRotation = true;
    input.AimTurn = true;
    input.AttackState = currentAttackState;
    AnimationController->Move(input);
    // Cleared after use, so an obstacle that has gone stops counting unless a trigger reports it
    // again.
    DropSensorStatus();
}

void SmartHumanoidController::Say(PhraseType type) const
{
    if (BaseNPC* npc = Npc())
        npc->TryTalk(type);
}

void SmartHumanoidController::Declare(engine::Declaration<SmartHumanoidController>& d)
{
    d.Inherit<BaseControllerNPC>()
        .Field("DebugLog", &SmartHumanoidController::DebugLog)
        .Field("WalkSpeed", &SmartHumanoidController::WalkSpeed)
        .Field("RunSpeed", &SmartHumanoidController::RunSpeed)
        .Field("SprintDurationTime", &SmartHumanoidController::SprintDurationTime)
        .Field("RangeAttackDistance", &SmartHumanoidController::RangeAttackDistance)
        .Field("MeleeWeaponDistance", &SmartHumanoidController::MeleeWeaponDistance)
        .Field("MeleeAttackDistance", &SmartHumanoidController::MeleeAttackDistance)
        .Field("IsFCKingManiac", &SmartHumanoidController::IsFCKingManiac)
        .Field("VehiclesAsTargets", &SmartHumanoidController::VehiclesAsTargets)
        .Field("AnimationController", &SmartHumanoidController::AnimationController)
        .Field("WeaponController", &SmartHumanoidController::WeaponController)
        .Field("AutoAimTrigger", &SmartHumanoidController::AutoAimTrigger)
        .Field("NavigationAgent", &SmartHumanoidController::NavigationAgent);
}

// Tells the brain that its side is blocked for as long as a solid foreign collider stays inside.
// Other triggers are skipped, since sight and aim volumes are no obstacles.
void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider& other)
{
    SmartHumanoidController* controller = HumanoidController.Get();
    if (!controller || !controller->IsInited() || other.IsTrigger())
        return;
    const BaseNPC* npc = controller->CurrentControlledNpc();
    // The NPC's own limbs and gear would otherwise block it permanently.
    if (npc && other.transform().IsChildOf(npc->transform()))
        return;
    controller->UpdateSensorInfo(SensorType);
}

void SmartHumanoidCollisionTrigger::Declare(engine::Declaration<SmartHumanoidCollisionTrigger>& d)
{
    d.Field("SensorType", &SmartHumanoidCollisionTrigger::SensorType)
        .Field("HumanoidController", &SmartHumanoidCollisionTrigger::HumanoidController);
}

ENGINE_REGISTER_TYPE(Game::NPC::SmartHumanoidController);
ENGINE_REGISTER_TYPE(Game::NPC::SmartHumanoidCollisionTrigger);

} // namespace Game::NPC
