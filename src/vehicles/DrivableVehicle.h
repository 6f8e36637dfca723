#pragma once

#include "src/core/IInitable.h"
#include "src/vehicles/VehiclePointsContainer.h"
#include "src/vehicles/VehicleType.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationObstacle.h"

namespace engine {
class Rigidbody;
}

namespace Game::Character {
class HitEntity;
class WaterSensor;
} // namespace Game::Character

namespace Game::Vehicle {

class DriverStatus;
class VehicleController;
class VehicleSpecific;
class VehicleStatus;

// The root component of every vehicle the hero can drive. It keeps the seat and door points, the driver in
// it, its physics set-up and water checks; driving itself is done by a pooled controller it takes on Drive
// and gives back on GetOut. The kinds of vehicle override the virtual operations.
class DrivableVehicle : public engine::Component, public GlobalComponent::IInitable {
public:
    // m/s; faster than this nobody gets in.
    static constexpr float MaxSpeedToEnter = 20.0f;
    // About one twelfth: the inertia of a box per mass and squared size.
    static constexpr float MagicConstant = 0.083f;
    static constexpr float BrakeTorqueOnStart = 100.0f;
    // Seconds between the deep-water checks.
    static constexpr float WaterCheckPeriod = 0.5f;

    // Two alternative collision bodies: the substrate while nobody drives, the wheels while driven.
    engine::Ref<engine::GameObject> VehicleSubstrateColider;
    engine::Ref<engine::GameObject> Wheels;
    // The driving controller's template, taken from the pool on Drive.
    engine::Ref<engine::GameObject> VehicleControllerPrefab;
    engine::Ref<VehicleSpecific> VehicleSpecificPrefab;
    // A low-detail model shown while the hero does not drive.
    engine::Ref<engine::GameObject> SimpleModel;
    bool OnGround = true;
    float Acceleration = 1.0f;
    // km/h.
    float MaxSpeed = 100.0f;
    VehiclePointsContainer VehiclePoints;
    engine::Ref<Character::WaterSensor> WaterSensor;
    float MaxAcceptableWaterHigh = 0.8f;
    // Blend factor per frame of the hero's body onto the seat.
    float ToSitPositionLerpTic = 0.15f;
    engine::Ref<DriverStatus> CurrentDriver;
    bool AnimateGetInOut = true;
    bool DeepInWater = false;
    // Whether the driver can be hit through the vehicle.
    bool DriverIsVulnerable = true;
    // Clearances beside and above the vehicle that an exit needs.
    float ExitRightMinDistance = 1.5f;
    float ExitLeftMinDistance = 1.5f;
    float ExitUpMinDistance = 3.0f;

    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    virtual bool HasExitAnimation() const { return true; }
    virtual bool HasEnterAnimation() const { return true; }
    // Whether the vehicle drives the seated rider's animation itself.
    virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual void ApplyStabilization(float) {}
    virtual void OnDriverStatusDamageEvent(float, Character::HitEntity*) {}
    virtual void CheckLocationOnGround() { OnGround = true; }
    void Init() override;
    void DeInit() override;
    virtual bool IsAbleToEnter() const;
    // The point is nearer the vehicle's right side than its left.
    virtual bool PointOnTheLeft(const engine::Vector3& pointPosition) const;
    // Takes a controller for `driver` (the hero) unless one is attached already.
    virtual void Drive(Character::HitEntity* driver);
    virtual void GetOut();
    // Carves the body's box (the status collider's) out of the navigation mesh, also while it moves, so the
    // hero's walk to another vehicle goes round it; false when it carves already.
    virtual bool AddObstacle();
    // Destroys the obstacle, if any.
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    virtual engine::Vector3 GetExitPosition(bool toLeft) const;
    // True when the exit is blocked; `offset` is where the driver is put, from the vehicle's position: its
    // left side when free, else its right side, else above it.
    virtual bool IsDoorBlockedOffset(int blockedLayerMask, const engine::Transform& driver, engine::Vector3& offset,
                                     bool horizontalCheckOnly) const;

    bool HasObstacle() const { return static_cast<bool>(obstacle); }
    engine::Rigidbody* MainRigidbody() const;
    // The vehicle's damageable part, among its children; none without one.
    VehicleStatus* GetVehicleStatus() const;
    VehicleController* Controller() const { return controller.Get(); }
    // Signed km/h along the vehicle's forward axis.
    float Speed() const;
    void ChangeSubstrate(bool isSubstrate);
    void ResetDriver();
    // The centre of mass at `point` and the inertia of the status collider's box.
    void ApplyCenterOfMass(const engine::Transform* point);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<DrivableVehicle>& d);

private:
    engine::Routine WaterCheck();
    void OnControllerDeInit();

    engine::Ref<engine::NavigationObstacle> obstacle;
    bool statusInitialized = false;
    mutable engine::Ref<VehicleStatus> vehStatus;
    float waterDepth = -1000.0f;
    engine::Ref<VehicleController> controller;
    engine::Ref<VehicleController> oldController;
    engine::RoutineHandle waterCheck;
};

} // namespace Game::Vehicle
