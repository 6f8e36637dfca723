#include "src/character/PlayerEquipmentItemDisplay.h"

namespace Game::Character {

void PlayerEquipmentItemDisplay::CallEvent(GameItem* gameItem, int amount)
{
    if (!OnAmountChanged.Empty())
        OnAmountChanged.Invoke(gameItem, amount);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerEquipmentItemDisplay);

} // namespace Game::Character
