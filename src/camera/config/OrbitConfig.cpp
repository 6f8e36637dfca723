/*
 * Supplies the orbiting camera's built-in settings: Table builds one shared table on its first
 * call, and LoadDefault passes it to LoadTables.
 */
#include "src/camera/config/OrbitConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& OrbitConfig::Table()
{
    // A Range cell gives the value, then its lower and upper bound, so ZoomSpeed starts at 2
    // within 0 to 10. The two RotationY limits start at the far ends of their bounds, 90 and -90;
    // the bounds meet at 0, so values inside them cannot cross.
    static const ConfigTable table(
        {"Default"},
        {
            {"FOV", Range(60, 20, 100)},
            {"ZoomSpeed", Range(2, 0, 10)},
            {"RotationSpeedX", Range(8, 0, 10)},
            {"RotationSpeedY", Range(5, 0, 10)},
            {"PanSpeed", Range(1, 0, 10)},
            {"RotationYMax", Range(90, 0, 90)},
            {"RotationYMin", Range(-90, -90, 0)},
            {"DragLimits", Bool(false)},
            {"DragLimitX", Vector2(-10, 10)},
            {"DragLimitY", Vector2(-10, 10)},
            {"DragLimitZ", Vector2(-10, 10)},
            {"DisablePan", Bool(false)},
            {"DisableZoom", Bool(false)},
            {"DisableRotation", Bool(false)},
            {"TargetInterpolation", Range(0.5f, 0, 1)},
            {"Orthographic", Bool(false)},
        });
    return table;
}

void OrbitConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::OrbitConfig);
