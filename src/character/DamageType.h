#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Character {

// The kind of a hit; defence, body armour, health kits and the hero's death read it.
enum class DamageType : int {
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6,
};

ENGINE_ENUM_NAMES(DamageType, Instant, MeleeHit, Bullet, Explosion, Water, Collision, Energy);

// Which hit effect a damageable entity shows where it is hit.
enum class HitEffectType {
    Blood = 0,
    Sparks = 1,
};

ENGINE_ENUM_NAMES(HitEffectType, Blood, Sparks);

} // namespace Game::Character
