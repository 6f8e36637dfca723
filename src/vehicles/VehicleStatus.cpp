/*
 * Runs a vehicle's damage from the first hit to the wreck. Each hit goes through the base entity
 * first, then the rounded health picks a smoke state, and the critical state starts a fire whose
 * routine feeds further hits back through OnHit until the vehicle dies or is repaired. Death kills
 * the driver, places the wreck, sets off the blast and only then hands the root object back,
 * because the earlier steps still read its position. Smoke, wreck, blast and model are borrowed
 * from the pool, and hooks on the root's return reset this status for the next use.
 */
#include "src/vehicles/VehicleStatus.h"

#include "src/camera/collision/IgnoreCollision.h"
#include "src/character/IBlast.h"
#include "src/character/IHitEffects.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/FactionsManager.h"
#include "src/vehicles/DestroyedCar.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <array>
#include <cmath>

namespace Game::Vehicle {

using Character::CharacterController::Player;
using Character::PlayerInteractionsManager;
using engine::Vector3;

namespace {

// Null when there is no pool; callers test it and skip the pooled effect.
GlobalComponent::PoolManager* Pool()
{
    return GlobalComponent::PoolManager::InstanceExists() ? &GlobalComponent::PoolManager::Instance() : nullptr;
}

// A null entity gives false, so fire damage, which has no owner, does not count as the hero's.
bool IsPlayer(const Character::HitEntity* entity) { return dynamic_cast<const Player*>(entity) != nullptr; }

} // namespace

SmokeState VehicleStatus::CalculateSmokeState(float healthFraction, SmokeState current)
{
    for (const auto& [above, state] : SmokeRates)
        if (above < healthFraction)
            return state;
    return current;
}

// The rounding shifts the smoke limits. Of 100 health, 75 becomes 7.5, rounds to the even 8 and
// still shows None; 74 becomes 0.7 and shows Low; 25 becomes 2.5, rounds to 0.2 and is already
// Critical.
float VehicleStatus::HealthProcent() const
{
    if (Health.Max <= 0.0f)
        return 0.0f;
    // Tenths first, then the division: 5 of 100 is exactly half a tenth and goes to the even 0.
    return std::nearbyint(Health.Current * 10.0f / Health.Max) / 10.0f;
}

Character::HitEntity* VehicleStatus::GetVehicleDriver() const
{
    return rootDrivableVehicle ? rootDrivableVehicle->CurrentDriver.Get() : nullptr;
}

void VehicleStatus::Awake()
{
    HitEntity::Awake();
    if (!MainCollider)
        MainCollider = GetComponent<engine::Collider>();
    // Only a warning: UpdateSmokeState accepts an entry without a template and leaves that state
    // smokeless.
    for (const Smoke& smoke : CarSmokes)
        if (!smoke.SmokeParticle)
            engine::Log::Warning("{}: the {} smoke has no template; it shows none", gameObject().Name(),
                                 engine::EnumName(smoke.SmokeState));
}

// Passes false so that registering leaves the health alone; the reset belongs to the return to the
// pool.
void VehicleStatus::Start() { Initialization(false, true); }

void VehicleStatus::OnEnable()
{
    // Looked up at every enable, since the object may sit under another parent by then. Without a
    // DrivableVehicle above it, the topmost object stands as the root.
    rootDrivableVehicle = gameObject().GetComponentInParent<DrivableVehicle>(true);
    rootObject = rootDrivableVehicle ? &rootDrivableVehicle->gameObject() : &transform().Root().gameObject();
    if (GlobalComponent::PoolManager* pool = Pool())
        pool->AddBeforeReturnEvent(rootObject.Get(), GlobalComponent::PoolManager::PoolEvent(this, &VehicleStatus::OnRootReturned));
}

// Always registered: the damage registry must know every vehicle the hero can shoot.
void VehicleStatus::Initialization(bool setUpHealth, bool)
{
    HitEntity::Initialization(setUpHealth, true);
    // Must follow the base call: the smoke is worked out from the health just set, and full health
    // gives 1.0, which clears any smoke left over.
    if (setUpHealth)
        UpdateSmokeState();
    if (!MainCollider)
        MainCollider = GetComponent<engine::Collider>();
}

void VehicleStatus::OnRootReturned(engine::GameObject&)
{
    // Done on the way into the pool, so the next user finds the vehicle whole and able to catch
    // fire again.
    Initialization(true, true);
    burned = false;
}

void VehicleStatus::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const Vector3& hitPos, const Vector3& hitVector, float defenceReduction)
{
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Settled before the damage is dealt, because a deadly hit makes the hero get out and the
    // answer would then be different.
    const bool playersVehicle = interactions && interactions->inVehicle && rootDrivableVehicle &&
                                interactions->LastDrivableVehicle.Get() == rootDrivableVehicle.Get();
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The damage has already counted; a transformer hero's vehicle only skips the smoke, the fire
    // and the relations.
    if (playersVehicle) {
        const Player* hero = PlayerInteractionsManager::Player();
        if (hero && hero->IsTransformer)
            return;
    }
    UpdateSmokeState();
    // True again at each further hit in the critical state; the burned flag inside IgniteCar keeps
    // it to one fire.
    if (currentSmokeState == SmokeState::Critical)
        IgniteCar();
    if (!playersVehicle && IsPlayer(owner))
        WorsenRelations();
}

void VehicleStatus::SpecifficEffect(const Vector3& hitPos)
{
    if (Character::IHitEffects* effects = Character::IHitEffects::Find())
        effects->EmitHitEffect(Character::HitEffectType::Sparks, hitPos);
}

void VehicleStatus::WorsenRelations() const
{
    // An empty vehicle has nobody to offend, so shooting it changes no relations.
    Character::HitEntity* driver = GetVehicleDriver();
    if (driver && Game::FactionsManager::InstanceExists())
        Game::FactionsManager::Instance().PlayerAttackHuman(driver);
}

void VehicleStatus::UpdateSmokeState()
{
    // Leaves before the state is updated: without a SmokePoint it stays None, and hits do not
    // ignite the vehicle, though a direct IgniteCar still does.
    if (!SmokePoint)
        return;
    const SmokeState state = CalculateSmokeState(HealthProcent(), currentSmokeState);
    // An unchanged state keeps the running smoke, which would otherwise restart at every hit.
    if (state == currentSmokeState)
        return;
    currentSmokeState = state;
    GlobalComponent::PoolManager* pool = Pool();
    if (currentSmoke) {
        // Stopped before the return, as the pool will hand the same object out again.
        for (const auto& system : currentSmokeParticleSystems)
            if (system)
                system->Stop();
        if (pool)
            pool->ReturnToPool(currentSmoke.Get());
    }
    currentSmoke = nullptr;
    currentSmokeParticleSystems.clear();
    const Smoke* entry = nullptr;
    // The first entry for a state wins; later duplicates are ignored.
    for (const Smoke& smoke : CarSmokes)
        if (smoke.SmokeState == state) {
            entry = &smoke;
            break;
        }
    if (!entry || !entry->SmokeParticle || !pool)
        return;
    engine::GameObject* smoke = pool->GetFromPool(*entry->SmokeParticle);
    // A pooled object may still carry its last pose, so it is attached and then zeroed to sit
    // exactly on the point.
    smoke->transform().SetParent(&SmokePoint->transform(), false);
    smoke->transform().SetLocalPosition(Vector3::Zero());
    smoke->transform().SetLocalRotation(engine::Quaternion::Identity());
    currentSmoke = smoke;
    for (engine::ParticleSystem* system : smoke->GetComponentsInChildren<engine::ParticleSystem>()) {
        system->Play();
        currentSmokeParticleSystems.emplace_back(system);
    }
}

void VehicleStatus::IgniteCar()
{
    if (!gameObject().ActiveInHierarchy() || burned)
        return;
    // Set before the routine starts: its first hit arrives at once and leads back here through
    // OnHit, which would otherwise start fire upon fire.
    burned = true;
    if (VehicleController* controller = rootDrivableVehicle ? rootDrivableVehicle->Controller() : nullptr)
        controller->DisableEngine();
    StartRoutine(Burning());
}

// Ends by death or by Repair stopping it. If the full 10 lands each time, a vehicle with 20 health
// takes hits at 0 and 1 second and dies on the second.
engine::Routine VehicleStatus::Burning()
{
    while (!IsDead()) {
        OnHit(Character::DamageType::Instant, nullptr, BurningDamage, transform().Position(), transform().Up(), 0.0f);
        co_await engine::WaitForSeconds(BurningPeriod);
    }
}

// The fire goes out whatever the amount. If the health is still critical afterwards, the next hit
// lights it again.
void VehicleStatus::Repair(float amount)
{
    Health.Change(amount);
    UpdateSmokeState();
    if (!burned)
        return;
    if (VehicleController* controller = rootDrivableVehicle ? rootDrivableVehicle->Controller() : nullptr)
        controller->EnableEngine();
    // Stops all routines of this component, so a routine added to the class later would end here
    // too.
    StopAllRoutines();
    burned = false;
}

void VehicleStatus::AddIgnoreMarker(engine::GameObject& object)
{
    ignoreCollisionsInstance.emplace_back(object.AddComponent<Character::Collision::IgnoreCollision>());
}

void VehicleStatus::SetCameraIgnoreCollision()
{
    AddIgnoreMarker(gameObject());
    for (const auto& collider : AdditionalColliders)
        if (collider)
            AddIgnoreMarker(collider->gameObject());
    // Takes the markers off with the vehicle, so that its next use does not start with the camera
    // looking through it.
    if (GlobalComponent::PoolManager* pool = Pool(); pool && rootObject)
        pool->AddBeforeReturnEvent(rootObject.Get(),
                                   GlobalComponent::PoolManager::PoolEvent(this, &VehicleStatus::OnRootReturnedRemoveMarkers));
}

void VehicleStatus::OnRootReturnedRemoveMarkers(engine::GameObject&) { RemoveCameraIgnoreCollision(); }

void VehicleStatus::RemoveCameraIgnoreCollision()
{
    for (const auto& marker : ignoreCollisionsInstance)
        if (Character::Collision::IgnoreCollision* live = marker.Get()) {
            // Off at once; the component goes at the end of the frame.
            live->SetEnabled(false);
            engine::Object::Destroy(live);
        }
    ignoreCollisionsInstance.clear();
}

void VehicleStatus::OnDie() { OnDieAction(false); }

void VehicleStatus::OnDieAction(bool notDie)
{
    // The check for death keeps the wreck and the blast to one per life.
    if (notDie || IsDead())
        return;
    // The driver is dealt with while he is still in the seat, and gets the vehicle's last attacker
    // as his own so that the death is credited to the same one.
    if (Character::HitEntity* driver = GetVehicleDriver()) {
        driver->LastHitOwner = LastHitOwner;
        if (IsPlayer(LastHitOwner.Get()) && Game::FactionsManager::InstanceExists())
            Game::FactionsManager::Instance().CommitedACrime();
        if (!driver->IsDead())
            driver->Die(LastHitOwner.Get());
    }
    HitEntity::OnDie();
    // Both the wreck and the explosion are needed for the swap; lacking either, the vehicle is
    // dead but stays where it is.
    if (!DestroyReplace || !Explosion || !rootObject)
        return;
    // Placed before the blast, which must be told to ignore it.
    PlaceWreck();
    if (GlobalComponent::PoolManager* pool = Pool()) {
        const engine::Transform& root = rootObject->transform();
        auto* blast = pool->GetFromPool<Character::IBlast>(*Explosion, root.Position(), root.Rotation());
        if (blast) {
            const std::array<engine::GameObject*, 2> ignored{destroyedObject.Get(), &gameObject()};
            blast->SetOff(LastHitOwner.Get(), ignored);
        }
    }
    // Comes last because it gives up the root, whose position the wreck and the blast have just
    // used.
    DeInitOnExplosion();
}

void VehicleStatus::PlaceWreck()
{
    GlobalComponent::PoolManager* pool = Pool();
    if (!pool || !rootObject)
        return;
    const engine::Transform& root = rootObject->transform();
    engine::GameObject* wreck = pool->GetFromPool(*DestroyReplace, root.Position() + DestroyOffset, root.Rotation());
    if (engine::Rigidbody* body = wreck->GetComponent<engine::Rigidbody>()) {
        body->AddForce(Vector3::Up() * DeadVelocity);
        // Grows with the damage, but a last hit of 40 along a unit vector adds only 40 beside the
        // 250000 upwards.
        body->AddForce(LastHitVector * LastDamage);
        auto spin = [] { return engine::Random::Range(-DeadVelocity, DeadVelocity); };
        const float x = spin(), y = spin(), z = spin();
        body->AddTorque({x, y, z});
    }
    destroyedObject = wreck;
    // A DestroyedCar sees to its own delayed return; a plain wreck is left to the pool's timer.
    if (DestroyedCar* destroyed = wreck->GetComponent<DestroyedCar>()) {
        destroyed->Init();
        destroyed->DeInitWithDelay(ReplacementDestroyTime);
    } else {
        pool->ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
    }
}

void VehicleStatus::DeInitOnExplosion()
{
    if (!rootObject)
        return;
    GlobalComponent::PoolManager* pool = Pool();
    engine::Transform& root = rootObject->transform();
    if (DrivableVehicle* vehicle = rootDrivableVehicle.Get()) {
        vehicle->GetOut();
        vehicle->DeInit();
    }
    // The model and the smoke hang under the root but are pooled on their own, so they go back
    // first and do not disappear with it.
    if (pool) {
        if (CarSpecific* model = rootObject->GetComponentInChildren<CarSpecific>())
            pool->ReturnToPool(model);
        if (currentSmoke)
            pool->ReturnToPool(currentSmoke.Get());
    }
    // Returning the root runs UpdateSmokeState through its hook; a reference kept here would send
    // the same smoke back twice.
    currentSmoke = nullptr;
    currentSmokeParticleSystems.clear();
    Player* hero = PlayerInteractionsManager::Player();
    // He may still hang under the root after GetOut, and must be detached before it is pooled or
    // destroyed along with its children.
    if (hero && hero->transform().IsChildOf(root)) {
        hero->transform().SetParent(nullptr, true);
        // One unit to the vehicle's left, the side towards which his ragdoll is pushed below.
        hero->transform().SetPosition(hero->transform().Position() - root.Right());
        // The stand-in's death is his death in the vehicle; he dies here only when it did not reach him.
        if (!hero->IsDead())
            hero->Die();
        if (engine::GameObject* ragdoll = hero->CurrentRagdoll(); ragdoll && !hero->IsTransformer)
            for (engine::Rigidbody* part : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
                part->AddForce(-root.Right() * CorpseVelocityPower);
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            interactions->ResetGetInOutButtons();
    }
    // A vehicle placed with the city rather than taken from a pool leaves the world all the same.
    if (!pool || !pool->ReturnToPool(rootObject.Get()))
        engine::Object::Destroy(rootObject.Get());
}

void VehicleStatus::Declare(engine::Declaration<VehicleStatus>& d)
{
    // Only settings are declared; running state such as burned and currentSmoke starts from its
    // member defaults.
    d.Inherit<Character::HitEntity>()
        .Field("IsArmored", &VehicleStatus::IsArmored)
        .Field("AdditionalColliders", &VehicleStatus::AdditionalColliders)
        .Field("DestroyReplace", &VehicleStatus::DestroyReplace)
        .Field("DestroyOffset", &VehicleStatus::DestroyOffset)
        .Field("SmokePoint", &VehicleStatus::SmokePoint)
        .Field("CarSmokes", &VehicleStatus::CarSmokes)
        .Field("Explosion", &VehicleStatus::Explosion)
        .Field("ReplacementDestroyTime", &VehicleStatus::ReplacementDestroyTime);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleStatus);
