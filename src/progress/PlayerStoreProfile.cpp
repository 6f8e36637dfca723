/*
 * Moves the current loadout between memory and one profile key, and registers the deletion of that
 * key as a step of the progress reset. Loading replaces CurrentLoadout with the stored one, or
 * with a default one when there is none to read.
 */
#include "src/progress/PlayerStoreProfile.h"

#include "engine/core/Log.h"
#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"

#include <optional>
#include <string>
#include <vector>

namespace Game {

void PlayerStoreProfile::LoadLoadout()
{
    if (!BaseProfile::HasKey(loadoutSavingKey)) {
        engine::Log::Warning("Cant find saved loadout. Creating new one.");
        CurrentLoadout = Shop::Loadout{};
        return;
    }
    // A text that does not read is reported by the profile, in one line, and gives none.
    std::optional<Shop::Loadout> read = BaseProfile::ResolveValueWitoutDefault<std::optional<Shop::Loadout>>(loadoutSavingKey);
    CurrentLoadout = read ? std::move(*read) : Shop::Loadout{};
    // Repair changes only the copy in memory; the mended loadout reaches the profile with the next
    // SaveLoadout.
    const std::vector<std::string> mended = CurrentLoadout.Repair();
    if (mended.empty())
        return;
    std::string what;
    for (const std::string& each : mended)
        what += (what.empty() ? "" : ", ") + each;
    engine::Log::Warning("The saved loadout was mended: {}", what);
}

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue(CurrentLoadout, loadoutSavingKey); }

// Deletes the stored copy only and leaves CurrentLoadout as it is.
void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

namespace {
const ProgressReset::Registration loadoutReset{ProgressResetStep::Loadout, &PlayerStoreProfile::ClearLoadout};
} // namespace

} // namespace Game
