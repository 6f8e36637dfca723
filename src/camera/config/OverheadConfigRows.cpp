/*
 * Assembles an overhead camera's default rows by placing the caller's rows between a shared head
 * of six and a shared foot of three, keeping the order in which they were given.
 */
#include "src/camera/config/OverheadConfigRows.h"

#include <iterator>

namespace Game::Character::Config {

using namespace Cells;

std::vector<ConfigTable::Row> OverheadConfigRows(std::vector<ConfigTable::Row> own)
{
    std::vector<ConfigTable::Row> rows{
        {"FOV", Range(60, 20, 100)},
        {"Distance", Range(10, 0, 100)},
        {"DistanceMin", Range(2, 0, 100)},
        {"DistanceMax", Range(50, 0, 100)},
        {"ZoomSpeed", Range(0.5f, 0, 10)},
        {"EnableZoom", Bool(true)},
    };
    // `own` was passed by value, so its rows can be moved out. Eight rows from the caller give 6 +
    // 8 + 3 = 17.
    rows.insert(rows.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    rows.insert(rows.end(), {
                                {"Orthographic", Bool(false)},
                                {"OrthoMin", Range(1, 0, 100)},
                                {"OrthoMax", Range(50, 0, 100)},
                            });
    return rows;
}

} // namespace Game::Character::Config
