#pragma once

#include "src/vehicles/DrivableVehicle.h"

namespace engine {
class Animator;
}

namespace Game::Vehicle {

class BikeTrigger;

// A motorbike: climbed on and off from either side, its roll free only once nobody rides it, so that a rider
// thrown off (or shot off) leaves it to fall over. A seated NPC rider hit hard enough falls off.
class DrivableMotorcycle : public DrivableVehicle {
public:
    // m/s along a contact's normal that throws an NPC rider off.
    static constexpr float SpeedForDrop = 5.0f;
    // The push on a rider shot off, per point of damage.
    static constexpr float DamageForDropMultipler = 0.003f;
    static constexpr float StopBrakeTorque = 400.0f;
    static constexpr float SteerRollShare = -0.5f;
    static constexpr float SteerRollRate = 15.0f;

    engine::Ref<engine::Transform> DriverStatPoint;
    engine::Ref<Vehicle::BikeTrigger> BikeTrigger;

    engine::Animator* animator() const;

    VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
    bool HasEnterAnimation() const override { return true; }
    bool HasExitAnimation() const override { return true; }
    bool IsControlsPlayerAnimations() const override { return false; }
    void Init() override;
    void Drive(Character::HitEntity* driver) override;
    void GetOut() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Whether the roll is held (see TwoWheeler::HoldRoll): while ridden.
    void ConstraintsSetup(bool isIn) override;
    bool RollHeld() const { return rollHeld; }
    void SteerStabilization(float steer) override;
    void ApplyStabilization(float) override {}
    void StopVehicle() override;
    engine::Vector3 GetExitPosition(bool toLeft) const override;
    // Rays to either side at half the height: only the left blocked leads to the first standing point, only
    // the right to the second (free), both to above the bike (true, blocked).
    bool IsDoorBlockedOffset(int blockedLayerMask, const engine::Transform& driver, engine::Vector3& offset,
                             bool horizontalCheckOnly) const override;
    void SetDummyDriver(NPC::DummyDriver* driver) override;
    // No entry only while it lies deep in water.
    bool IsAbleToEnter() const override;
    void Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source) override;

    static void Declare(engine::Declaration<DrivableMotorcycle>& d);

private:
    void OnDummyDamaged(float damage, Character::HitEntity* owner);
    void OnDummyGone(engine::GameObject& dummy);
    // The seated rider falls off, and the bike with nobody holding it up.
    void DropDummy(Character::HitEntity* disturber, const engine::Vector3& direction);
    void FreeBody();
    void OnReturned(engine::GameObject&);

    bool rollHeld = false;
};

} // namespace Game::Vehicle
