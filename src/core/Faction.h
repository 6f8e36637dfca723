#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The side a damageable entity is on.
ENGINE_ENUM_OF(Faction, int,
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
    BossMafia = 10
);

// How one faction stands to another.
ENGINE_ENUM_OF(Relations, int,
    Friendly = 0,
    Neutral = 1,
    Hostile = 2
);

} // namespace Game
