/*
 * Supplies the built-in settings of the role-play camera: its own eight rows are wrapped by
 * OverheadConfigRows, and LoadDefault loads the resulting table.
 */
#include "src/camera/config/RPGConfig.h"

#include "src/camera/config/OverheadConfigRows.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& RPGConfig::Table()
{
    // Two modes share these rows, and no row carries a value for one mode alone, so Interior has
    // no defaults that differ from Default's.
    static const ConfigTable table(
        {"Default", "Interior"},
        OverheadConfigRows({
            {"DefaultAngleX", Range(45, -180, 180)},
            {"EnableRotation", Bool(true)},
            {"RotationSpeed", Range(8, 0, 10)},
            {"AngleY", Range(50, 0, 85)},
            {"AngleZoomMin", Range(50, 0, 85)},
            {"TargetOffset", Vector3(0, 0, 0)},
            {"Spring", Range(0, 0, 1)},
            {"DeadZone", Vector2(0, 0)},
        }));
    return table;
}

void RPGConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::RPGConfig);
