#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <string>
#include <vector>

namespace Game::Weapons {

class WeaponController;

// The desktop's slot keys: the button ButtonPrefix + n (n from 1) takes slot n - 1 of the weapon controller
// on the same object in hand, when that slot holds a weapon and is usable.
class WeaponSlotKeys final : public engine::Component {
public:
    std::string ButtonPrefix = "WeaponSlot";

    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<WeaponSlotKeys>& d);

private:
    WeaponController* controller = nullptr;
    // One button name per slot, made once.
    std::vector<std::string> buttons;
};

} // namespace Game::Weapons
