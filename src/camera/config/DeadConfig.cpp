/*
 * Holds the built-in settings of a camera with the single mode "Default" and passes them to
 * LoadTables when the defaults are loaded.
 */
#include "src/camera/config/DeadConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& DeadConfig::Table()
{
    // Built on the first call and shared afterwards. Range takes value, minimum, maximum: FOV
    // starts at 60 within 20 to 100.
    static const ConfigTable table(
        {"Default"},
        {
            {"FOV", Range(60, 20, 100)},
            {"Distance", Range(2, 0, 10)},
            {"RotationSpeed", Range(0.5f, -10, 10)},
            {"Angle", Range(50, 0, 80)},
            {"TargetOffset", Vector3(0, 0, 0)},
            {"Collision", Bool(true)},
            {"Orthographic", Bool(false)},
        });
    return table;
}

void DeadConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::DeadConfig);
