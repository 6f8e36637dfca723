#pragma once

#include "src/character/actions/BasePlayerAction.h"
#include "src/progress/GameItemSkins.h"
#include "src/progress/SkinSlot.h"

#include <vector>

namespace Game::Character::PlayerActions {

// On getting into a vehicle (the first object handed along): the accessory points of the slots whose worn
// accessory hides in vehicles of that kind are switched off. Anything but a vehicle changes nothing.
class HideAccessorys : public BasePlayerAction {
public:
    std::vector<Game::SkinSlot> slots;
    engine::Ref<Game::GameItemAccessory> accessoryToCheck; // the accessory looked at last

    void Act(std::span<engine::Object* const> theObjects) override;

    static void Declare(engine::Declaration<HideAccessorys>& d);
};

// On getting out: the accessory points of the slots are switched on again, whatever is handed along.
class ShowAccessorys : public BasePlayerAction {
public:
    std::vector<Game::SkinSlot> slots;

    void Act(std::span<engine::Object* const> theObjects) override;

    static void Declare(engine::Declaration<ShowAccessorys>& d);
};

} // namespace Game::Character::PlayerActions
