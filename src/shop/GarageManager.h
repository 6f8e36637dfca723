#pragma once

#include <string_view>

namespace Game {

class GameItemVehicle;

// The player's garage, where the main vehicle bought in the shop stands. The main vehicle's item id is kept
// in the profile under "MainVehicle".
class GarageManager {
public:
    static constexpr std::string_view VehicleKey = "MainVehicle";

    // Makes the item the main vehicle.
    static void SetVehicle(const GameItemVehicle& vehicle);
    static bool IsMainVehicle(const GameItemVehicle& vehicle);
    // Forgets the main vehicle (no save).
    static void ClearGarageInfo();
};

} // namespace Game
