#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationPath.h"
#include "src/character/AttackState.h"
#include "src/core/SlowUpdateProc.h"
#include "src/core/WeaponTypes.h"
#include "src/input/InputFilter.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/npc/SmartHumanoidAnimationController.h"
#include "src/npc/TalkingObject.h"

#include <vector>

namespace engine {
class Collider;
class NavigationAgent;
struct RaycastHit;
} // namespace engine

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {

class BaseStatusNPC;
class SmartHumanoidController;
class SmartHumanoidWeaponController;

ENGINE_ENUM(ActionState, None = 0, Waypoints = 1, Enemy = 2, RunOut = 3);

// A sensor box of the combat brain: while any solid collider but the NPC's own stays inside, that side is
// blocked for this step.
class SmartHumanoidCollisionTrigger : public engine::Component {
public:
    ENGINE_NESTED_ENUM(HumanoidSensorType, Front = 0, Right = 1, Left = 2);

    HumanoidSensorType SensorType = HumanoidSensorType::Front;
    engine::Ref<SmartHumanoidController> HumanoidController;

    void OnTriggerStay(engine::Collider& other) override;

    static void Declare(engine::Declaration<SmartHumanoidCollisionTrigger>& d);
};

// An NPC's combat brain. It keeps whoever hurt or alarmed the NPC and whoever its sight sensor saw, picks the
// nearest enemy every half second and, by the NPC's temperament, chases it along the navigation mesh and
// attacks with the weapon that suits the distance, or runs away. Each frame it hands its wishes to the body
// (animation controller) and the weapons (weapon controller). With nothing left to fight, once armed by an
// alarm, it searches on the spot for a while and hands the NPC back to its quiet brain.
class SmartHumanoidController : public BaseControllerNPC {
public:
    using TargetList = std::vector<engine::Ref<Character::HitEntity>>;

    using HumanoidSensorType = SmartHumanoidCollisionTrigger::HumanoidSensorType;

    static constexpr float TargetHeightOffset = 1.4f;
    static constexpr float LerpMult = 2.0f;
    static constexpr float RunOutSpeedCounter = 2.5f;
    static constexpr float TargetCornersError = 1.0f;
    static constexpr float AimDelay = 2.0f;
    static constexpr float StrafeTime = 1.0f;
    static constexpr float BackToTargetSearchingTime = 0.5f;
    static constexpr float BackToDummyTime = 3.0f;
    static constexpr float EvadeTime = 1.0f;
    static constexpr float RunOutEvadeTime = 5.0f;
    static constexpr float AirAttackDistanceCounter = 2.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float FlyingCheckHigh = 1.0f;

    bool DebugLog = false;
    // Taken from the NPC's links at Init.
    ActionType NPCActionType = ActionType::Neutral;
    // Speed factors of the body.
    float WalkSpeed = 0.5f;
    float RunSpeed = 1.0f;
    float SprintDurationTime = 2.0f;
    float RangeAttackDistance = 15.0f;
    float MeleeWeaponDistance = 2.0f;
    float MeleeAttackDistance = 3.4f;
    // Attacks everyone who is not a friend, not only the hostile.
    bool IsFCKingManiac = false;
    // Whether the sight sensor takes vehicles as targets of their own.
    bool VehiclesAsTargets = false;
    engine::Ref<SmartHumanoidAnimationController> AnimationController;
    engine::Ref<SmartHumanoidWeaponController> WeaponController;
    // What the hero's auto-aim finds; on only while the brain runs.
    engine::Ref<engine::Collider> AutoAimTrigger;
    engine::Ref<engine::NavigationAgent> NavigationAgent;

    SmartHumanoidController();

    void Init(BaseNPC* npc) override;
    void DeInit() override;

    // Whoever hurt or alarmed the NPC, unless a friend; also a seen target.
    void AddPersonalTarget(Character::HitEntity* entity);
    // A seen target (or one seen indirectly, `toSecondary`), once; never a friend, the NPC or a part of it.
    void AddTarget(Character::HitEntity* newTarget, bool toSecondary);
    // Out of sight: leaves the seen lists (the first only while not running away); the hero stays unless
    // `fromSighnLine`. The hero's driver seat lost from sight leaves every list, the grudges too.
    void RemoveTarget(Character::HitEntity* oldTarget, bool fromSighnLine);
    // Arms the return to the quiet brain once nothing is left to fight; each hit restarts the countdown.
    void InitBackToDummyLogic();
    void ResetSearchTimer(Character::HitEntity* disturber);
    void AggroOnHitEvent(Character::HitEntity* disturber);
    // Something stays in the sensor of that side this step.
    void UpdateSensorInfo(HumanoidSensorType sensorType);
    void DropSensorStatus();

    // The nearest target of the first list that has one (whoever hurt the NPC, then the seen, then the
    // indirectly seen), `minRange` its squared distance; the hero's stale shapes replaced by his present one.
    Character::HitEntity* FindNearesEnemyTarget(float& minRange);
    bool TargetInSightLine(const Character::HitEntity& target) const;
    // The object carries the hero: his own vehicle.
    static bool IsPlayersVehicle(const engine::GameObject& object);
    // Squared distance from the NPC.
    float RangeToPoint(const engine::Vector3& point) const;
    engine::Vector3 SmoothVelocityVector(const engine::Vector3& v);
    engine::Vector3 CalculateMoveVectorWithObstaclesAvoid(const engine::Vector3& v, bool resetEvade, float evadeTime);
    bool CalculatePathToPoint(const engine::Vector3& point);
    void SetNavMeshPath(const engine::NavigationPath& navPath);
    bool ProjectionOnGround(const engine::Vector3& point, float maxDistance, engine::RaycastHit& hit) const;
    void SwitchOnComfortWeapon(float range);
    void UpdateEnemyState(float minRangeToTarget);
    void UpdateEnemyLostState();
    void UpdateAttack(Character::AttackState& state);
    void RunAwayFromTarget(Character::HitEntity* target);
    void SearchForTarget();
    void DropGunOnDeath();

    bool HasTarget(const Character::HitEntity* target, bool secondary) const;
    bool HasPersonalTarget(const Character::HitEntity* target) const;
    ActionState CurrentActionState() const { return currentActionState; }
    Character::HitEntity* EnemyTarget() const { return enemyTarget.Get(); }
    const engine::Vector3& EnemyTargetPosition() const { return enemyTargetPosition; }
    float AttackDistance() const { return attackDistance; }
    float FollowDistance() const { return attackDistance - 2.0f; }
    bool AttackEnemy() const { return attackEnemy; }
    bool MoveToDestination() const { return moveToDestination; }
    float MoveSpeed() const { return moveSpeed; }
    float StrafeTimer() const { return strafeTimer; }
    float BackToTargetSearching() const { return backToTargetSearching; }
    // The calm search on the spot is under way.
    bool Searching() const { return searchingStartTime >= 0.0f; }
    const Character::AttackState& CurrentAttackState() const { return currentAttackState; }
    const SmartHumanoidAnimationController::Input& LastInput() const { return input; }

    void FixedUpdate() override;
    void Update() override;

    static void Declare(engine::Declaration<SmartHumanoidController>& d);

private:
    enum class Phase { Personal, Seen, SeenIndirectly };

    void SlowUpdate();
    // A hit restarts the calm countdown only once the return to the quiet brain is armed.
    void ResetSearchTimerWhenArmed(Character::HitEntity* disturber);
    // One phase of the selection over `source`, filtered into `scratch`.
    Character::HitEntity* NearestOf(Phase phase, float& minRange);
    // The hero in the shape he had when the entry was made, now stale: a driver, a ragdoll, himself.
    bool IsHeroShape(const Character::HitEntity& entity, Phase phase) const;
    // The hero's present shape is his driver seat in a vehicle outside the sight sensor: the sensor will never
    // report it leaving, so it is no target.
    bool AtTheWheelOutOfSight(const Character::HitEntity& shape) const;
    void RemoveFromAll(const Character::HitEntity* entity);
    // Squared distance from the NPC to the nearest point of the entity's collider bounds (else its position).
    float SqrRangeTo(const Character::HitEntity& entity) const;
    bool IsFlying(float heightSquared) const { return heightSquared >= FlyingCheckHigh; }
    // The weapon of that archetype taken up: the attack distance follows it.
    void ChangeWeaponType(Weapons::WeaponArchetype archetype, void (SmartHumanoidController::*actionIfSuccess)());
    void OnRangedTaken();
    void OnMeleeTaken();
    void ProceedMove();
    void Say(PhraseType type) const;
    bool Ready() const;
    BaseNPC* Npc() const { return CurrentControlledNpc(); }

    // Room each target list has from the start: a crowd's fight, a hundred in sight, fits without growing it.
    static constexpr std::size_t TargetListRoom = 128;
    TargetList personalTargets;
    TargetList targetInSightSensor;
    TargetList secondaryTargetInSightSensor;
    TargetList personalTargetsToAttack;
    TargetList targetsToAttack;
    TargetList secondaryTargetsToAttack;
    bool (SmartHumanoidController::*personaltargetsToAttackPredicate)(const Character::HitEntity*) const;
    bool (SmartHumanoidController::*targetsToAttackPredicate)(const Character::HitEntity*) const;
    bool PersonalPredicate(const Character::HitEntity* target) const;
    bool GeneralPredicate(const Character::HitEntity* target) const;

    engine::Ref<BaseStatusNPC> currentStatus;
    // The volume of the brain's sight sensor; none when the brain has no sensor.
    engine::Ref<engine::Collider> sightTrigger;
    engine::Ref<engine::Transform> rootTransform;
    bool ready = false;
    // Beside what every step reads first, not at the end of the brain's long state.
    SlowUpdateProc slowUpdateProc;
    ActionState currentActionState = ActionState::None;
    bool attackEnemy = false;
    bool moveToDestination = false;
    engine::Ref<Character::HitEntity> enemyTarget;
    float rangeToNearestTarget = 0.0f;
    engine::Vector3 enemyTargetPosition;
    Character::Input::InputFilter velocityFilter{10, 1.0f};
    float moveSpeed = 1.0f;
    float smoothedSpeed = 0.0f;
    SmartHumanoidAnimationController::Input input;
    float startRunTime = 0.0f;
    float attackDistance = 0.0f;
    bool previousAim = false;
    float lastAimTime = 0.0f;
    bool smoothAim = false;
    Character::AttackState currentAttackState;
    float strafeTimer = 0.0f;
    float backToTargetSearching = 0.0f;
    bool changeOnDummy = false;
    // Negative while not searching.
    float searchingStartTime = -1.0f;
    bool frontBlocked = false;
    bool rightBlocked = false;
    bool leftBlocked = false;
    engine::Vector3 stashedMoveVector;
    float evadeTimer = 0.0f;
    int bigDynamicLM = 0;
    int smallDynamicLM = 0;
    engine::NavigationPath path;
};

} // namespace Game::NPC
