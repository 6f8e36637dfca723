#pragma once

#include "src/core/InstalledProvider.h"
#include "src/core/WeaponTypes.h"

namespace Game {

class GameItemAmmo;

// The hero's ammunition reserves as the items and the quest rewards fill them; the ammunition manager (the
// registered one, else the first in the scene) installs itself as the provider.
class IAmmoReserves : public InstalledProvider<IAmmoReserves> {
public:
    // A reserve for the item's type unless one exists.
    virtual void CreateContainer(GameItemAmmo& ammoItem) = 0;
    // One stack more of the type; refreshes the hero's ammunition text.
    virtual void AddAmmo(Weapons::AmmoTypes type) = 0;
    // The type's reserve reloads its count from the shop (after a purchase).
    virtual void UpdateAmmo(Weapons::AmmoTypes type) = 0;

protected:
    ~IAmmoReserves() = default;
};

} // namespace Game
