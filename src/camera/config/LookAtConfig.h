#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the camera that looks at a point.
class LookAtConfig : public Config {
public:
    static const ConfigTable& Table();
    void LoadDefault() override;
};

} // namespace Game::Character::Config
