/*
 * Supplies the settings of a camera with two modes, "Default" and "Crouch", and passes them to
 * LoadTables.
 */
#include "src/camera/config/FPSConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& FPSConfig::Table()
{
    // No row lists differing values, so Build gives "Crouch" the same parameters as "Default",
    // such as a RotationYMax of 80.
    static const ConfigTable table(
        {"Default", "Crouch"},
        {
            {"FOV", Range(60, 20, 100)},
            {"RotationSpeedX", Range(8, 0, 10)},
            {"RotationSpeedY", Range(5, 0, 10)},
            {"RotationYMax", Range(80, 0, 80)},
            {"RotationYMin", Range(-80, -80, 0)},
            {"TargetOffset", Vector3(0, 0, 0)},
            {"Orthographic", Bool(false)},
            {"HideTarget", Bool(true)},
        });
    return table;
}

void FPSConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::FPSConfig);
