#pragma once

#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/guns/GunMounts.h"

#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace Game::Vehicle {

class HelicopterController;
class HelicopterGunController;

// A helicopter: its two blades spin at the speed its controller winds them up to and run down by themselves
// once nobody flies it, the blade sound following their speed; the air holds it back the harder the faster
// they turn. Left in the air it hangs for a moment, then tips over and falls (the timed step its controller
// starts when the pilot jumps out; boarding again cancels it). Its pilot fires the guns of a pooled gun
// controller.
class DrivableHelicopter : public DrivableVehicle, public IHelicopterGunMount {
public:
    // Blade speed lost per second with nobody at the controls.
    static constexpr float BladesRunDownPerSecond = 1.0f;
    // Drag and angular drag while it stands on the ground (or nobody flies it).
    static constexpr float GroundDrag = 1.0f;

    // The gun controller's template, taken from the pool while the hero flies it.
    engine::Ref<engine::GameObject> GunController;
    engine::Ref<engine::GameObject> MinigunPoint;
    std::vector<engine::Ref<engine::GameObject>> RocketsPoints;
    // Turned about their own up axes by the blade speed (degrees per physics step).
    engine::Ref<engine::Transform> BigBlade;
    engine::Ref<engine::Transform> SmallBlade;
    // Carved into the navigation mesh with the body's own obstacle (the tail beyond the body's box).
    engine::Ref<engine::GameObject> AdditionalObstacles;
    // Drag in the air at full blade speed.
    float RigidbodyMaxDrag = 1.0f;

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    bool HasEnterAnimation() const override { return false; }
    bool HasGPS() const override { return false; }
    void Init() override;
    void DeInit() override;
    void Drive(Character::HitEntity* driver) override;
    void GetOut() override;
    bool AddObstacle() override;
    void RemoveObstacle() override;
    // Never without its blades.
    bool IsAbleToEnter() const override;

    float CurrentBladesRotateSpeed() const { return bladesRotateSpeed; }
    void SetCurrentBladesRotateSpeed(float speed) { bladesRotateSpeed = speed; }
    float MaxBladeRotateSpeed() const { return maxBladeRotateSpeed; }
    bool HasBlades() const { return BigBlade && SmallBlade; }
    // Its controller's ground test while a helicopter controller flies it; true when nobody does.
    bool IsGrounded() const override;
    engine::GameObject* GetMinigunPoint() const override { return MinigunPoint.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& GetRocketsPoints() const override { return RocketsPoints; }
    HelicopterGunController* Guns() const { return gunControllerLocal.Get(); }
    // After `delay` seconds the empty helicopter tips over and falls, unless someone boards it first.
    void TipOverAfter(float delay);
    void CancelTipOver();
    bool TipOverPending() const { return static_cast<bool>(tipOver); }

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<DrivableHelicopter>& d);

private:
    engine::Routine TipOver(float delay);
    HelicopterController* Flying() const;
    void SpinBlades(float deltaTime);
    void BladeSound();
    void AirDrag();
    void ReturnGuns();

    float bladesRotateSpeed = 0.0f;
    float maxBladeRotateSpeed = 1.0f;
    engine::Ref<engine::AudioSource> bladesAudioSource;
    engine::RoutineHandle tipOver;
    engine::Ref<HelicopterGunController> gunControllerLocal;
};

} // namespace Game::Vehicle
