#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the camera that circles the dead hero.
class DeadConfig : public Config {
public:
    static const ConfigTable& Table();
    void LoadDefault() override;
};

} // namespace Game::Character::Config
