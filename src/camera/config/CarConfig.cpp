/*
 * Supplies the built-in vehicle camera modes and their settings, which LoadTables copies into the
 * component before the file is overlaid.
 */
#include "src/camera/config/CarConfig.h"

#include "src/camera/config/TrailConfigRows.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

const ConfigTable& CarConfig::Table()
{
    // Built on the first call and then shared; the modes start from the same rows.
    static const ConfigTable table({"Default", "Bike", "Tank", "Helicopter"},
                                   TrailConfigRows({.MaxDistance = 100, .HasDefaultYRotation = true,
                                                    .MaxAutoTurnAcceleration = 1000}));
    return table;
}

void CarConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::CarConfig);
