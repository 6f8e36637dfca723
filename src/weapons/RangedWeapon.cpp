/*
 * Runs the firing, ammunition and reload cycle of firearms. An attack asks PrepareAttack for
 * leave, which checks the state and spends the round; each pellet is then cast through
 * TargetManager and handed to AfterShot for damage, trace and alarm. An empty cartridge leads from
 * GetRangedAttackState through CheckRecharge to a timed routine, and RechargeFinish moves rounds
 * over from the reserve. Init has to run once the owner is known, because it sets the player, the
 * ammo container and the layer mask that the other methods read.
 */
#include "src/weapons/RangedWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "src/camera/MultiCamera.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/combat/EntityManager.h"
#include "src/combat/TargetManager.h"
#include "src/npc/FactionsManager.h"
#include "src/progress/StatsManager.h"
#include "src/services/HelpfullAdsManager.h"
#include "src/weapons/AmmoManager.h"
#include "src/weapons/HeroWeapons.h"
#include "src/weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>

namespace Game::Weapons {

Character::CharacterStat* RangedWeapon::HeroStamina() const { return player ? player->StaminaStat() : nullptr; }

bool RangedWeapon::InDefaultHeroHand() const { return player && DefaultHeroRangedWeapon() == this; }

int RangedWeapon::AmmoInCartridgeCount() const
{
    // An energy weapon in the hero's hands counts shots by stamina: 25 points at a cost of 10 give
    // 2. Without a stamina stat the stored cartridge count is used.
    if (EnergyCost > 0.0f)
        if (const Character::CharacterStat* stamina = HeroStamina())
            return static_cast<int>(stamina->Current / EnergyCost);
    return ammoInCartridgeCount;
}

void RangedWeapon::SetAmmoInCartridgeCount(int value) { ammoInCartridgeCount = value; }

int RangedWeapon::Reserve() const
{
    // The container takes precedence over the weapon's own count; SetReserve makes the same
    // choice, so both work on one store.
    const JointAmmoContainer* container = AmmoContainer.Get();
    return container ? container->AmmoCount() : AmmoOutOfCartridgeCount;
}

void RangedWeapon::SetReserve(int value)
{
    if (JointAmmoContainer* container = AmmoContainer.Get())
        container->SetAmmoCount(value);
    else
        AmmoOutOfCartridgeCount = value;
}

int RangedWeapon::AmmoCount() const { return Reserve() + ammoInCartridgeCount; }

std::string RangedWeapon::AmmoCountText() const
{
    std::string text = std::to_string(AmmoInCartridgeCount());
    if (IsFiniteAmmo)
        text += " / " + std::to_string(Reserve());
    return text;
}

bool RangedWeapon::StoresAmmo() const
{
    // The loaded count is stored for the current hero's weapons that use rounds; an energy weapon
    // draws on stamina and has no cartridge worth keeping.
    return player && EnergyCost <= 0.0f && AmmoContainer && player == Character::PlayerInteractionsManager::Player();
}

void RangedWeapon::CartridgeChanged()
{
    // The container is brought up to date before the event, so that a listener reading it sees the
    // new count.
    if (StoresAmmo())
        AmmoContainer->SetLoaded(ammoInCartridgeCount);
    AmmoChangedEvent.Invoke(this);
}

engine::Vector3 RangedWeapon::GetScatterVector() const
{
    if (ScatterAngle == 0.0f)
        return engine::Vector3::Zero();
    // Squaring r gathers shots near the centre: r = 0.5 gives a quarter of the full radius, so
    // about half the shots fall within that quarter.
    const float r = engine::Random::value();
    const float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    const float radius = r * r * maxScatterRadius * (player ? HeroStat(StatsList::ScatterBullets) : 1.0f);
    const engine::Transform& frame = Muzzle ? *Muzzle.Get() : (WeaponOwner() ? WeaponOwner()->transform() : transform());
    // The offset lies in the plane across the frame's forward axis and is meant to be added to a
    // direction of unit length.
    return frame.Up() * (radius * std::sin(angle)) + frame.Right() * (radius * std::cos(angle));
}

// Runs from 0 at the start of a reload to 1 at its end; outside a reload the value keeps growing.
float RangedWeapon::GetRechargeStatus() const { return (engine::Time::Now() - rechargeStartTime) / RechargeDelay; }

bool RangedWeapon::FriendlyInLineOfFire()
{
    const Character::HitEntity* owner = WeaponOwner();
    // A zero mask means the character layer was not found, and the probe is then left out.
    if (!owner || !characterLayerMask.Get())
        return false;
    const engine::Vector3 direction = owner->transform().Forward();
    // The muzzle sits at the end of the animated arm: its world place costs the bones above it, so it is
    // asked for only when a ray is cast.
    const auto muzzleRay = [&] { return engine::Ray(Muzzle ? Muzzle->Position() : transform().Position(), direction); };
    // The hero is probed afresh on each call and along the camera's ray, since that is where the
    // crosshair attack goes.
    if (player) {
        const Combat::TargetManager* aiming = Combat::TargetManager::Instance();
        return ProbeLineOfFire(aiming && aiming->Camera ? aiming->GetCameraScreenPointToRay() : muzzleRay());
    }
    const float now = engine::Time::Now();
    static const float turnCos = std::cos(FriendProbeTurnDegrees * engine::Mathf::Deg2Rad);
    // For other owners the last answer is reused until it is too old or the owner has turned. The
    // dot product of two unit directions is the cosine of the angle between them, so a value below
    // turnCos means a turn beyond the limit.
    if (!lastFriendProbe || now - lastFriendProbe->time >= FriendProbePeriod ||
        engine::Vector3::Dot(direction, lastFriendProbe->direction) < turnCos)
        lastFriendProbe = FriendProbe{now, direction, ProbeLineOfFire(muzzleRay())};
    return lastFriendProbe->friendly;
}

bool RangedWeapon::ProbeLineOfFire(const engine::Ray& ray) const
{
    // The owner is dereferenced below, so the caller has to rule out null first.
    const Character::HitEntity* owner = WeaponOwner();
    engine::RaycastHit hit;
    // The mask holds the character layer alone, so a wall on another layer does not end the ray.
    if (!engine::Physics::Raycast(ray, hit, AttackDistance, characterLayerMask.Get()))
        return false;
    const auto* entity = hit.collider->gameObject().GetComponent<Character::HitEntity>();
    return entity && entity != owner &&
           FactionsManager::Instance().GetRelations(entity->Faction, owner->Faction) == Relations::Friendly;
}

std::optional<RangedAttackState> RangedWeapon::HeldAttackState()
{
    // Stamped on each poll, not just on shots: Update reads it to decide whether a big gun's model
    // stays visible.
    LastGetStateTime = engine::Time::Now();
    // The order sets the priority: a friend in the way is reported even during cooldown, and
    // cooldown hides a running reload.
    if (FriendlyInLineOfFire())
        return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown())
        return RangedAttackState::Idle;
    if (IsRecharging)
        return RangedAttackState::Recharge;
    // An empty result means nothing holds the weapon back and the caller goes on to look at
    // ammunition.
    return std::nullopt;
}

RangedAttackState RangedWeapon::GetRangedAttackState()
{
    if (const std::optional<RangedAttackState> held = HeldAttackState())
        return *held;
    if (AmmoInCartridgeCount() > 0)
        return RangedAttackState::Shoot;
    CheckRecharge();
    // CheckRecharge may just have begun a reload, so the flag is asked again. An energy weapon
    // reports Idle instead, as a reload does not bring back its stamina.
    if (IsRecharging && EnergyCost <= 0.0f)
        return RangedAttackState::Recharge;
    return RangedAttackState::Idle;
}

void RangedWeapon::CheckRecharge()
{
    const int reserve = Reserve();
    // Endless ammunition reloads with an empty reserve; a full cartridge starts nothing.
    if (!IsRecharging && (reserve > 0 || !IsFiniteAmmo) && ammoInCartridgeCount < AmmoCartridgeCapacity)
        CheckRechargeRoutine();
    // Help is offered when the reserve of the hero's default weapon has run out, whether or not
    // rounds are still loaded.
    if (reserve <= 0 && IsFiniteAmmo && InDefaultHeroHand() && Services::HelpfullAdsManager::InstanceExists())
        Services::HelpfullAdsManager::Instance()->OfferAssistance(
            EnergyCost > 0.0f ? Services::HelpfullAdsType::Stamina : Services::HelpfullAdsType::Ammo, {});
}

void RangedWeapon::CheckRechargeRoutine()
{
    if (IsRecharging || !gameObject().ActiveInHierarchy())
        return;
    rechargeRoutine = StartRoutine(RechargeRoutine());
}

engine::Routine RangedWeapon::RechargeRoutine()
{
    RechargeStart();
    co_await engine::WaitForSeconds(RechargeDelay);
    // The handle is cleared first because RechargeFinish stops the routine it names, which here
    // would be the one now running.
    rechargeRoutine = {};
    RechargeFinish();
}

void RangedWeapon::RechargeStart()
{
    IsRecharging = true;
    rechargeStartTime = engine::Time::Now();
    RechargeStartedEvent.Invoke(this);
    // Update leaves the model alone during a reload, so it has to be shown here at the start.
    if (BigGun)
        SetWeaponObjectsActive(true);
}

void RangedWeapon::RechargeFinish()
{
    // Init and OnDisable finish a reload early; a routine still waiting is stopped so that it does
    // not finish the reload a second time.
    if (rechargeRoutine)
        StopRoutine(rechargeRoutine);
    IsRecharging = false;
    if (IsFiniteAmmo) {
        const int reserve = Reserve();
        // With a capacity of 30, 12 loaded and 10 in reserve there is room for 18, so 10 move,
        // leaving 22 and 0. The inner max keeps the upper bound from dropping below zero when the
        // cartridge is overfull, which std::clamp does not allow.
        const int moved = std::clamp(reserve, 0, std::max(0, AmmoCartridgeCapacity - ammoInCartridgeCount));
        ammoInCartridgeCount += moved;
        SetReserve(reserve - moved);
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    CartridgeChanged();
    RechargeSuccessfullEvent.Invoke(this);
}

void RangedWeapon::Discharge()
{
    // Finite rounds go back to the reserve; endless ones are simply dropped, as RechargeFinish
    // refills them without cost.
    if (IsFiniteAmmo && ammoInCartridgeCount > 0)
        SetReserve(Reserve() + ammoInCartridgeCount);
    ammoInCartridgeCount = 0;
    if (StoresAmmo())
        AmmoContainer->SetLoaded(0);
}

void RangedWeapon::ChangeAmmo(int amount)
{
    Character::CharacterStat* stamina = EnergyCost > 0.0f ? HeroStamina() : nullptr;
    // For an energy weapon the size of a non-positive amount does not matter: one call takes
    // EnergyCost from stamina once.
    if (amount <= 0 && stamina) {
        stamina->Change(-EnergyCost);
    } else if (amount <= 0) {
        ammoInCartridgeCount += amount;
    } else {
        // Gained rounds go to the reserve and reach the cartridge through a reload.
        SetReserve(Reserve() + amount);
    }
    CartridgeChanged();
}

int RangedWeapon::PelletCount() const
{
    if (RangedWeaponType == Weapons::RangedWeaponType::Shotgun)
        return std::max(0, ShotgunBulletsCount);
    return 1;
}

bool RangedWeapon::PrepareAttack()
{
    if (GetRangedAttackState() != RangedAttackState::Shoot)
        return false;
    lastAttackTime = engine::Time::Now();
    // One round pays for the whole shot: a shotgun with 8 pellets still spends 1.
    ChangeAmmo(-1);
    PerformAttackEvent.Invoke(this);
    // The callers dereference the manager without a check of their own, so they must stop on
    // false. By then the round is spent and the attack event raised.
    return Combat::TargetManager::Instance() != nullptr;
}

void RangedWeapon::AfterShot(Character::HitEntity* owner, const Combat::CastResult& result, const engine::Vector3& direction)
{
    Character::HitEntity* victim = result.HitEntity.Get();
    // A hit on anything but an enemy deals no damage here, yet still leaves its trace, raises the
    // event and sounds the alarm.
    if (result.TargetType == Combat::TargetType::Enemy && victim) {
        InflictDamageEvent.Invoke(this, owner, victim, result.HitPosition, result.HitVector, DefenceIgnorence);
        PlayHitSound(result.HitPosition);
    }
    MakeShootTrace(direction, result.RayLength);
    // Set before the event, so that its listeners can read where this pellet went; the next pellet
    // overwrites both values.
    LastHitDirectionVector = direction;
    LastHitPosition = result.HitPosition;
    AfterAttackEvent.Invoke(this);
    OnShootAlarm(owner, victim);
}

void RangedWeapon::Attack(Character::HitEntity* owner)
{
    if (!PrepareAttack())
        return;
    Combat::TargetManager& aiming = *Combat::TargetManager::Instance();
    for (int pellet = PelletCount(); pellet > 0; --pellet) {
        engine::Vector3 direction;
        const Combat::CastResult& result =
            aiming.ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
        AfterShot(owner, result, direction);
    }
}

void RangedWeapon::Attack(Character::HitEntity* owner, const engine::Vector3& direction)
{
    if (!PrepareAttack())
        return;
    Combat::TargetManager& aiming = *Combat::TargetManager::Instance();
    for (int pellet = PelletCount(); pellet > 0; --pellet) {
        // Scatter is drawn anew for each pellet. It is an offset at unit distance, so it matches
        // ScatterAngle when the direction has length one.
        const engine::Vector3 scattered = direction + GetScatterVector();
        const engine::Transform* muzzle = Muzzle.Get();
        // The origin is the muzzle if there is one, then the owner, and last the weapon's own
        // position.
        const Combat::CastResult& result =
            muzzle ? aiming.ShootFromAt(owner, muzzle->Position(), scattered.Normalized(), AttackDistance)
            : owner ? aiming.ShootAt(*owner, scattered, AttackDistance)
                    : aiming.ShootFromAt(owner, transform().Position(), scattered, AttackDistance);
        AfterShot(owner, result, scattered);
    }
}

void RangedWeapon::Attack(Character::HitEntity* owner, Character::HitEntity* victim)
{
    // Checked before the attack starts, so a missing victim costs no round.
    if (!victim)
        return;
    const engine::Vector3 target = victim->transform().Position();
    // From a muzzle the aim is the victim's position raised by its offset; without one it runs
    // from position to position and keeps its full length.
    const engine::Vector3 direction =
        Muzzle ? (target + victim->NPCShootVectorOffset() - Muzzle->Position()).Normalized()
               : target - (owner ? owner->transform().Position() : transform().Position());
    Attack(owner, direction);
}

void RangedWeapon::OnShootAlarm(Character::HitEntity* owner, Character::HitEntity* victim) const
{
    // Shots of other characters raise no alarm, nor does a hero's weapon whose range is zero or
    // less.
    if (!player || ShootAlarmRange <= 0.0f || !owner)
        return;
    const engine::Vector3 position = Muzzle ? Muzzle->Position() : transform().Position();
    Combat::EntityManager::Instance().OverallAlarm(WeaponOwner(), victim, position, ShootAlarmRange);
}

void RangedWeapon::MakeShootTrace(const engine::Vector3& direction, float traceLength) const
{
    if (!Tracer || !Muzzle)
        return;
    if (WeaponManager* manager = WeaponManager::Instance())
        manager->StartTraceSfx(*Muzzle.Get(), Tracer.Get(), direction, traceLength);
}

void RangedWeapon::SetWeaponObjectsActive(bool active)
{
    // The weapon's own object is passed over: if it were switched off, this component's Update
    // could not show the parts again.
    for (const auto& ref : WeaponObjects)
        if (engine::GameObject* object = ref.Get(); object && object != &gameObject() && object->ActiveSelf() != active)
            object->SetActive(active);
}

void RangedWeapon::Init()
{
    Weapon::Init();
    // An answer found for the previous owner must not serve the new one.
    lastFriendProbe.reset();
    if (charactetLayerNumber.Get() < 0) {
        charactetLayerNumber.Get() = engine::Layers::NameToLayer("Character");
        // Layer 8, for example, gives the mask 256. If the name is unknown the number stays
        // negative, and the lookup is repeated at the next Init.
        characterLayerMask.Get() = charactetLayerNumber.Get() >= 0 ? 1 << charactetLayerNumber.Get() : 0;
    }
    player = dynamic_cast<Character::CharacterController::Player*>(WeaponOwner());
    if (player)
        if (AmmoManager* ammo = AmmoManager::Instance())
            AmmoContainer = ammo->GetContainer(AmmoType);
    // Loads an empty weapon at once, without the reload delay. It comes after the container is
    // chosen so that the rounds are drawn from the right reserve.
    if (AmmoInCartridgeCount() < 1)
        RechargeFinish();
}

void RangedWeapon::DeInit()
{
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
    // Loaded rounds are returned when the weapon is put away; the events are already cleared, so
    // their old listeners hear nothing more.
    Discharge();
}

void RangedWeapon::Awake()
{
    Weapon::Awake();
    // The tangent turns the angle into a sideways offset per unit of distance: 5 degrees give
    // about 0.087, or 0.87 at ten units.
    maxScatterRadius = std::tan(ScatterAngle * engine::Mathf::Deg2Rad);
    if (DebugLog)
        engine::Log::Info(Name + " max scatter radius " + std::to_string(maxScatterRadius));
    if (!Muzzle) {
        Muzzle = transform().Find(std::string(MuzzleName));
        if (!Muzzle)
            engine::Log::Error("Can't find Muzzle");
    }
    Archetype = WeaponArchetype::Ranged;
    rechargeRoom = engine::RoutineFrameRoom(RechargeRoutine());
    if (WeaponObjects.empty())
        WeaponObjects.emplace_back(&gameObject());
}

void RangedWeapon::Update()
{
    if (!BigGun || IsRecharging)
        return;
    // Parts of a big gun are hidden once nobody has asked for its state for
    // TimeToDisableBigGunModel, and come back with the next poll.
    SetWeaponObjectsActive(engine::Time::Now() - LastGetStateTime <= TimeToDisableBigGunModel);
}

void RangedWeapon::OnDisable()
{
    // Completing the reload here clears IsRecharging; left set with no routine to end it, the flag
    // would keep HeldAttackState from letting the weapon fire again.
    if (IsRecharging)
        RechargeFinish();
}

void RangedWeapon::Declare(engine::Declaration<RangedWeapon>& d)
{
    d.Inherit<Weapon>()
        .Field("RangedWeaponType", &RangedWeapon::RangedWeaponType)
        .Field("BigGun", &RangedWeapon::BigGun)
        .Field("ShotSfx", &RangedWeapon::ShotSfx)
        .Field("Tracer", &RangedWeapon::Tracer)
        .Field("RechargeSound", &RangedWeapon::RechargeSound)
        .Field("ShotgunBulletsCount", &RangedWeapon::ShotgunBulletsCount)
        .Field("RechargeDelay", &RangedWeapon::RechargeDelay)
        .Field("ScatterAngle", &RangedWeapon::ScatterAngle)
        .Field("FireKickPower", &RangedWeapon::FireKickPower)
        .Field("IsFiniteAmmo", &RangedWeapon::IsFiniteAmmo)
        .Field("ShootAlarmRange", &RangedWeapon::ShootAlarmRange)
        .Field("Muzzle", &RangedWeapon::Muzzle)
        .Field("IgnoreMuzzleDirection", &RangedWeapon::IgnoreMuzzleDirection)
        .Field("RangedFireDistanceNPC", &RangedWeapon::RangedFireDistanceNPC)
        .Field("AmmoCartridgeCapacity", &RangedWeapon::AmmoCartridgeCapacity)
        .Field("AmmoOutOfCartridgeCount", &RangedWeapon::AmmoOutOfCartridgeCount)
        .Field("EnergyCost", &RangedWeapon::EnergyCost);
}

ENGINE_REGISTER_TYPE(Game::Weapons::RangedWeapon);

} // namespace Game::Weapons
