#pragma once

#include "src/core/WeaponTypes.h"
#include "src/progress/GameItem.h"
#include "src/progress/WeaponTemplate.h"

namespace Game {

// A weapon item: the weapon template a slot equipped with it holds.
class GameItemWeapon : public GameItem {
public:
    static constexpr float DamageLimit = 300.0f;

    engine::Ref<IWeaponTemplate> Weapon;

    // The largest damage (held to DamageLimit) and the shortest attack delay of every weapon item initialised
    // so far: the scale of the shop's bars.
    static inline float maxDamage = 0.0f;
    static inline float minAttackDelay = 0.0f;

    void Init() override;
    // Parameter 0: this item's weapon template.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;
    // The ammunition the weapon fires; None for a melee weapon or without a weapon.
    Weapons::AmmoTypes AmmoType() const;

    static void Declare(engine::Declaration<GameItemWeapon>& d);
};

} // namespace Game
