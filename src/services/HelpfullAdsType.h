#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Services {

// The kinds of help offered for watching an advert.
ENGINE_ENUM(HelpfullAdsType,
    None = 0,
    Heal = 1,
    Time = 2,
    Stamina = 3,
    VehicleRepair = 4,
    Money = 5,
    Ammo = 6,
    FreeMoney = 7,
    FreeGems = 8,
    Ressurect = 9
);

} // namespace Game::Services
