#pragma once

#include "src/character/HitEntity.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace Game::Character::Collision {
class IgnoreCollision;
}

namespace Game::Vehicle {

class DrivableVehicle;

// How thick the smoke over a hurt vehicle is.
ENGINE_ENUM(SmokeState, None = 0, Low = 1, Medium = 2, Critical = 3);

// The smoke effect shown in one state.
struct Smoke {
    Vehicle::SmokeState SmokeState = SmokeState::None;
    engine::Ref<engine::GameObject> SmokeParticle;

    static void DeclareFields(engine::RecordFields<Smoke>& f)
    {
        f.Field("SmokeState", &Smoke::SmokeState).Field("SmokeParticle", &Smoke::SmokeParticle);
    }
};

// The damageable part of a vehicle; its parent is the vehicle's root object, the one the pool owns. It smokes
// thicker as it is hurt, burns once its health is critical, blames the hero for shots at a driven vehicle, and
// on death swaps the vehicle for a wreck with an explosion. Health is not kept: every vehicle the pool hands
// out starts whole.
class VehicleStatus : public Character::HitEntity {
public:
    // The wreck's upward push, and the range of its random spin on each axis.
    static constexpr float DeadVelocity = 250000.0f;
    // The sideways push of the hero's ragdoll thrown out of an exploding vehicle.
    static constexpr float CorpseVelocityPower = 10.0f;
    // The health fraction above which each state shows, thickest last.
    static constexpr std::array<std::pair<float, SmokeState>, 4> SmokeRates{{{0.75f, SmokeState::None},
                                                                             {0.5f, SmokeState::Low},
                                                                             {0.25f, SmokeState::Medium},
                                                                             {0.0f, SmokeState::Critical}}};
    // The fire's damage, at once and then once a period.
    static constexpr float BurningDamage = 10.0f;
    static constexpr float BurningPeriod = 1.0f;

    // An armoured vehicle keeps its driver out of the shots.
    bool IsArmored = false;
    // Further colliders the view collision looks through while the hero drives.
    std::vector<engine::Ref<engine::Collider>> AdditionalColliders;
    // The wreck, placed at the vehicle's position plus DestroyOffset (in world axes).
    engine::Ref<engine::GameObject> DestroyReplace;
    engine::Vector3 DestroyOffset;
    // Where the smoke comes out; none smokes nowhere.
    engine::Ref<engine::GameObject> SmokePoint;
    std::vector<Smoke> CarSmokes;
    engine::Ref<engine::GameObject> Explosion;
    // Seconds the wreck stays.
    float ReplacementDestroyTime = 5.0f;

    // The state of a health fraction: that of the first rate below it; none below it keeps `current`.
    static SmokeState CalculateSmokeState(float healthFraction, SmokeState current);

    // The health fraction to the nearest tenth, halves to the even tenth.
    float HealthProcent() const;
    SmokeState CurrentSmokeState() const { return currentSmokeState; }
    bool Burned() const { return burned; }
    // The last wreck this status left.
    engine::GameObject* DestroyedObject() const { return destroyedObject.Get(); }
    // The vehicle's present driver; none when it is empty.
    HitEntity* GetVehicleDriver() const;
    DrivableVehicle* RootVehicle() const { return rootDrivableVehicle.Get(); }
    bool IsVehicle() const override { return true; }

    void Initialization(bool setUpHealth, bool registerInManager) override;
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction) override;
    void SpecifficEffect(const engine::Vector3& hitPos) override;
    void OnDie() override;
    // Does nothing with notDie; otherwise the driver dies with the vehicle, which leaves a wreck and explodes.
    void OnDieAction(bool notDie);
    // Heals (or hurts) by `amount`; a burning vehicle stops burning and its engine starts again.
    void Repair(float amount);
    // Sets the vehicle on fire, unless it burns already or is inactive.
    void IgniteCar();
    // The view collision looks through this collider and the additional ones until the markers are removed
    // (at the latest when the vehicle goes back to its pool).
    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    static void Declare(engine::Declaration<VehicleStatus>& d);

private:
    void UpdateSmokeState();
    void WorsenRelations() const;
    void DeInitOnExplosion();
    void PlaceWreck();
    void OnRootReturned(engine::GameObject& root);
    void OnRootReturnedRemoveMarkers(engine::GameObject& root);
    void AddIgnoreMarker(engine::GameObject& object);
    engine::Routine Burning();

    engine::Ref<DrivableVehicle> rootDrivableVehicle;
    engine::Ref<engine::GameObject> rootObject;
    engine::Ref<engine::GameObject> destroyedObject;
    engine::Ref<engine::GameObject> currentSmoke;
    std::vector<engine::Ref<engine::ParticleSystem>> currentSmokeParticleSystems;
    std::vector<engine::Ref<Character::Collision::IgnoreCollision>> ignoreCollisionsInstance;
    SmokeState currentSmokeState = SmokeState::None;
    bool burned = false;
};

} // namespace Game::Vehicle
