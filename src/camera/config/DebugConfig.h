#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the free debug camera.
class DebugConfig : public Config {
public:
    static const ConfigTable& Table();
    void LoadDefault() override;
};

} // namespace Game::Character::Config
