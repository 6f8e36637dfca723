#pragma once

#include "src/weapons/RangedWeapon.h"

namespace Game::Weapons {

// A firearm that fires only once its barrel spins fast enough: holding the trigger spins it up, and it spins
// down once no shot was fired for a second past the attack delay.
class MinigunRangedWeapon : public RangedWeapon {
public:
    engine::Ref<engine::GameObject> RotatedObject;
    // When set, the barrel turns about this transform's up axis instead of its own x axis.
    engine::Ref<engine::Transform> RotationAxisY;
    // Barrel speed (degrees per step) above which it fires.
    float RotateToShooting = 10.0f;
    // Speed change per second of spinning up or down.
    float CrankingCounter = 1.0f;

    float CurrentRotateSpeed() const { return currentRotateSpeed; }

    RangedAttackState GetRangedAttackState() override;
    void DeInit() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<MinigunRangedWeapon>& d);

private:
    float currentRotateSpeed = 0.0f;
};

} // namespace Game::Weapons
