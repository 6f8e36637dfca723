#pragma once

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "src/vehicles/VehicleList.h"

#include <vector>

namespace Game {

// An item's price record.
struct ShopVariables {
    bool gemPrice = false; // priced in gems; with the item's ID it keys the owned count in the shop store
    int PerStackAmount = 1; // units one purchase or pickup adds

    static void DeclareFields(engine::RecordFields<ShopVariables>& f)
    {
        f.Field("gemPrice", &ShopVariables::gemPrice).Field("PerStackAmount", &ShopVariables::PerStackAmount);
    }
};

// An item that can be bought, equipped or given.
class GameItem : public engine::Component {
public:
    int ID = 0;
    Game::ShopVariables ShopVariables;

    static void Declare(engine::Declaration<GameItem>& d);
};

// Clothes: an item worn on the body's clothes slots.
class GameItemClothes : public GameItem {
public:
    static void Declare(engine::Declaration<GameItemClothes>& d) { d.Inherit<GameItem>(); }
};

// An accessory worn on one of the accessory points; it may be hidden while the hero is in a vehicle, except
// in the kinds of vehicle listed.
class GameItemAccessory : public GameItem {
public:
    bool HideInVehicles = false;
    std::vector<Vehicle::VehicleList> ExceptVehicles;

    // Whether it is hidden in a vehicle of that kind.
    bool HiddenIn(Vehicle::VehicleList kind) const;

    static void Declare(engine::Declaration<GameItemAccessory>& d);
};

} // namespace Game
