#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the view collision that keeps walls out from between the camera and its target.
class CollisionConfig : public Config {
public:
    static const ConfigTable& Table();
    void LoadDefault() override;
};

} // namespace Game::Character::Config
