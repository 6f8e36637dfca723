#pragma once

#include "src/camera/config/OrderedMap.h"
#include "src/camera/config/Param.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Game::Character::Config {

using ParamMap = OrderedMap<std::unique_ptr<Param>>;

// The built-in settings of one configuration class, written like a table on paper: the modes in order, then
// one row per key in order, with the value every mode has and the modes that have another.
class ConfigTable {
public:
    using Value = std::shared_ptr<const Param>;

    // Modes whose value differs from the row's.
    struct Differs {
        std::vector<std::string> modes;
        Value value;
    };

    struct Row {
        Row(std::string key, Value value, std::vector<Differs> differs = {})
            : key(std::move(key)), value(std::move(value)), differs(std::move(differs))
        {
        }

        std::string key;
        Value value;
        std::vector<Differs> differs;
    };

    ConfigTable(std::vector<std::string> modes, std::vector<Row> rows) : modes(std::move(modes)), rows(std::move(rows)) {}

    const std::vector<std::string>& Modes() const { return modes; }
    // The parameters of `mode`, keys in row order, each the store's own copy.
    ParamMap Build(const std::string& mode) const;

private:
    std::vector<std::string> modes;
    std::vector<Row> rows;
};

// The cells of the tables, named after their kinds.
namespace Cells {
ConfigTable::Value Range(float value, float min, float max);
ConfigTable::Value Vector3(float x, float y, float z);
ConfigTable::Value Vector2(float x, float y);
ConfigTable::Value Bool(bool value);
ConfigTable::Value String(std::string value);
ConfigTable::Value Selection(std::int32_t index, std::initializer_list<std::string> options);
} // namespace Cells

} // namespace Game::Character::Config
