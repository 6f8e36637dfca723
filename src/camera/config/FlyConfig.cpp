/*
 * Provides a table for the modes "Default" and "Glide", with rows made by TrailConfigRows from the
 * three options set here, and passes it to LoadTables on LoadDefault.
 */
#include "src/camera/config/FlyConfig.h"

#include "src/camera/config/TrailConfigRows.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

const ConfigTable& FlyConfig::Table()
{
    static const ConfigTable table({"Default", "Glide"},
                                   TrailConfigRows({.MaxDistance = 10, .HasDefaultYRotation = false,
                                                    .MaxAutoTurnAcceleration = 10}));
    return table;
}

void FlyConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::FlyConfig);
