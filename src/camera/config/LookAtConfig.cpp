/*
 * Builds the look-at camera's defaults once, a single Default mode with a field of view, a target
 * interpolation flag and a projection flag, and hands them to LoadTables.
 */
#include "src/camera/config/LookAtConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& LookAtConfig::Table()
{
    static const ConfigTable table(
        {"Default"},
        {
            {"FOV", Range(60, 20, 100)},
            {"InterpolateTarget", Bool(true)},
            {"Orthographic", Bool(false)},
        });
    return table;
}

void LookAtConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::LookAtConfig);
