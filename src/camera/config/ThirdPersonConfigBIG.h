#pragma once

#include "src/camera/config/Config.h"

namespace Game::Character::Config {

// Settings of the third-person camera of the big heroes: the same built-in table as ThirdPersonConfig, with
// a file of its own.
class ThirdPersonConfigBIG : public Config {
public:
    void LoadDefault() override;
};

} // namespace Game::Character::Config
