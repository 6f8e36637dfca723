#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/character/DamageType.h"
#include "src/character/Defence.h"
#include "src/core/CharacterStat.h"
#include "src/core/Faction.h"
#include "src/core/WeaponNameList.h"
#include "src/quests/IQuestDamageable.h"

namespace engine {
class Collider;
}

namespace Game::Character {

// Base of everything that can be hurt, killed and revived: the hero, NPCs and their ragdolls, vehicles, props,
// the boss. OnHit is the one entry point for damage; at death the entity tells the registry, raises DiedEvent
// and reports the kill to the quest events. Subclasses that replace OnHit or OnDie call the base.
class HitEntity : public engine::Component, public GlobalComponent::Qwest::IQuestDamageable {
public:
    using ApplyDamage = engine::Event<float, HitEntity*>;
    using HealthChagedEvent = engine::Event<HitEntity*>;
    using AliveStateChagedEvent = engine::Event<>;

    static constexpr int DefenceCapacity = 10;

    Game::Faction Faction = Faction::NoneFaction;
    engine::Ref<engine::Collider> MainCollider;
    HitEffectType HitEffect = HitEffectType::Blood;
    bool Immortal = false;
    engine::Vector3 LastHitVector;
    float LastDamage = 0.0f;
    engine::Ref<HitEntity> LastHitOwner;
    DamageType LastDamageType = DamageType::Instant;
    bool IsInWater = false;
    CharacterStat Health{"Health", 100.0f, 0.0f};
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    Game::Character::Defence Defence;
    float ExperienceForAKill = 100.0f;
    engine::Vector3 NpcShootVectorOffset;
    ApplyDamage DamageEvent;
    HealthChagedEvent OnHitEvent;
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;
    bool IsDebug = false;

    bool IsDead() const { return isDead; }
    bool IsVehicle() const override { return false; }
    // The aim offset in world axes of the entity (no position added).
    engine::Vector3 NPCShootVectorOffset() const;
    void SetNPCShootVectorOffset(const engine::Vector3& offset) { NpcShootVectorOffset = offset; }

    HitEntity();
    ~HitEntity() override;

    // Sizes the defence list and folds duplicate entries the data may hold; makes the registry's room for it.
    void Awake() override;

    virtual void Initialization(bool setUpHealth, bool registerIManager);
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    virtual void Resurrect(bool registerInManager);
    // An instant kill: an Instant hit of twice the health, so defence and immortality still apply.
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
                       const engine::Vector3& hitVector, float defenceReduction);
    virtual void SpecifficEffect(const engine::Vector3& hitPos);
    // Heals a living, hurt entity; always false.
    virtual bool OnHealthPickUp(float hp);
    virtual void OnDieEventCaller();
    virtual void OnDie();

    bool DeadByDamage(float damage) const { return damage >= Health.Current; }
    void SendDamageEvent(float damage, HitEntity* owner);

    static void Declare(engine::Declaration<HitEntity>& d);

protected:
    // Inside OnHit of a mortal entity, after its death check, with the damage left after defence.
    virtual void OnDamageTaken(float, HitEntity*) {}
    void MarkDead() { isDead = true; }

private:
    bool IsCurrentHero() const;
    bool UsedBodyArmor(DamageType damageType, float amount);
    bool UsedHealthKit(DamageType damageType);

    bool isDead = false;
};

} // namespace Game::Character
