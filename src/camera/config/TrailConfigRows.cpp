/*
 * Builds the default rows shared by the trailing cameras, with the caller's limits filling in two
 * upper bounds and deciding whether one optional row appears. The result has 19 rows, or 20 with
 * DefaultYRotation.
 */
#include "src/camera/config/TrailConfigRows.h"

namespace Game::Character::Config {

using namespace Cells;

std::vector<ConfigTable::Row> TrailConfigRows(const TrailConfigLimits& limits)
{
    // The starting Distance is fixed at 2, so MaxDistance must be at least 2 for the default to
    // lie within its own bounds.
    std::vector<ConfigTable::Row> rows{
        {"FOV", Range(60, 20, 100)},
        {"Distance", Range(2, 0, limits.MaxDistance)},
        {"RotationSpeedX", Range(8, 0, 10)},
        {"RotationSpeedY", Range(5, 0, 10)},
        {"RotationYMax", Range(80, 0, 80)},
        {"RotationYMin", Range(-80, -80, 0)},
        {"TargetOffset", Vector3(0, 0, 0)},
        {"FollowCoef", Range(1, 0, 10)},
        {"Spring", Range(0, 0, 1)},
    };
    // Added between the two blocks so that the row lands after Spring and before AutoYRotation,
    // the place it also has in ThirdPersonConfig's table.
    if (limits.HasDefaultYRotation)
        rows.emplace_back("DefaultYRotation", Range(0, -80, 80));
    // AutoTurnAcceleration likewise starts at 1.1, which MaxAutoTurnAcceleration must not
    // undercut.
    rows.insert(rows.end(), {
                                {"AutoYRotation", Range(0, 0, 1)},
                                {"DeadZone", Vector2(0, 0)},
                                {"WhenRotateSpeed", Range(20, 0, 300)},
                                {"SpeedRollback", Range(0.03f, 0.001f, 1)},
                                {"AutoResetTimeout", Range(1, 0, 360)},
                                {"AutoTurnMinSpeed", Range(5, 0.1f, 720)},
                                {"AutoTurnMaxSpeed", Range(180, 1, 720)},
                                {"AutoTurnAcceleration", Range(1.1f, 1, limits.MaxAutoTurnAcceleration)},
                                {"AutoReset", Bool(true)},
                                {"Orthographic", Bool(false)},
                            });
    return rows;
}

} // namespace Game::Character::Config
