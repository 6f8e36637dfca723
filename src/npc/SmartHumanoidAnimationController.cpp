#include "src/npc/SmartHumanoidAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/character/IBlast.h"
#include "src/character/ITargeting.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"

#include <cmath>

namespace Game::NPC {

namespace {
// The ground is looked for from this high above the feet, this far down.
constexpr float GroundProbeHeight = 0.5f;
constexpr float GroundProbeLength = 1.5f;
// How far (squared, along the ground) a body may step from the last look before it looks again.
constexpr float GroundKeptSqrDistance = 0.01f * 0.01f;
// The smallest step (squared) the body is moved by: smaller ones are carried until they add up to it.
constexpr float ShownSqrStep = 0.001f * 0.001f;
// Seconds the move parameters take to follow.
constexpr float DampTime = 0.1f;
constexpr float MovingThreshold = 0.1f;
constexpr float RobotCheckHeight = 3.0f;
constexpr float RobotCheckDistance = 5.0f;

// Hashed once: the animator is told these every frame.
struct Parameters {
    int Forward = engine::Animator::StringToHash("Forward");
    int Turn = engine::Animator::StringToHash("Turn");
    int OnGround = engine::Animator::StringToHash("OnGround");
    int Strafe = engine::Animator::StringToHash("Strafe");
    int StrafeDir = engine::Animator::StringToHash("StrafeDir");
    int DoMelee = engine::Animator::StringToHash("DoMelee");
    int Melee = engine::Animator::StringToHash("Melee");
    int DoSmash = engine::Animator::StringToHash("DoSmash");
    int RangedWeaponType = engine::Animator::StringToHash("RangedWeaponType");
    int RangedWeaponShoot = engine::Animator::StringToHash("RangedWeaponShoot");
    int RangedWeaponRecharge = engine::Animator::StringToHash("RangedWeaponRecharge");
    int ForceGet = engine::Animator::StringToHash("ForceGet");
    int MeleeWeaponType = engine::Animator::StringToHash("MeleeWeaponType");
    int IsMoving = engine::Animator::StringToHash("IsMoving");
    int StartInCar = engine::Animator::StringToHash("StartInCar");
    int DeadInCar = engine::Animator::StringToHash("DeadInCar");
    int VehicleType = engine::Animator::StringToHash("VehicleType");
};

// Hashed before play: hashing the names makes strings, which the first fight would otherwise make.
const Parameters parameters;
const Parameters& Hashes() { return parameters; }
} // namespace

void SmartHumanoidAnimationController::Init(BaseNPC& npc)
{
    controlledAnimator = npc.NPCAnimator;
    rootObject = &npc.gameObject();
    status = npc.StatusNpc;
    robot = npc.gameObject().CompareTag("Robot");
    turnAmount = forwardAmount = strafeAmount = 0.0f;
    groundKept = placeKnown = false;
    // The step below is the body's only move: the clips' root motion would carry it as far again.
    if (engine::Animator* animator = controlledAnimator.Get())
        animator->applyRootMotion = false;
}

void SmartHumanoidAnimationController::DeInit()
{
    // The quiet brains walk by the clips.
    if (engine::Animator* animator = controlledAnimator.Get())
        animator->applyRootMotion = true;
    controlledAnimator = nullptr;
    rootObject = nullptr;
    status = nullptr;
}

bool SmartHumanoidAnimationController::CantMove() const
{
    const engine::Animator* animator = controlledAnimator.Get();
    return animator && animator->HasController() && animator->GetBool(Hashes().ForceGet);
}

void SmartHumanoidAnimationController::StartInCar(Vehicle::VehicleType vehicleType, bool force, bool driverDead)
{
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator)
        return;
    const Parameters& p = Hashes();
    animator->SetInteger(p.VehicleType, static_cast<int>(vehicleType));
    animator->SetBool(p.ForceGet, force);
    animator->SetBool(p.DeadInCar, driverDead);
    animator->SetTrigger(p.StartInCar);
}

float SmartHumanoidAnimationController::GroundHeight(const engine::Vector3& position, bool ownPlace)
{
    const float dx = position.x - groundLookedAt.x;
    const float dz = position.z - groundLookedAt.z;
    if (groundKept && ownPlace && dx * dx + dz * dz < GroundKeptSqrDistance)
        return groundHeight;
    engine::RaycastHit hit;
    const engine::Vector3 from = position + engine::Vector3::Up() * GroundProbeHeight;
    const bool found = engine::Physics::Raycast(from, engine::Vector3::Down(), hit, GroundProbeLength, GroundLayerMask,
                                                engine::QueryTriggerInteraction::Ignore);
    groundLookedAt = position;
    groundHeight = found ? hit.point.y : position.y;
    groundKept = found && !hit.rigidbody();
    return groundHeight;
}

void SmartHumanoidAnimationController::Move(const Input& input)
{
    engine::GameObject* root = rootObject.Get();
    if (!root)
        return;
    engine::Transform& body = root->transform();
    const float delta = engine::Time::DeltaTime();

    // The wanted move in the body's own frame gives the animation its turn, forward and sideways amounts;
    // while aiming the body walks and sidesteps as the brain says, facing its target.
    const engine::Vector3 local = body.InverseTransformDirection(input.CamMove);
    turnAmount = std::atan2(local.x, local.z);
    forwardAmount = local.z;
    strafeAmount = local.x;
    if (input.AttackState.Aim) {
        forwardAmount = input.InputMove.y;
        strafeAmount = input.InputMove.x;
    }

    // The body speeds up as the brain's smoothed speed grows but stops when the brain does: a kinematic body
    // coasting on would walk into what it stopped for.
    const engine::Vector3 flatMove(input.CamMove.x, 0.0f, input.CamMove.z);
    const float forward = std::fmin(std::fabs(input.InputMove.y), flatMove.Magnitude());
    engine::Vector3 step = engine::Vector3::Zero();
    if (flatMove.SqrMagnitude() > 1e-8f)
        step = flatMove.Normalized() * (forward * MoveSpeedMultiplier * delta);
    step += body.Right() * (input.InputMove.x * MoveSpeedMultiplier * 0.5f * delta);
    const engine::Vector3 now = body.Position();
    // Moved by anything else since the last frame (a new life, a push, a teleport), the steps start again from
    // where it stands.
    const bool ownPlace = placeKnown && now == placed;
    const engine::Vector3 from = ownPlace ? stepped : now;
    engine::Vector3 position = from + step;
    position.y = GroundHeight(position, ownPlace);

    engine::Vector3 look(input.LookPos.x - position.x, 0.0f, input.LookPos.z - position.z);
    const engine::Quaternion facing = body.Rotation();
    engine::Quaternion rotation = facing;
    if (look.SqrMagnitude() > 1e-6f) {
        const float turnSpeed = StationaryTurnSpeed + (MovingTurnSpeed - StationaryTurnSpeed) * std::fmin(forward, 1.0f);
        rotation = engine::Quaternion::RotateTowards(rotation, engine::Quaternion::LookRotation(look), turnSpeed * delta);
    }
    if (BaseStatusNPC* own = status.Get())
        own->MovedItself(position - from);
    stepped = position;
    if ((position - now).SqrMagnitude() >= ShownSqrStep || !(rotation == facing))
        body.SetPositionAndRotation(position, rotation);
    placed = body.Position();
    placeKnown = true;
    UpdateAnimator(input, delta);
}

void SmartHumanoidAnimationController::UpdateAnimator(const Input& input, float delta)
{
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator)
        return;
    const Parameters& p = Hashes();
    const Character::AttackState& attack = input.AttackState;
    animator->SetBool(p.Strafe, attack.Aim);
    animator->SetFloat(p.StrafeDir, strafeAmount);
    animator->SetFloat(p.Forward, forwardAmount, DampTime, delta);
    animator->SetFloat(p.Turn, turnAmount, DampTime, delta);
    animator->SetBool(p.IsMoving, std::fabs(strafeAmount) > MovingThreshold || std::fabs(forwardAmount) > MovingThreshold);
    // The body is kept on the ground.
    animator->SetBool(p.OnGround, true);
    animator->speed = 1.0f;

    if (attack.MeleeAttackState == Character::MeleeAttackState::None) {
        animator->SetBool(p.DoMelee, false);
        if (robot)
            animator->SetBool(p.DoSmash, false);
        animator->SetInteger(p.RangedWeaponType, static_cast<int>(attack.RangedWeaponType));
        animator->SetBool(p.RangedWeaponShoot, attack.RangedAttackState == Character::RangedAttackState::Shoot);
        animator->SetBool(p.RangedWeaponRecharge, attack.RangedAttackState == Character::RangedAttackState::Recharge);
        return;
    }
    animator->SetBool(p.DoMelee, true);
    if (robot && SmashPrefab && !HasRobotInFront()) {
        animator->SetBool(p.DoSmash, true);
        return;
    }
    animator->SetInteger(p.Melee, static_cast<int>(attack.MeleeAttackState));
    animator->SetInteger(p.MeleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
}

bool SmartHumanoidAnimationController::HasRobotInFront() const
{
    const engine::Transform& body = rootObject ? rootObject->transform() : transform();
    const Character::ITargeting* targets = Character::ITargeting::Find();
    const int mask = targets ? targets->AimingLayers() : engine::Physics::DefaultRaycastLayers;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(body.Position() + engine::Vector3::Up() * RobotCheckHeight, body.Forward(), hit,
                                  RobotCheckDistance, mask))
        return false;
    const engine::GameObject& first = hit.collider->gameObject();
    return first.CompareTag("Player") || first.CompareTag("Robot");
}

void SmartHumanoidAnimationController::Smash(Character::HitEntity* owner, std::span<engine::GameObject* const> ignored)
{
    engine::GameObject* prefab = SmashPrefab.Get();
    if (!prefab || !GlobalComponent::PoolManager::InstanceExists())
        return;
    const engine::Vector3 at = transform().Position() + transform().Forward();
    engine::GameObject* smash = GlobalComponent::PoolManager::Instance().GetFromPool(*prefab, at);
    if (auto* explosion = smash->GetComponent<Character::IBlast>())
        explosion->SetOff(owner, ignored);
}

void SmartHumanoidAnimationController::Declare(engine::Declaration<SmartHumanoidAnimationController>& d)
{
    d.Field("StationaryTurnSpeed", &SmartHumanoidAnimationController::StationaryTurnSpeed)
        .Field("MovingTurnSpeed", &SmartHumanoidAnimationController::MovingTurnSpeed)
        .Field("MoveSpeedMultiplier", &SmartHumanoidAnimationController::MoveSpeedMultiplier)
        .Field("GroundLayerMask", &SmartHumanoidAnimationController::GroundLayerMask)
        .Field("SmashPrefab", &SmartHumanoidAnimationController::SmashPrefab);
}

ENGINE_REGISTER_TYPE(Game::NPC::SmartHumanoidAnimationController);

} // namespace Game::NPC
