/*
 * Gives packs, bonuses, power-ups and vehicles their own rules on top of the plain item. Bonuses
 * can refuse a purchase, power-ups enter and leave a list shared through StuffManager, and
 * vehicles copy their figures from the prefab. Matching by parameters depends on exact types,
 * because ParameterIs does no conversion.
 */
#include "src/progress/GameItemKinds.h"

#include "engine/core/TypeInfo.h"
#include "src/progress/IVehicleFigures.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/progress/StuffManager.h"

#include <algorithm>
#include <vector>
#include <cstdint>

namespace Game {

bool GameItemPack::SameParametrWithOther(const ItemParameters& parametrs) const
{
    // Vectors are equal only with the same items in the same order, so a reordered pack does not
    // match.
    return ParameterIs<std::vector<engine::Ref<GameItem>>>(parametrs, 0, PackedItems);
}

void GameItemPack::Declare(engine::Declaration<GameItemPack>& d)
{
    d.Inherit<GameItem>().Field("PackedItems", &GameItemPack::PackedItems);
}

bool GameItemBonus::CanBeBought() const
{
    switch (BonusType) {
    // Reaching the maximum exactly is allowed. With a limit of 1000 and a balance of 900, a bonus
    // of 100 passes and one of 101 is refused.
    case BonusTypes::Money:
        // In 64 bits: a balance near the maximum plus the bonus must not wrap round and pass.
        return std::int64_t{PlayerInfoManager::Money()} + BonusValue <= PlayerInfoManager::Instance().GetMaxValue(PlayerInfoType::Money);
    case BonusTypes::VIP:
        // The bonus must raise the level: at VIP level 2 a bonus of 2 is refused and one of 3
        // passes.
        return PlayerInfoManager::VipLevel() < BonusValue;
    case BonusTypes::WeaponSlot:
    case BonusTypes::EXP:
        break;
    }
    return true;
}

bool GameItemBonus::SameParametrWithOther(const ItemParameters& parametrs) const
{
    // One parameter asks for any bonus of the type, two also ask for the exact value; any other
    // count never matches.
    if (parametrs.size() == 1)
        return ParameterIs(parametrs, 0, BonusType);
    if (parametrs.size() == 2)
        return ParameterIs(parametrs, 0, BonusType) && ParameterIs(parametrs, 1, BonusValue);
    return false;
}

void GameItemBonus::Declare(engine::Declaration<GameItemBonus>& d)
{
    d.Inherit<GameItem>().Field("BonusType", &GameItemBonus::BonusType).Field("BonusValue", &GameItemBonus::BonusValue);
}

// The active flag mirrors membership of the shared list, so repeated calls add the item once and
// Deactivate removes it once.
void GameItemPowerUp::Activate()
{
    if (active)
        return;
    active = true;
    StuffManager::ActivePowerUps.push_back(this);
}

void GameItemPowerUp::Deactivate()
{
    if (!active)
        return;
    active = false;
    std::erase(StuffManager::ActivePowerUps, this);
}

void GameItemVehicle::Init()
{
    const engine::GameObject* prefab = VehiclePrefab.Get();
    const IVehicleFigures* vehicle = prefab ? prefab->GetComponent<IVehicleFigures>() : nullptr;
    // Without a prefab or its figures, the declared Speed and Accelation are kept and the maxima
    // are left alone.
    if (!vehicle)
        return;
    Speed = vehicle->SpecMaxSpeed();
    Accelation = vehicle->SpecAcceleration();
    // The maxima only grow: with maxSpeed at 50, a vehicle of 40 leaves it and one of 60 raises it
    // to 60.
    maxSpeed = std::max(maxSpeed, Speed);
    maxAcceleration = std::max(maxAcceleration, Accelation);
}

bool GameItemVehicle::SameParametrWithOther(const ItemParameters& parametrs) const
{
    // Matches the prefab itself by address, passed as a const engine::GameObject*.
    return ParameterIs<const engine::GameObject*>(parametrs, 0, VehiclePrefab.Get());
}

void GameItemVehicle::Declare(engine::Declaration<GameItemVehicle>& d)
{
    d.Inherit<GameItem>()
        .Field("VehiclePrefab", &GameItemVehicle::VehiclePrefab)
        .Field("Speed", &GameItemVehicle::Speed)
        .Field("Accelation", &GameItemVehicle::Accelation);
}

ENGINE_REGISTER_TYPE(Game::GameItemPack);
ENGINE_REGISTER_TYPE(Game::GameItemBonus);
ENGINE_REGISTER_TYPE(Game::GameItemPowerUp);
ENGINE_REGISTER_TYPE(Game::GameItemVehicle);
ENGINE_REGISTER_TYPE(Game::GameItemHealth);
ENGINE_REGISTER_TYPE(Game::GameItemBodyArmor);

} // namespace Game
