/*
 * Supplies the third-person camera's built-in settings for twelve modes. LoadDefault loads the
 * table here, and ThirdPersonConfigBIG loads the same one, so an edit changes the defaults of
 * both.
 */
#include "src/camera/config/ThirdPersonConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& ThirdPersonConfig::Table()
{
    // The third part of a row lists modes with a value of their own: FOV is 40 in Aim and MeleeAim
    // and 60 elsewhere, and FollowCoef is 1 only in Default, Crouch, Sprint and Ragdoll. Each such
    // value repeats the bounds of its row's general cell.
    static const ConfigTable table(
        {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot", "MechSpider", "SuperFly",
         "SuperFlySprint", "SuperFlyNearWalls"},
        {
            {"FOV", Range(60, 20, 100), {{{"Aim", "MeleeAim"}, Range(40, 20, 100)}}},
            {"Distance", Range(2, 0, 10)},
            {"RotationSpeedX", Range(8, 0, 10)},
            {"RotationSpeedY", Range(5, 0, 10)},
            {"RotationYMax", Range(80, 0, 80), {{{"SuperFlyNearWalls"}, Range(50, 0, 80)}}},
            {"RotationYMin", Range(-80, -80, 0), {{{"SuperFlyNearWalls"}, Range(-50, -80, 0)}}},
            {"TargetOffset", Vector3(0, 0, 0)},
            {"FollowCoef", Range(1, 0, 10),
             {{{"Aim", "MeleeAim", "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"},
               Range(0, 0, 10)}}},
            {"Spring", Range(0, 0, 1)},
            {"DefaultYRotation", Range(0, -80, 80)},
            {"AutoYRotation", Range(0, 0, 1)},
            {"DeadZone", Vector2(0, 0)},
            {"Orthographic", Bool(false)},
        });
    return table;
}

void ThirdPersonConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::ThirdPersonConfig);
