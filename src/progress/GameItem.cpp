#include "src/progress/GameItem.h"

#include <algorithm>

namespace Game {

void GameItem::Declare(engine::Declaration<GameItem>& d)
{
    d.Field("ID", &GameItem::ID).Field("ShopVariables", &GameItem::ShopVariables);
}

bool GameItemAccessory::HiddenIn(Vehicle::VehicleList kind) const
{
    return HideInVehicles && std::find(ExceptVehicles.begin(), ExceptVehicles.end(), kind) == ExceptVehicles.end();
}

void GameItemAccessory::Declare(engine::Declaration<GameItemAccessory>& d)
{
    d.Inherit<GameItem>()
        .Field("HideInVehicles", &GameItemAccessory::HideInVehicles)
        .Field("ExceptVehicles", &GameItemAccessory::ExceptVehicles);
}

ENGINE_REGISTER_TYPE(Game::GameItem);
ENGINE_REGISTER_TYPE(Game::GameItemClothes);
ENGINE_REGISTER_TYPE(Game::GameItemAccessory);

} // namespace Game
