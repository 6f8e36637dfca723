// The motor's melee part: the blow or ground smash the attack record asks for, and the look-at pass.
#include "src/character/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "src/character/Human.h"
#include "src/character/IBlast.h"
#include "src/character/ITargeting.h"
#include "src/character/PlayerManager.h"
#include "src/core/PoolManager.h"
#include "src/weapons/Weapon.h"
#include "src/weapons/WeaponController.h"

#include <array>

namespace Game::Character::CharacterController {

using engine::Vector3;

namespace {
// The reach, in world units, of the ray that looks for an opponent. One standing 3 units ahead
// turns a smash into a blow, one 5 units ahead doesn't.
constexpr float RobotInFrontDistance = 4.0f;
} // namespace

void LookAtWeights::DeclareFields(engine::RecordFields<LookAtWeights>& f)
{
    f.Field("weight", &LookAtWeights::weight)
        .Field("bodyWeight", &LookAtWeights::bodyWeight)
        .Field("headWeight", &LookAtWeights::headWeight)
        .Field("eyesWeight", &LookAtWeights::eyesWeight)
        .Field("clampWeight", &LookAtWeights::clampWeight);
}

// A null attack record counts as no blow. After a blow, the first call without one only clears
// doMelee, and the crosshair comes back on the call after that. A smash doesn't set
// meleePerformed, so when no blow came before it the crosshair returns on the first idle call.
void AnimationController::UpdateMeleeAnimator(engine::Animator& a, const Game::Character::AttackState* attack)
{
    // Set again on every call, so only a call that ends in the smash branch keeps OnAnimatorIK
    // from turning the head.
    useIKLook = true;
    a.SetBool(hash.doSmash, false);
    const MeleeAttackState melee = attack ? attack->MeleeAttackState : MeleeAttackState::None;
    ITargeting* targets = ITargeting::Find();
    if (melee == MeleeAttackState::None) {
        if (meleePerformed) {
            a.SetBool(hash.doMelee, false);
            meleePerformed = false;
        } else if (targets) {
            targets->SetCrosshairHidden(false);
        }
        return;
    }
    // Without a smash prefab the answer is always a blow. With one, the smash is chosen only when
    // no opponent is close in front.
    if (!SmashPrefab || HasRobotInFront()) {
        meleePerformed = true;
        a.SetBool(hash.doMelee, true);
        a.SetFloat(hash.meleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
        a.SetInteger(hash.melee, static_cast<int>(melee));
        // attack can't be null here, since melee differs from None only when a record was given.
        a.SetInteger(hash.meleeWeaponType, static_cast<int>(attack->MeleeWeaponType));
    } else {
        useIKLook = false;
        a.SetBool(hash.doMelee, false);
        a.SetBool(hash.doSmash, true);
    }
    if (targets)
        targets->SetCrosshairHidden(true);
}

// Only the first collider the ray meets counts, so a wall between the two hides a robot behind it
// and the smash goes ahead.
bool AnimationController::HasRobotInFront() const
{
    const auto* self = GetComponent<HitEntity>();
    // The length of the whole offset is used as a height: an offset of (0.3, 1.2, 0.4) lifts the
    // ray's start by 1.3.
    const float raise = self ? self->NPCShootVectorOffset().Magnitude() : 0.0f;
    const ITargeting* targets = ITargeting::Find();
    const int mask = targets ? targets->ShootingLayers() : engine::Physics::DefaultRaycastLayers;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().Position() + Vector3::Up() * raise, transform().Forward(), hit,
                                  RobotInFrontDistance, mask))
        return false;
    const engine::GameObject& struck = hit.collider->gameObject();
    return struck.CompareTag("Player") || struck.CompareTag("Robot");
}

void AnimationController::Smash()
{
    engine::GameObject* prefab = SmashPrefab.Get();
    if (!prefab || !GlobalComponent::PoolManager::InstanceExists())
        return;
    const engine::Transform& t = transform();
    // The offset follows the character's own axes, so (0, 0, 2) lands two units ahead whichever
    // way it faces.
    const Vector3 at = t.Position() + t.Right() * SmashOffset.x + t.Up() * SmashOffset.y + t.Forward() * SmashOffset.z;
    engine::GameObject* smash = GlobalComponent::PoolManager::Instance().GetFromPool(*prefab, at);
    auto* explosion = smash ? smash->GetComponentInChildren<IBlast>() : nullptr;
    if (!explosion)
        return;
    const std::array<engine::GameObject*, 1> ignored{&gameObject()};
    explosion->SetOff(GetComponent<Human>(), ignored);
}

void AnimationController::OnAnimatorIK(int)
{
    const Game::Character::AttackState* attack = input.AttackState;
    if (!MainAnimator || !useIKLook || !attack)
        return;
    const LookAtWeights* weights = &advancedSettings.IdlelookAtWeights;
    engine::Vector2 offset;
    // The weapon's offset is applied only while aiming or able to attack; the idle look goes
    // straight to lookPos.
    if (attack->Aim || attack->CanAttack) {
        weights = IsSuperFlying ? &advancedSettings.FlyAimlookAtWeights : &advancedSettings.AimlookAtWeights;
        if (PlayerManager::InstanceExists())
            if (const Weapons::WeaponController* weapons = PlayerManager::Instance().WeaponController.Get())
                if (const Weapons::Weapon* weapon = weapons->CurrentWeapon())
                    offset = weapon->AimOffset;
    }
    MainAnimator->SetLookAtWeight(weights->weight, weights->bodyWeight, weights->headWeight, weights->eyesWeight,
                                  weights->clampWeight);
    // When there is no target, lookPos keeps its last value and the head stays turned to that
    // point.
    if (lookTarget)
        lookPos = lookTarget->Position();
    const engine::Transform& t = transform();
    const float distance = Vector3::Distance(t.Position(), lookPos);
    // Scaling by distance makes the offset act as a fixed angle: an x of 0.1 shifts the look point
    // 1 unit at 10 units away and 2 units at 20.
    MainAnimator->SetLookAtPosition(lookPos + t.Right() * (offset.x * distance) + Vector3::Up() * (offset.y * distance));
}

} // namespace Game::Character::CharacterController
