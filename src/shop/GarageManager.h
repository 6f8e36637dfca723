#pragma once

#include <string_view>

namespace Game {

// The player's garage, where the main vehicle bought in the shop stands. The main vehicle's item id is kept
// in the profile under "MainVehicle".
class GarageManager {
public:
    static constexpr std::string_view VehicleKey = "MainVehicle";

    // Forgets the main vehicle (no save).
    static void ClearGarageInfo();
};

} // namespace Game
