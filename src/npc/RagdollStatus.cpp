/*
 * Stands in for a knocked-down body's health and decides when its bones are still enough to get
 * up. Init copies the body's figures and puts damage receivers on selected bones,
 * CheckWakeUpAbility then polls those receivers, and DeInit undoes both. Hits and water arrive
 * here and are passed to the RagdollWakeUper, which knows the original body; death goes to that
 * body first and then, for an NPC, ends the ragdoll.
 */
#include "src/npc/RagdollStatus.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/CharacterWaterSensor.h"
#include "src/core/PoolManager.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/ILivingRagdolls.h"
#include "src/npc/RagdollWakeUper.h"

#include <algorithm>
#include <stdexcept>

namespace Game::NPC {

void RagdollStatus::Awake()
{
    HitEntity::Awake();
    if (!wakeUper)
        wakeUper = GetComponent<RagdollWakeUper>();
}

void RagdollStatus::Init(float maxHp, float currentHp, const Character::Defence& newDefence, engine::GameObject& rootObject,
                         Game::Faction newFaction)
{
    if (ILivingRagdolls* registry = ILivingRagdolls::Find())
        registry->RegisterLivingRagdoll(this);
    // Runs before the assignments below, so the body's own health, defence and faction are what
    // remain.
    Initialization(false, false);
    Health.Max = maxHp;
    Health.Current = currentHp;
    Defence.Set(newDefence);
    Faction = newFaction;
    const RagdollWakeUper* wake = wakeUper.Get();
    // A player may rise with bones moving at up to 0.3, an NPC at up to 0.1. The wake-up must have
    // settled IsPlayer before it calls this Init.
    canNotWakeUpSpeed = wake && wake->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    if (Character::CharacterWaterSensor* sensor = WaterSensor.Get())
        sensor->Init(this);
    // The search through the hierarchy is repeated only for a different root. A rigidbody added
    // later under the same root is not in the list.
    if (mainRootObject.Get() != &rootObject) {
        mainRootObject = &rootObject;
        rigidbodies.clear();
        for (engine::Rigidbody* body : rootObject.GetComponentsInChildren<engine::Rigidbody>(true))
            rigidbodies.emplace_back(body);
    }
    SetUpRecievers(rootObject);
}

void RagdollStatus::SetUpRecievers(engine::GameObject& rootObject)
{
    // Only the list is emptied; a receiver still on its bone is found again below and set up anew.
    damageRecievers.clear();
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies) {
        engine::Rigidbody* body = ref.Get();
        if (!body)
            continue;
        engine::GameObject& bone = body->gameObject();
        const std::string& name = bone.Name();
        // The name must match one of the seven exactly, including case. Other bones keep their
        // rigidbody in the list but take no hits for the body.
        if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), name) == SourcedBonesNames.end())
            continue;
        auto* receiver = bone.GetComponent<RagdollDamageReciever>();
        if (!receiver)
            receiver = bone.AddComponent<RagdollDamageReciever>();
        damageRecievers.emplace_back(receiver);
        // The head is given a multiplier of 5, the other sourced bones 1.
        receiver->Setup(*this, Faction, rootObject.transform(), name == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier);
        // A body knocked down again before it got up keeps the sensor it has.
        if (name != ChestName || !BoneSource || receiver->RecieverSensor)
            continue;
        // A sensor the pool cannot give leaves the bones after the chest without receivers.
        try {
            engine::GameObject* sensor = GlobalComponent::PoolManager::Instance().GetFromPool(*BoneSource);
            sensor->transform().SetParent(&bone.transform(), false);
            sensor->transform().SetLocalPosition(engine::Vector3::Zero());
            sensor->transform().SetLocalRotation(engine::Quaternion::Identity());
            // Remembering the sensor on the receiver is what makes the test above skip the chest
            // next time.
            receiver->RecieverSensor = sensor;
        } catch (const std::runtime_error& error) {
            engine::Log::Error(Describe() + ": no chest sensor for the ragdoll of " + rootObject.Name() + ": " + error.what());
            return;
        }
    }
}

void RagdollStatus::DeInit()
{
    if (ILivingRagdolls* registry = ILivingRagdolls::Find())
        registry->UnregisterRagdoll(this);
    // The polling ends before the receivers it reads are taken away.
    StopRoutine(checkRoutine);
    for (const engine::Ref<RagdollDamageReciever>& ref : damageRecievers)
        if (RagdollDamageReciever* receiver = ref.Get()) {
            receiver->DeInit();
            engine::Object::Destroy(receiver);
        }
    damageRecievers.clear();
}

void RagdollStatus::CheckWakeUpAbility()
{
    // An inactive object starts no check, and a check already held is left as it was.
    if (!gameObject().ActiveInHierarchy())
        return;
    // Stopping the earlier loop keeps a single one running and begins the first wait afresh.
    StopRoutine(checkRoutine);
    checkRoutine = StartRoutine(CheckWakeUpAbilityLoop());
}

engine::Routine RagdollStatus::CheckWakeUpAbilityLoop()
{
    co_await engine::WaitForSeconds(BeginCheckWakeUpAbilityTime);
    for (;;) {
        // A receiver that has gone counts as still, and so does an empty list. One bone at 0.2
        // keeps an NPC down but not a player.
        const bool still = std::all_of(damageRecievers.begin(), damageRecievers.end(), [this](const auto& ref) {
            const RagdollDamageReciever* receiver = ref.Get();
            return !receiver || receiver->Magnitude() <= canNotWakeUpSpeed;
        });
        RagdollWakeUper* wake = wakeUper.Get();
        if (!wake)
            co_return;
        if (still) {
            // The handle is cleared before the call. Without an animator or hips the wake-up ends
            // the ragdoll at once and so calls DeInit, which must not stop the routine it is
            // running inside.
            checkRoutine = {};
            wake->SetRagdollWakeUpStatus(true);
            co_return;
        }
        wake->TryWakeup();
        co_await engine::WaitForSeconds(CheckWakeUpAbilityPeriod);
    }
}

void RagdollStatus::ApplyForce(const engine::Rigidbody& appliedBodyPart, const engine::Vector3& force)
{
    // As a velocity change the shove ignores mass. A force of 4 adds 4 to the speed of each bone
    // and 4 * 1.5 = 6 to the one that was hit.
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies)
        if (engine::Rigidbody* body = ref.Get())
            body->AddForce(body == &appliedBodyPart ? force * ToSpecificBodyForceCounter : force, engine::ForceMode::VelocityChange);
}

void RagdollStatus::Drowning(float waterDepth, float)
{
    // Comes before Die: once OnDie has ended an NPC's ragdoll, the wake-up has no main object and
    // its Drowning does nothing.
    if (RagdollWakeUper* wake = wakeUper.Get())
        wake->Drowning(waterDepth);
    if (IsDead())
        return;
    Die();
    // DeInit leaves the rigidbody list alone, so the bones can still be stopped after the death.
    StopBodies();
}

void RagdollStatus::StopBodies()
{
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies)
        if (engine::Rigidbody* body = ref.Get()) {
            body->SetVelocity(engine::Vector3::Zero());
            body->SetAngularVelocity(engine::Vector3::Zero());
        }
}

void RagdollStatus::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    RagdollWakeUper* wake = wakeUper.Get();
    // Copied before the hit is applied, because that hit may kill the body, and its death should
    // already see the flag.
    if (wake)
        if (Character::HitEntity* body = wake->OriginHitEntity())
            body->KilledByAbillity = KilledByAbillity;
    // Read before the hit, so the killing blow is still passed on while blows to a dead ragdoll
    // are not.
    const bool wasDead = IsDead();
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The damage after defence, so that the hero and his ragdoll keep one health figure.
    if (wake && !wasDead)
        wake->OnHealthChange(LastDamage);
}

void RagdollStatus::OnDie()
{
    if (IsDead())
        return;
    // The kill is the body's: it dies below and reports it, the ragdoll only stops counting as alive.
    MarkDead();
    RagdollWakeUper* wake = wakeUper.Get();
    if (!wake)
        return;
    // The last hitter is handed on as the killer. A body that is already dead is not killed twice.
    if (Character::HitEntity* body = wake->OriginHitEntity(); body && !body->IsDead())
        body->Die(LastHitOwner.Get());
    // An NPC's ragdoll becomes a corpse here; the player's is not ended by this method.
    if (!wake->IsPlayer())
        wake->DeInitRagdoll(true, true, false);
}

void RagdollStatus::Declare(engine::Declaration<RagdollStatus>& d)
{
    d.Inherit<Character::HitEntity>()
        .Field("wakeUper", &RagdollStatus::wakeUper)
        .Field("BoneSource", &RagdollStatus::BoneSource)
        .Field("WaterSensor", &RagdollStatus::WaterSensor);
}

ENGINE_REGISTER_TYPE(Game::NPC::RagdollStatus);

} // namespace Game::NPC
