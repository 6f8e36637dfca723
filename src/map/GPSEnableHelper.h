#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

namespace Game::MapStuff {

class GPSManager;

// Beside the GPS manager: switches the routes on while the player sits in a vehicle with a GPS and off when
// he leaves it; vehicles without a GPS change nothing.
class GPSEnableHelper : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<GPSEnableHelper>&) {}

private:
    engine::Ref<GPSManager> gpsManager;
    bool inVehicle = false; // as last handed to the manager
};

} // namespace Game::MapStuff
