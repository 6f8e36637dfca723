/*
 * Supplies the built-in settings of the strategy camera. Its nineteen rows cover rotation, the
 * ways of moving the view and the map area, and OverheadConfigRows adds the shared zoom and
 * orthographic rows around them, 28 in all.
 */
#include "src/camera/config/RTSConfig.h"

#include "src/camera/config/OverheadConfigRows.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& RTSConfig::Table()
{
    // Built on the first call and shared by later ones. FOV, the distances and the zoom rows are
    // absent here because OverheadConfigRows puts them in front; changing them there changes the
    // role-play camera too.
    static const ConfigTable table(
        {"Default"},
        OverheadConfigRows({
            {"EnableRotation", Bool(true)},
            {"DefaultAngleX", Range(45, -180, 180)},
            {"RotationSpeed", Range(8, 0, 10)},
            {"GroundOffset", Range(0, -100, 100)},
            {"AngleY", Range(50, 0, 85)},
            {"AngleZoomMin", Range(50, 0, 85)},
            {"FollowTargetY", Bool(true)},
            {"DraggingMove", Bool(true)},
            {"ScreenBorderMove", Bool(true)},
            {"ScreenBorderOffset", Range(10, 1, 500)},
            {"ScreenBorderSpeed", Range(1, 0, 10)},
            {"KeyMove", Bool(true)},
            {"MoveSpeed", Range(1, 0, 10)},
            {"MapCenter", Vector2(0, 0)},
            {"MapSize", Vector2(100, 100)},
            {"SoftBorder", Range(5, 0, 20)},
            {"DisableHorizontal", Bool(false)},
            {"DisableVertical", Bool(false)},
            {"DragMomentum", Range(1, 0, 3)},
        }));
    return table;
}

void RTSConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::RTSConfig);
