#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the third-person camera that follows the hero on foot.
class ThirdPersonConfig : public Config {
public:
    static const ConfigTable& Table();
    void LoadDefault() override;
};

} // namespace Game::Character::Config
