#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the camera that orbits its target.
class OrbitConfig : public Config {
public:
    static const ConfigTable& Table();
    void LoadDefault() override;
};

} // namespace Game::Character::Config
