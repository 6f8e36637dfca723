#include "src/progress/PlayerStoreProfile.h"

#include "src/core/BaseProfile.h"

namespace Game {

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

} // namespace Game
