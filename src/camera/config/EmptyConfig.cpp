/*
 * Provides the smallest table here, one mode with only the Orthographic flag, built once and
 * passed to LoadTables by LoadDefault.
 */
#include "src/camera/config/EmptyConfig.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Config {

using namespace Cells;

const ConfigTable& EmptyConfig::Table()
{
    static const ConfigTable table(
        {"Default"},
        {
            {"Orthographic", Bool(false)},
        });
    return table;
}

void EmptyConfig::LoadDefault() { LoadTables(Table()); }

} // namespace Game::Character::Config

ENGINE_REGISTER_TYPE(Game::Character::Config::EmptyConfig);
