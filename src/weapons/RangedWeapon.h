#pragma once

#include "engine/core/Component.h"
#include "engine/core/RoutineFrameRoom.h"
#include "src/combat/IWeaponInHand.h"
#include "src/core/PerRun.h"
#include "src/weapons/Weapon.h"

#include <optional>
#include <string_view>

namespace engine {
class Transform;
struct Ray;
}

namespace Game::Character {
class CharacterStat;
namespace CharacterController {
class Player;
}
} // namespace Game::Character

namespace Game::Combat {
struct CastResult;
}

namespace Game::Weapons {

class JointAmmoContainer;

// A firearm: a cartridge loaded from a reserve (the hero's shared container of its ammunition type, or its
// own count), reloads, scatter and shotgun pellets. Each pellet is resolved by the targeting service; a hit on
// an enemy raises the damage event.
class RangedWeapon : public Weapon, public Combat::IAimedFirearm {
public:
    static constexpr int TimeToDisableBigGunModel = 1;
    static constexpr std::string_view MuzzleName = "Muzzle";
    static constexpr float FriendProbePeriod = 0.2f;
    static constexpr float FriendProbeTurnDegrees = 10.0f;

    Weapons::RangedWeaponType RangedWeaponType = Weapons::RangedWeaponType::None;
    bool BigGun = false;
    ShotSFXType ShotSfx = ShotSFXType::Gun;
    engine::Ref<engine::GameObject> Tracer;
    std::shared_ptr<engine::AudioClip> RechargeSound;
    int ShotgunBulletsCount = 8;
    float RechargeDelay = 1.0f;
    // Half-angle of the scatter cone in degrees; 0 = none.
    float ScatterAngle = 0.0f;
    float FireKickPower = 0.0f;
    // False: shots cost nothing from the reserve and reloads fill the cartridge.
    bool IsFiniteAmmo = true;
    float ShootAlarmRange = 10.0f;
    engine::Ref<engine::Transform> Muzzle;
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    engine::Ref<JointAmmoContainer> AmmoContainer;
    float RangedFireDistanceNPC = 15.0f;
    int AmmoCartridgeCapacity = 1;
    int AmmoOutOfCartridgeCount = 0;
    // Stamina per shot; above 0 the hero's shots spend stamina.
    float EnergyCost = 0.0f;
    engine::Vector3 LastHitDirectionVector;
    engine::Vector3 LastHitPosition;
    float LastGetStateTime = 0.0f;

    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    // After every shot or pellet; unlike the others it may have several listeners.
    engine::Event<Weapon*> AfterAttackEvent;

    virtual int AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int value);
    virtual int AmmoCount() const;
    virtual std::string AmmoCountText() const;
    virtual RangedAttackState GetRangedAttackState();
    virtual void ChangeAmmo(int amount);

    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    const engine::Transform* AimMuzzle() const override { return Muzzle.Get(); }
    bool AimIgnoresMuzzleDirection() const override { return IgnoreMuzzleDirection; }
    float AimDistance() const override { return AttackDistance; }
    engine::Vector3 ScatterVector() const { return GetScatterVector(); }
    engine::Vector3 GetScatterVector() const;
    float GetRechargeStatus() const;
    float MaxScatterRadius() const { return maxScatterRadius; }
    void RechargeCall() { CheckRechargeRoutine(); }
    void PlayRechargeSound(engine::AudioSource* audioSource) const { PlaySound(audioSource, RechargeSound); }
    void RechargeFinish();
    void Discharge();
    // The shot's trace from the muzzle, when the weapon has a tracer.
    void MakeShootTrace(const engine::Vector3& direction, float traceLength) const;
    void SetScatterCalculateFromMuzzle(bool value) { scatterCalculateFromMuzzle = value; }
    bool ScatterCalculateFromMuzzle() const { return scatterCalculateFromMuzzle; }

    void Init() override;
    void DeInit() override;
    void Attack(Character::HitEntity* owner) override;
    void Attack(Character::HitEntity* owner, const engine::Vector3& direction) override;
    void Attack(Character::HitEntity* owner, Character::HitEntity* victim) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<RangedWeapon>& d);

protected:
    // The reserve the cartridge loads from: the container's count, or the weapon's own.
    int Reserve() const;
    void SetReserve(int value);
    // The hero's firearm whose ammunition is stored: a non-energy weapon of the default hero.
    bool StoresAmmo() const;
    // The stamina the hero's shots spend; none for other owners and a hero without a stat table.
    Character::CharacterStat* HeroStamina() const;
    // The weapon the default hero holds in hand.
    bool InDefaultHeroHand() const;
    // Spends the trigger pull when the state allows a shot; false otherwise.
    bool PrepareAttack();
    // Pellets of one trigger pull.
    int PelletCount() const;
    // Whether a friendly character stands in the line of fire within AttackDistance. The hero's aim follows
    // the camera and is probed at every ask; another owner's answer is kept for FriendProbePeriod while it
    // faces within FriendProbeTurnDegrees of the probed direction (a brain asks every step, and the probe is a
    // long ray through the city).
    bool FriendlyInLineOfFire();
    bool ProbeLineOfFire(const engine::Ray& ray) const;
    // Notes the time of the ask; the state a friend in the line of fire, the cooldown or a reload under way holds
    // the weapon in, whatever its ammunition; none when nothing does.
    std::optional<RangedAttackState> HeldAttackState();
    void CheckRecharge();
    void CheckRechargeRoutine();
    // The cartridge changed: listeners hear it and the hero's stored total follows.
    void CartridgeChanged();
    // The hero's shot raises an alarm of ShootAlarmRange around the muzzle, naming the victim.
    void OnShootAlarm(Character::HitEntity* owner, Character::HitEntity* victim) const;

    Character::CharacterController::Player* player = nullptr;
    float maxScatterRadius = 0.0f;
    int ammoInCartridgeCount = 0;
    float rechargeStartTime = 0.0f;

private:
    engine::Routine RechargeRoutine();
    void RechargeStart();
    void SetWeaponObjectsActive(bool active);
    // Steps after a pellet's ray: damage to an enemy, the hit sound, the trace, the last hit and the alarm.
    void AfterShot(Character::HitEntity* owner, const Combat::CastResult& result, const engine::Vector3& direction);

    // Looked up once per run of the runtime, so a layer table of one run never reaches the next.
    static inline PerRun<int> charactetLayerNumber{-1};
    static inline PerRun<int> characterLayerMask{0};
    engine::RoutineHandle rechargeRoutine;
    // Every weapon of the pools may reload at the same moment (a crowd emptying its guns together).
    engine::RoutineFrameRoom rechargeRoom;
    bool scatterCalculateFromMuzzle = false;
    // The last probe of an owner other than the hero; none after the weapon is taken in hand.
    struct FriendProbe {
        float time = 0.0f;
        engine::Vector3 direction;
        bool friendly = false;
    };
    std::optional<FriendProbe> lastFriendProbe;
};

} // namespace Game::Weapons
