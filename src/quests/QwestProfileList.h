#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The quest system's profile keys: the resolved quests (a map from quest name to true) and whether the arrow
// to the marked quest is shown.
ENGINE_ENUM(QwestProfileList,
    QwestStatus = 0,
    QwestArrow = 1
);

} // namespace Game
