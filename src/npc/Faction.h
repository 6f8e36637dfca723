#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The side a damageable entity is on.
enum class Faction : int {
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
    BossMafia = 10,
};

ENGINE_ENUM_NAMES(Faction, NoneFaction, Player, Civilian, Gang, Police, Military, Rednecks, Mafia, Yakuza, Transformer,
                  BossMafia);

// How one faction stands to another.
enum class Relations : int {
    Friendly = 0,
    Neutral = 1,
    Hostile = 2,
};

ENGINE_ENUM_NAMES(Relations, Friendly, Neutral, Hostile);

} // namespace Game
