#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the camera that follows a vehicle.
class CarConfig : public Config {
public:
    static const ConfigTable& Table();
    void LoadDefault() override;
};

} // namespace Game::Character::Config
