#include "src/progress/PlayerStoreProfile.h"

#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"

namespace Game {

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue(CurrentLoadout, loadoutSavingKey); }

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

namespace {
const ProgressReset::Registration loadoutReset{ProgressResetStep::Loadout, &PlayerStoreProfile::ClearLoadout};
} // namespace

} // namespace Game
