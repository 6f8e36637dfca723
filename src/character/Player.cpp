#include "src/character/Player.h"

#include <algorithm>

namespace Game::Character::CharacterController {

void Player::AddHealth(float amount)
{
    Health.Change(amount);
    Health.Current = std::min(Health.Current, Health.Max);
}

void Player::Declare(engine::Declaration<Player>& d) { d.Inherit<Human>(); }

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::Player);

} // namespace Game::Character::CharacterController
