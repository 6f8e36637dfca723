#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <string>
#include <vector>

namespace Game::Weapons {

class WeaponController;

// The slot keys: the button ButtonPrefix + n (n from 1, the desktop's digit keys) takes slot n - 1 of the weapon
// controller on the same object in hand, and NextSlotButton (a gamepad's) the next slot after the one last
// chosen, when that slot holds a weapon and is usable.
class WeaponSlotKeys final : public engine::Component {
public:
    std::string ButtonPrefix = "WeaponSlot";
    std::string NextSlotButton = "NextWeaponSlot";

    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<WeaponSlotKeys>& d);

private:
    bool Usable(std::size_t slot) const;
    void Take(std::size_t slot);

    WeaponController* controller = nullptr;
    // One button name per slot, made once.
    std::vector<std::string> buttons;
};

} // namespace Game::Weapons
