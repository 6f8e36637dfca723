#pragma once

#include "src/core/WeaponTypes.h"

namespace Game {

// A weapon template as the item that sells it reads it: the damage and the attack delay the shop's bars scale
// by, and the ammunition it fires. The weapons answer.
class IWeaponTemplate {
public:
    virtual float TemplateDamage() const = 0;
    virtual float TemplateAttackDelay() const = 0;
    virtual Weapons::AmmoTypes TemplateAmmoType() const = 0;

protected:
    ~IWeaponTemplate() = default;
};

} // namespace Game
