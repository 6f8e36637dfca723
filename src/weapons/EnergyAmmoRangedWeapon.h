#pragma once

#include "src/weapons/RangedWeapon.h"

namespace Game::Weapons {

// A firearm whose shots spend the hero's stamina instead of a cartridge: its shots are what the stamina pays
// for, it never reloads, and putting it away leaves everything as it is. Other owners shoot for free.
class EnergyAmmoRangedWeapon : public RangedWeapon {
public:
    float EnergyPerShot = 1.0f;

    int AmmoInCartridgeCount() const override;
    int AmmoCount() const override { return AmmoInCartridgeCount(); }
    std::string AmmoCountText() const override { return std::to_string(AmmoInCartridgeCount()); }
    RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;

    void DeInit() override {}

    static void Declare(engine::Declaration<EnergyAmmoRangedWeapon>& d);
};

} // namespace Game::Weapons
