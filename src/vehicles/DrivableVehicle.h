#pragma once

#include "src/character/abilities/IDraggable.h"
#include "src/core/IInitable.h"
#include "src/core/SlowUpdateProc.h"
#include "src/core/VehicleType.h"
#include "src/progress/IVehicleFigures.h"
#include "src/quests/IQuestVehicle.h"
#include "src/vehicles/VehiclePointsContainer.h"

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {
class BoxCollider;
class MeshRenderer;
class Rigidbody;
struct Collision;
struct RaycastHit;
} // namespace engine

namespace Game::NPC {
class DummyDriver;
}

namespace Game::Character {
class HitEntity;
class WaterSensor;
} // namespace Game::Character

namespace Game::Vehicle {

class DriverStatus;
class VehicleController;
class VehicleSound;
class VehicleSource;
class VehicleSpecific;
class VehicleStatus;

ENGINE_ENUM(VehicleDoor, LeftDoor = 0, RightDoor = 1);

// The root component of every vehicle the hero can drive. It keeps the seat and door points, the driver in
// it, its paint, its physics set-up, collision damage and sounds, the water checks and the slow check that
// removes it far from the player; driving itself is done by a pooled controller it takes on Drive and gives
// back on GetOut. The kinds of vehicle override the virtual operations.
class DrivableVehicle : public engine::Component,
                        public GlobalComponent::IInitable,
                        public Character::Abilities::IDraggable,
                        public IVehicleFigures,
                        public GlobalComponent::Qwest::IQuestVehicle {
public:
    // m/s; faster than this nobody gets in.
    static constexpr float MaxSpeedToEnter = 20.0f;
    // About one twelfth: the inertia of a box per mass and squared size.
    static constexpr float MagicConstant = 0.083f;
    static constexpr float BrakeTorqueOnStart = 100.0f;
    // Seconds between the deep-water checks.
    static constexpr float WaterCheckPeriod = 0.5f;
    // Seconds between the checks that the vehicle is still in the active sectors.
    static constexpr float SectorCheckPeriod = 10.0f;
    // Closing speeds (m/s) of contacts: the strong-hit sound from the first, the other two the thresholds of
    // the hit sounds against people and big bodies, and against small loose props.
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f;
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;
    // A loose prop lighter than this sounds like a body, not like an obstacle.
    static constexpr float LightPropMass = 5.0f;
    static constexpr float AverageHumanHeight = 2.0f;
    static constexpr float AverageHumanRadius = 0.2f;

    bool DebugLog = false;

    // Two alternative collision bodies: the substrate while nobody drives, the wheels while driven.
    engine::Ref<engine::GameObject> VehicleSubstrateColider;
    engine::Ref<engine::GameObject> Wheels;
    // The driving controller's template, taken from the pool on Drive.
    engine::Ref<engine::GameObject> VehicleControllerPrefab;
    engine::Ref<VehicleSpecific> VehicleSpecificPrefab;
    engine::Ref<VehicleSound> SoundsPrefab;
    // A low-detail model shown while the hero does not drive.
    engine::Ref<engine::GameObject> SimpleModel;
    // The paint: one of m_Colors, chosen when the pool hands the vehicle out, on m_Renderers when Tuning.
    int m_ColorIndex = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> m_Renderers;
    std::vector<engine::Color> m_Colors;
    bool Tuning = false;
    bool OnGround = true;
    float Acceleration = 1.0f;
    // km/h.
    float MaxSpeed = 100.0f;
    // Collision damage: closing speed (m/s) times DamagePerSpeed, from SpeedForImpact up.
    float DamagePerSpeed = 10.0f;
    float SpeedForImpact = 7.0f;
    bool DamagingFromCollision = true;
    VehiclePointsContainer VehiclePoints;
    engine::Ref<Character::WaterSensor> WaterSensor;
    float MaxAcceptableWaterHigh = 0.8f;
    // Blend factor per frame of the hero's body onto the seat.
    float ToSitPositionLerpTic = 0.15f;
    engine::Ref<DriverStatus> CurrentDriver;
    bool AnimateGetInOut = true;
    bool DeepInWater = false;
    // The traffic's or police's driver model seated in it.
    engine::Ref<NPC::DummyDriver> DummyDriver;
    // Clearances beside and above the vehicle that an exit needs.
    float ExitRightMinDistance = 1.5f;
    float ExitLeftMinDistance = 1.5f;
    float ExitUpMinDistance = 3.0f;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    virtual bool HasExitAnimation() const { return true; }
    virtual bool HasEnterAnimation() const { return true; }
    // Whether the vehicle drives the seated rider's animation itself.
    virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual bool HasGPS() const { return true; }
    virtual void ApplyStabilization(float) {}
    virtual void OnDriverStatusDamageEvent(float, Character::HitEntity*) {}
    virtual void CheckLocationOnGround() { OnGround = true; }
    // Seats a traffic or police driver model; none is ignored.
    virtual void SetDummyDriver(NPC::DummyDriver* driver);
    void Init() override;
    void DeInit() override;
    float SpecMaxSpeed() const override { return MaxSpeed; }
    float SpecAcceleration() const override { return Acceleration; }
    virtual bool IsAbleToEnter() const;
    // The point is nearer the vehicle's right side than its left.
    virtual bool PointOnTheLeft(const engine::Vector3& pointPosition) const;
    virtual void ConstraintsSetup(bool) {}
    // Takes a controller for `driver` (the hero) unless one is attached already.
    virtual void Drive(Character::HitEntity* driver);
    virtual void SteerStabilization(float) {}
    virtual void GetOut();
    // Carves the body's box (the status collider's) out of the navigation mesh, also while it moves, so the
    // hero's walk to another vehicle goes round it; false when it carves already.
    virtual bool AddObstacle();
    // Destroys the obstacle, if any.
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    // Contacts: the collision sounds, then from SpeedForImpact up the damage and the kind's own step.
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual void CollisionSpecific(const engine::Collision&) {}
    // Plays a door on an empty vehicle.
    virtual void OpenVehicleDoor(VehicleDoor, bool) {}
    virtual engine::Vector3 GetExitPosition(bool toLeft) const;
    // True when the exit is blocked; `offset` is where the driver is put, from the vehicle's position: its
    // left side when free, else its right side, else above it.
    virtual bool IsDoorBlockedOffset(int blockedLayerMask, const engine::Transform& driver, engine::Vector3& offset,
                                     bool horizontalCheckOnly) const;
    // The hero's rope pulls the vehicle.
    void Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source) override;

    bool HasObstacle() const { return static_cast<bool>(obstacle); }
    engine::Rigidbody* MainRigidbody() const;
    engine::Vector3 BodyPosition() const override;
    VehicleList QuestModel() const override;
    // The vehicle's damageable part, among its children; none without one.
    VehicleStatus* GetVehicleStatus() const;
    VehicleController* Controller() const { return controller.Get(); }
    // Whether shots reach the driver: not through armour.
    bool DriverIsVulnerable() const;
    // Signed km/h along the vehicle's forward axis.
    float Speed() const;
    engine::Color GetVehicleColor() const;
    VehicleSource* GetVehicleSource() const { return vehicleSource.Get(); }
    engine::BoxCollider* BoxSource() const { return boxSource.Get(); }
    bool IsTransformer() const { return isTransformer; }
    void ChangeSubstrate(bool isSubstrate);
    // Paints the renderers in the vehicle's colour, when it is tuned.
    void ChangeColor(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers);
    void ResetDriver();
    // Out of the world: handed to its traffic driver, else back to its pool, else destroyed.
    void DestroyVehicle();
    // The centre of mass at `point` and the inertia of the status collider's box.
    void ApplyCenterOfMass(const engine::Transform* point);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<DrivableVehicle>& d);

protected:
    // Init's steps: the paint chosen afresh or kept, the health set up full or kept.
    void InitVehicle(bool rollColour, bool setUpHealth);

private:
    engine::Routine WaterCheck();
    void OnControllerDeInit();
    void OnDummyReturned(engine::GameObject& dummy);
    // Out unless it is in the active sectors, or the hero is in it or getting in or out.
    void CheckSector();
    bool HeroIsWithIt() const;
    void Effects(const engine::Collision& collision);
    void PlayHitSound(const engine::Vector3& point, float speed, const engine::Collision& collision);
    void DrownDummyDriver();
    // The renderer's block with the paint over it (in m_PropertyBlock).
    const engine::MaterialPropertyBlock& PaintedBlock(const engine::MeshRenderer& renderer);

    engine::Ref<engine::NavigationObstacle> obstacle;
    engine::Ref<engine::BoxCollider> boxSource;
    engine::Ref<VehicleSource> vehicleSource;
    engine::MaterialPropertyBlock m_PropertyBlock;
    SlowUpdateProc verySlowUpdateProc{[this] { CheckSector(); }, SectorCheckPeriod};
    bool statusInitialized = false;
    bool isTransformer = false;
    mutable engine::Ref<VehicleStatus> vehStatus;
    float waterDepth = -1000.0f;
    float hitTimer = 1.0f;
    engine::Ref<VehicleController> controller;
    engine::Ref<VehicleController> oldController;
    engine::RoutineHandle waterCheck;
};

} // namespace Game::Vehicle
