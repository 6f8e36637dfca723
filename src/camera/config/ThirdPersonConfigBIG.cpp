/*
 * Loads the defaults straight from ThirdPersonConfig's table, so the big heroes have no separate
 * built-in values to maintain.
 */
#include "src/camera/config/ThirdPersonConfigBIG.h"

#include "src/camera/config/ThirdPersonConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

void ThirdPersonConfigBIG::LoadDefault() { LoadTables(ThirdPersonConfig::Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::ThirdPersonConfigBIG);
