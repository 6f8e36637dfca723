/*
 * Runs the hero's kick from choosing a target to the impact. The trigger callbacks hold one
 * kickable collider, FixedUpdate tracks ground contact, distance and cooldown, and Update checks
 * those through KickConditions, shows the button and starts the kick. The blow comes later: Update
 * schedules MainKickBehaviour, which hands the collider held at that time to Kick. Kick stores
 * hitPosition, which the damage and sound helpers use, and then picks a reaction by layer.
 */
#include "src/character/abilities/SuperKick.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/audio/PointSoundManager.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/abilities/IKnockable.h"
#include "src/input/Controls.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/RagdollMark.h"
#include "src/progress/StatsManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleStatus.h"

#include <string>

namespace Game::Character {

using CharacterController::AnimationController;
using Abilities::IKnockable;
using CharacterController::Player;
using engine::Vector3;

namespace {
// Parent levels searched above a kicked body for the ragdoll it belongs to.
constexpr int RagdollSearchDepth = 6;

const std::string& KickButtonName()
{
    // Built once on first use, so polling the button in Update does not make a new string each
    // frame.
    static const std::string name = SuperKick::SuperKickAxisName;
    return name;
}
} // namespace

void SuperKick::Start()
{
    animationController = gameObject().GetComponentInParent<AnimationController>();
    player = gameObject().GetComponentInParent<Player>();
    doAbilityHash = engine::Animator::StringToHash("DoAbility");
}

void SuperKick::OnDisable() { Reset(); }

bool SuperKick::KickConditions() const
{
    // The flags are gathered at different times: isAbleToKick by the trigger callbacks, isGrounded
    // and isEnoughClose in the physics step, isEnoughStamina at the end of the previous Update.
    // The timer has to be below zero, so exactly zero still blocks.
    const Player* hero = player.Get();
    return isAbleToKick && isGrounded && isEnoughStamina && isEnoughClose && hero && !hero->MoveToCar &&
           hero->gameObject().ActiveInHierarchy() && hero->Enabled() && kickTimer < 0.0f && !hero->Transformating();
}

void SuperKick::Reset()
{
    isAbleToKick = false;
    isInKickState = false;
    // A blow already scheduled would otherwise still land after the component was disabled.
    CancelInvoke("MainKickBehaviour");
    if (engine::GameObject* button = SuperKickButton.Get())
        button->SetActive(false);
}

bool SuperKick::Kickable(const engine::Collider& other) const
{
    // Only bodies a kick knows what to do with become targets: ground, walls and the hero's own parts
    // never hold the volume.
    const int layer = other.gameObject().Layer();
    // These three layers must stay in step with the branches in Kick; a layer added here alone
    // would end in its error log.
    return layer == CharacterLayerIndex || layer == SmallDynamicLayerIndex || layer == BigDynamicLayerIndex;
}

void SuperKick::OnTriggerStay(engine::Collider& other)
{
    // The first kickable body keeps the place until it is cleared. Using the stay callback rather
    // than enter lets a body that was already inside the volume take over afterwards.
    if (targetCollider || !Kickable(other))
        return;
    targetCollider = &other;
    isAbleToKick = true;
}

void SuperKick::OnTriggerExit(engine::Collider& other)
{
    // Other bodies leaving the volume do not disturb the current target.
    if (&other != targetCollider.Get())
        return;
    ClearTarget();
    isInKickState = false;
}

void SuperKick::ClearTarget()
{
    targetCollider = nullptr;
    isAbleToKick = false;
}

void SuperKick::FixedUpdate()
{
    const Player* hero = player.Get();
    const AnimationController* motor = animationController.Get();
    isGrounded = motor && motor->AnimOnGround() && hero && !hero->IsSwiming;
    if (const engine::Collider* target = targetCollider.Get(); target && hero) {
        // The distance runs between the two origins, not the surfaces, so a large target can count
        // as too far while it touches the volume. A target dropped here may be picked again by
        // OnTriggerStay, but KickConditions stays false until a later step measures it within
        // MaxKickDistance.
        distance = Vector3::Distance(target->transform().Position(), hero->transform().Position());
        isEnoughClose = distance <= MaxKickDistance;
        if (!isEnoughClose)
            ClearTarget();
    }
    kickTimer -= engine::Time::DeltaTime();
}

float SuperKick::Stamina() const
{
    const Player* hero = player.Get();
    const CharacterStat* stamina = hero ? hero->StaminaStat() : nullptr;
    // A missing hero or stat counts as zero stamina, so with a positive cost no kick is possible.
    return stamina ? stamina->Current : 0.0f;
}

void SuperKick::SpendStamina()
{
    Player* hero = player.Get();
    StatsManager* stats = hero ? hero->stats.Get() : nullptr;
    // The amount is checked again because the flag that allowed the kick dates from the end of the
    // previous Update.
    if (stats && stats->stamina.Current >= static_cast<float>(staminaForKick))
        stats->stamina.SetAmount(-static_cast<float>(staminaForKick));
}

void SuperKick::Update()
{
    const bool possible = KickConditions();
    // The active state is compared first, so the button object is touched only when its visibility
    // changes.
    if (engine::GameObject* button = SuperKickButton.Get(); button && button->ActiveSelf() != possible)
        button->SetActive(possible);
    if (possible && GlobalComponent::Controls::GetButtonDown(KickButtonName())) {
        // Restarting the timer makes KickConditions fail until FixedUpdate has counted it below
        // zero again.
        kickTimer = KickCooldown;
        isInKickState = true;
        if (AnimationController* motor = animationController.Get())
            if (engine::Animator* animator = motor->MainAnimatorOf())
                animator->SetTrigger(doAbilityHash);
        // The delay lets the animation reach the blow. The name must match both the operation in
        // Declare and the CancelInvoke in Reset.
        Invoke("MainKickBehaviour", TimeOffsetForAnimation);
        SpendStamina();
    }
    isEnoughStamina = Stamina() >= static_cast<float>(staminaForKick);
}

void SuperKick::MainKickBehaviour()
{
    // The target is read now, not when the button was pressed. If it left during the delay, the
    // blow hits whichever body holds the place by then, or nothing; stamina and cooldown are spent
    // either way.
    if (engine::Collider* target = targetCollider.Get())
        Kick(*target);
    // Every way through the blow ends the kick, also one that pushed nothing, so the hero may get into a
    // vehicle again.
    isInKickState = false;
}

void SuperKick::Kick(engine::Collider& target)
{
    // The blow lands where the volume meets the target's surface, so its effects play there.
    hitPosition = target.ClosestPoint(transform().Position());
    engine::Rigidbody* body = target.AttachedRigidbody();
    const int layer = target.gameObject().Layer();
    if (layer == CharacterLayerIndex) {
        KickCharacter(body);
    } else if (layer == SmallDynamicLayerIndex) {
        KickSmallObject(target, body);
    } else if (layer == BigDynamicLayerIndex) {
        if (!body) {
            // Without a rigidbody the object may be a prop still held in place, so it takes the
            // path that looks for an IKnockable on the collider.
            KickSmallObject(target, nullptr);
        } else if (const auto* vehicle = body->GetComponent<Vehicle::DrivableVehicle>()) {
            // A vehicle that has no status is neither damaged nor pushed.
            if (Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
                KickVehicle(*status, *body, vehicle->GetVehicleType() == Vehicle::VehicleType::Motorbike);
        } else {
            Push(*body, multipliers.PDO);
        }
    } else {
        engine::Log::Error("Try to kick an unknown layer! " + target.gameObject().Name());
    }
}

void SuperKick::HitWithKick(HitEntity& entity) const
{
    const Player* hero = player.Get();
    entity.OnHit(DamageType::MeleeHit, player.Get(), kickDamage, hitPosition,
                 hero ? hero->transform().Forward() : transform().Forward(), 0.0f);
}

void SuperKick::KickCharacter(engine::Rigidbody* body)
{
    // A character body without a humanoid status is left alone, with no damage, push or sound.
    auto* status = body ? body->GetComponent<NPC::HumanoidStatusNPC>() : nullptr;
    if (!status)
        return;
    if (NPC::BaseNPC* npc = status->BaseNPC.Get())
        npc->ChangeController(NPC::BaseNPC::NPCControllerType::Smart);
    // The cause of death is set before HitWithKick below, so it is already in place when the
    // damage is dealt.
    if (status->DeadByDamage(kickDamage))
        status->KilledByAbillity = WeaponNameList::Ability;
    if (status->Ragdollable) {
        engine::GameObject* ragdoll = nullptr;
        // The ragdoll is handed the health left after the kick: with 100 health and a kickDamage
        // of 40 it gets 60. The push then goes to the hips of the ragdoll, not to the body that
        // was hit.
        status->ReplaceOnRagdoll(status->Health.Current - kickDamage, ragdoll);
        engine::Transform* hips = ragdoll ? status->GetRagdollHips() : nullptr;
        if (auto* pushed = hips ? hips->gameObject().GetComponent<engine::Rigidbody>() : nullptr)
            Push(*pushed, multipliers.human);
    }
    HitWithKick(*status);
    PlaySound(Audio::TypeOfSound::KickHumen);
}

void SuperKick::KickSmallObject(engine::Collider& target, engine::Rigidbody* body)
{
    // A prop still held in place may have no body, so the interface is then looked up on the
    // collider.
    auto* prop = body ? body->GetComponent<IKnockable>() : target.GetComponent<IKnockable>();
    if (prop) {
        // Zero force and torque merely free the prop; the motion comes from Push, so the kick's
        // own multiplier applies. If there is no body even after that, just the sound plays.
        prop->KnockLoose(Vector3::Zero(), Vector3::Zero());
        if (engine::Rigidbody* loose = prop->LooseBody() ? prop->LooseBody() : body)
            Push(*loose, multipliers.PDO);
        PlaySound(Audio::TypeOfSound::KickObj);
        return;
    }
    if (!body) {
        engine::Log::Error("Can't find ragdoll for kick");
        return;
    }
    KickRagdoll(*body);
}

void SuperKick::KickRagdoll(engine::Rigidbody& body)
{
    engine::Rigidbody* part = &body;
    // Level 0 is the kicked body itself, so up to seven bodies are examined. The walk ends early
    // at a parent without a rigidbody. The first part with a receiver or a mark takes the push,
    // but damage needs the receiver.
    for (int level = 0; part && level <= RagdollSearchDepth; ++level) {
        auto* receiver = part->GetComponent<NPC::RagdollDamageReciever>();
        if (receiver || part->GetComponent<NPC::RagdollMark>()) {
            if (receiver)
                HitWithKick(*receiver);
            Push(*part, multipliers.ragdoll);
            PlaySound(Audio::TypeOfSound::KickHumen);
            return;
        }
        const engine::Transform* parent = part->transform().Parent();
        part = parent ? parent->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
    }
    engine::Log::Error("Can't find ragdoll for kick");
}

void SuperKick::KickVehicle(Vehicle::VehicleStatus& status, engine::Rigidbody& body, bool motorcycle)
{
    HitWithKick(status);
    Push(body, motorcycle ? multipliers.motorcycle : multipliers.car);
    PlaySound(Audio::TypeOfSound::KickCar);
}

void SuperKick::Push(engine::Rigidbody& body, float multiplier) const
{
    engine::Log::Info("PUSH FORCE = " + std::to_string(multiplier));
    const Player* hero = player.Get();
    const engine::Transform& kicker = hero ? hero->transform() : transform();
    // Multiplying by the mass cancels it out of the acceleration. With a push force of 100, a
    // multiplier of 2 and a mass of 50, the force is 10000 and the acceleration 200; with
    // IgnoreMass off the force is 200 and the acceleration 4.
    const float scale = (IgnoreMass ? body.Mass() : 1.0f) * multiplier;
    const Vector3 force = (kicker.Forward() * HorizontalPushForce + kicker.Up() * VerticalPushForce) * scale;
    // The force acts one metre above the kicker's origin, not at hitPosition, so a body whose
    // centre lies off that line is also set spinning.
    body.AddForceAtPosition(force, kicker.Position() + Vector3::Up(), engine::ForceMode::Force);
    // This torque is scaled by neither mass nor multiplier, so heavy bodies hardly turn from it.
    body.AddTorque(-kicker.Up(), engine::ForceMode::Force);
}

void SuperKick::PlaySound(Audio::TypeOfSound type) const
{
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(hitPosition, type);
}

void SuperKick::Declare(engine::Declaration<SuperKick>& d)
{
    // Registers the tunable fields, and MainKickBehaviour under the name that Update passes to
    // Invoke. Renaming the operation here means changing that string and the one in Reset too.
    d.Field("SuperKickButton", &SuperKick::SuperKickButton)
        .Field("TimeOffsetForAnimation", &SuperKick::TimeOffsetForAnimation)
        .Field("kickDamage", &SuperKick::kickDamage)
        .Field("HorizontalPushForce", &SuperKick::HorizontalPushForce)
        .Field("VerticalPushForce", &SuperKick::VerticalPushForce)
        .Field("IgnoreMass", &SuperKick::IgnoreMass)
        .Field("staminaForKick", &SuperKick::staminaForKick)
        .Field("multipliers", &SuperKick::multipliers)
        .Field("CharacterLayerIndex", &SuperKick::CharacterLayerIndex)
        .Field("SmallDynamicLayerIndex", &SuperKick::SmallDynamicLayerIndex)
        .Field("BigDynamicLayerIndex", &SuperKick::BigDynamicLayerIndex)
        .Operation("MainKickBehaviour", &SuperKick::MainKickBehaviour);
}

ENGINE_REGISTER_TYPE(SuperKick);

} // namespace Game::Character
