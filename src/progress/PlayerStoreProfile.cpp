#include "src/progress/PlayerStoreProfile.h"

#include "src/core/BaseProfile.h"

namespace Game {

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue(CurrentLoadout, loadoutSavingKey); }

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

} // namespace Game
