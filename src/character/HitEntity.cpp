/*
 * Carries an entity through its life: Awake makes room, Initialization starts a life, OnHit takes
 * damage and OnDie ends it. A hit passes through defence, then the hero's body armour, then
 * health, and a hero at zero health may still be saved by a health kit. The LastHit fields are
 * written before any event is raised, so handlers and the kill report can read who struck and how.
 * The isDead flag guards the path: a dead entity takes no hits and does not die twice.
 */
#include "src/character/HitEntity.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/character/BodyArmorManager.h"
#include "src/character/IEntityRegistry.h"
#include "src/character/IHitEffects.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/progress/PickUpManager.h"
#include "src/quests/GameEventManager.h"

#include <algorithm>
#include <atomic>

namespace Game::Character {

// The offset is given along the entity's own axes: an x of 1 means one unit to its right,
// whichever way it faces.
engine::Vector3 HitEntity::NPCShootVectorOffset() const
{
    const engine::Transform& t = transform();
    return t.Right() * NpcShootVectorOffset.x + t.Up() * NpcShootVectorOffset.y + t.Forward() * NpcShootVectorOffset.z;
}

namespace {
// Every hit entity that exists (templates' too): the registry keeps room for as many.
std::atomic<std::size_t> existing{0};
} // namespace

HitEntity::HitEntity() { ++existing; }

HitEntity::~HitEntity() { --existing; }

void HitEntity::Awake()
{
    Defence.Init(DefenceCapacity);
    Defence.MergeDuplicates(Describe());
    // Its weapons, brains and vehicle hook these as it is taken up in play (a bat its owner's death at the first
    // swing): room for them is made now, when the entity is made.
    constexpr std::size_t HandlersRoom = 4;
    DamageEvent.Reserve(HandlersRoom);
    OnHitEvent.Reserve(HandlersRoom);
    DiedEvent.Reserve(HandlersRoom);
    // Made with the entity (the pools make theirs at load), so registering it in play allocates nothing.
    if (IEntityRegistry* registry = IEntityRegistry::Find())
        registry->MakeRoom(existing.load());
}

void HitEntity::Initialization(bool setUpHealth, bool registerIManager)
{
    isDead = false;
    // Handlers from the previous life are dropped here, so anyone interested in this life's death
    // must hook in after this call.
    DiedEvent.Clear();
    if (setUpHealth)
        Health.Setup();
    if (registerIManager)
        if (IEntityRegistry* registry = IEntityRegistry::Find())
            registry->Register(this);
    LastDamageType = DamageType::Instant;
}

void HitEntity::Drowning(float, float) {}

void HitEntity::Resurrect(bool registerInManager)
{
    // Unlike Initialization, this leaves the DiedEvent handlers in place and does nothing for a
    // living entity.
    if (!isDead)
        return;
    Health.Setup();
    isDead = false;
    if (registerInManager)
        if (IEntityRegistry* registry = IEntityRegistry::Find())
            registry->Register(this);
    ResurrectedEvent.Invoke();
}

void HitEntity::Die() { Die(nullptr); }

void HitEntity::Die(HitEntity* lastHitOwner)
{
    // Twice the health still kills through a defence of one half: 80 health gives a hit of 160, of
    // which 80 is left.
    OnHit(DamageType::Instant, lastHitOwner, 2.0f * Health.Current, engine::Vector3::Zero(), engine::Vector3::Zero(), 0.0f);
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
                      const engine::Vector3& hitVector, float defenceReduction)
{
    if (isDead)
        return;
    // A weapon's reduction only cancels defence, and no defence absorbs more than the whole hit: a hit never
    // heals, whatever limits the defence was given.
    const float absorbed = std::clamp(Defence.GetValue(damageType) - defenceReduction, 0.0f, 1.0f);
    damage -= absorbed * damage;

    // An immortal entity records the hit as well; only the consequences below are skipped.
    LastHitVector = hitVector;
    LastDamage = damage;
    LastHitOwner = owner;
    LastDamageType = damageType;

    if (!Immortal) {
        // When armour takes the hit, health is left alone, even if the hit is larger than the
        // armour that remains.
        if (!UsedBodyArmor(damageType, -damage))
            Health.Change(-damage);
        OnHitEvent.Invoke(owner);
        // The kit is tried only once health has run out, and using one cancels the death.
        if (Health.Current <= 0.0f && !UsedHealthKit(damageType))
            OnDie();
        OnDamageTaken(damage, owner);
    }
    SpecifficEffect(hitPos);
}

void HitEntity::SpecifficEffect(const engine::Vector3& hitPos)
{
    if (IHitEffects* effects = IHitEffects::Find())
        effects->EmitHitEffect(HitEffect, hitPos);
}

bool HitEntity::OnHealthPickUp(float hp)
{
    if (!isDead && Health.Current < Health.Max)
        Health.Change(hp);
    return false;
}

void HitEntity::OnDieEventCaller() { OnDie(); }

void HitEntity::OnDie()
{
    if (isDead)
        return;
    // Set before anyone is told, so a handler that calls back into OnHit or OnDie finds the entity
    // already dead.
    isDead = true;
    if (IEntityRegistry* registry = IEntityRegistry::Find())
        registry->OnDeath(this);
    DiedEvent.Invoke();
    GlobalComponent::Qwest::GameEventManager::Instance().Event->NpcKilledEvent(transform().Position(), Faction, this,
                                                                                LastHitOwner.Get());
}

void HitEntity::SendDamageEvent(float damage, HitEntity* owner)
{
    if (!DamageEvent.Empty())
        DamageEvent.Invoke(damage, owner);
}

bool HitEntity::IsCurrentHero() const
{
    const CharacterController::Player* hero = PlayerInteractionsManager::Player();
    return hero && hero == this;
}

bool HitEntity::UsedBodyArmor(DamageType damageType, float amount)
{
    // Water damage goes past the armour, and entities other than the current hero have none.
    if (damageType == DamageType::Water || !IsCurrentHero())
        return false;
    PowerShield::BodyArmorManager* armor = PowerShield::BodyArmorManager::Instance();
    if (!armor || armor->BodyArmor.Current <= 0.0f)
        return false;
    armor->Change(amount);
    return true;
}

bool HitEntity::UsedHealthKit(DamageType damageType)
{
    // Only melee hits and bullets can be survived with a kit; drowning, explosions, collisions and
    // the Instant hit of Die cannot.
    if (!IsCurrentHero() || (damageType != DamageType::MeleeHit && damageType != DamageType::Bullet))
        return false;
    // Taking the kit from stock comes last in the test, so none is spent unless the earlier
    // conditions hold.
    if (!PickUpManager::InstanceExists() ||
        !PowerShield::BodyArmorManager::TakeOneFromStock(PickUpManager::Instance().HealthKitGameItem.Get()))
        return false;
    PlayerInteractionsManager::Player()->AddHealth(Health.Max);
    return true;
}

void HitEntity::Declare(engine::Declaration<HitEntity>& d)
{
    d.Field("Faction", &HitEntity::Faction)
        .Field("MainCollider", &HitEntity::MainCollider)
        .Field("HitEffect", &HitEntity::HitEffect)
        .Field("Immortal", &HitEntity::Immortal)
        .Field("Health", &HitEntity::Health)
        .Field("KilledByAbillity", &HitEntity::KilledByAbillity)
        .Field("Defence", &HitEntity::Defence)
        .Field("ExperienceForAKill", &HitEntity::ExperienceForAKill)
        .Field("NpcShootVectorOffset", &HitEntity::NpcShootVectorOffset)
        .Field("IsDebug", &HitEntity::IsDebug);
}

ENGINE_REGISTER_TYPE(Game::Character::HitEntity);

} // namespace Game::Character
