#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Character {

// The kind of a hit; defence, body armour, health kits and the hero's death read it.
ENGINE_ENUM_OF(DamageType, int,
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6
);

// Which hit effect a damageable entity shows where it is hit.
ENGINE_ENUM(HitEffectType,
    Blood = 0,
    Sparks = 1
);

} // namespace Game::Character
