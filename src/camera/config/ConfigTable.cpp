/*
 * Turns a table's rows into the parameter map of one mode. The Cells functions make the constant
 * parameters that rows hold, and Build picks one per row and copies it, so changes to a mode do
 * not reach the table.
 */
#include "src/camera/config/ConfigTable.h"

#include "src/camera/config/DiscreteParam.h"
#include "src/camera/config/RangeParam.h"
#include "src/camera/config/SelectionParam.h"
#include "src/camera/config/VectorParam.h"

#include <algorithm>

namespace Game::Character::Config {

ParamMap ConfigTable::Build(const std::string& mode) const
{
    ParamMap params;
    // A row's own value holds unless a Differs entry names the mode; if several do, the last wins.
    // A mode that no entry names, even an unknown one, gets the plain row values.
    for (const Row& row : rows) {
        const Param* value = row.value.get();
        for (const Differs& differs : row.differs) {
            if (std::find(differs.modes.begin(), differs.modes.end(), mode) != differs.modes.end())
                value = differs.value.get();
        }
        params.Set(row.key, value->Clone());
    }
    return params;
}

namespace Cells {

ConfigTable::Value Range(float value, float min, float max)
{
    return std::make_shared<RangeParam>(value, min, max);
}

ConfigTable::Value Vector3(float x, float y, float z)
{
    return std::make_shared<Vector3Param>(engine::Vector3(x, y, z));
}

ConfigTable::Value Vector2(float x, float y)
{
    return std::make_shared<Vector2Param>(engine::Vector2(x, y));
}

ConfigTable::Value Bool(bool value) { return std::make_shared<BoolParam>(value); }

ConfigTable::Value String(std::string value) { return std::make_shared<StringParam>(std::move(value)); }

ConfigTable::Value Selection(std::int32_t index, std::initializer_list<std::string> options)
{
    return std::make_shared<SelectionParam>(index, SelectionParam::Options(options));
}

} // namespace Cells

} // namespace Game::Character::Config
