#include "src/character/Player.h"

#include "engine/core/Time.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/WaterSensor.h"

#include <algorithm>

namespace Game::Character::CharacterController {

void Player::AddHealth(float amount)
{
    Health.Change(amount);
    Health.Current = std::min(Health.Current, Health.Max);
}

bool Player::CheckDrowning()
{
    const WaterSensor* sensor = BodyWaterSensor();
    if (!sensor || !sensor->InWater() || defMoveState == MoveState::Fly)
        return false;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!IsTransformer && !(interactions && interactions->inVehicle))
        return false;
    OnHit(DamageType::Water, nullptr, Health.Max / DamagePerDrow * engine::Time::DeltaTime(), engine::Vector3::Zero(),
          engine::Vector3::Zero(), 0.0f);
    return true;
}

void Player::Declare(engine::Declaration<Player>& d) { d.Inherit<Human>(); }

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::Player);

} // namespace Game::Character::CharacterController
