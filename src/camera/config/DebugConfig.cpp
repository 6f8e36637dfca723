/*
 * Supplies a one-mode table of view, rotation and movement settings, which LoadDefault passes to
 * LoadTables.
 */
#include "src/camera/config/DebugConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& DebugConfig::Table()
{
    // Made once, on first use, so the returned reference stays valid. MoveSpeed starts at 0.5
    // within 0 to 1.
    static const ConfigTable table(
        {"Default"},
        {
            {"FOV", Range(60, 20, 100)},
            {"Orthographic", Bool(false)},
            {"RotationSpeedX", Range(8, 0, 10)},
            {"RotationSpeedY", Range(5, 0, 10)},
            {"MoveSpeed", Range(0.5f, 0, 1)},
        });
    return table;
}

void DebugConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::DebugConfig);
