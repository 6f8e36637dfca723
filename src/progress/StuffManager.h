#pragma once

#include "engine/core/GameObject.h"
#include "src/progress/SkinSlot.h"

namespace Game {

class GameItem;

// Applies items to the hero; what the hero's looks ask of it: what the loadout wears in a slot.
class StuffManager : public engine::Component {
public:
    // The registered manager, else the one in the open scenes (kept); none when there is none.
    static StuffManager* Instance();

    void Awake() override;

    // The item id the current loadout keeps for the slot, 0 when empty.
    int IDInSkinSlot(SkinSlot slot) const;
    // The catalogue's item worn in the slot; none when the slot is empty, the id is not in the catalogue or
    // there is no catalogue.
    GameItem* ItemInSkinSlot(SkinSlot slot) const;

    static void Declare(engine::Declaration<StuffManager>&) {}

private:
    static inline engine::Ref<StuffManager> instance;
};

} // namespace Game
