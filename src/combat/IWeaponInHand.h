#pragma once

#include "src/core/WeaponNameList.h"

namespace engine {
class Transform;
}

namespace Game::Combat {

// What the aim reads of the firearm a shot leaves: its muzzle (none: the shot leaves from the shooter),
// whether the muzzle may face away from the aim point, and its reach. The ranged weapons answer.
class IAimedFirearm {
public:
    virtual const engine::Transform* AimMuzzle() const = 0;
    virtual bool AimIgnoresMuzzleDirection() const = 0;
    virtual float AimDistance() const = 0;

protected:
    ~IAimedFirearm() = default;
};

// The weapon a character holds as combat reads it: the name a kill is counted under and the firearm his shots
// leave (none for fists or a melee weapon). The weapon controller answers.
class IWeaponInHand {
public:
    virtual WeaponNameList WeaponNameInHand() const = 0;
    virtual const IAimedFirearm* FirearmInHand() const = 0;

protected:
    ~IWeaponInHand() = default;
};

} // namespace Game::Combat
