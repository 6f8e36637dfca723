#pragma once

#include "src/camera/config/ConfigTable.h"

#include <vector>

namespace Game::Character::Config {

// The default rows of an overhead camera's settings (the role-play and the strategy camera): the zoom at the
// head of the table and the orthographic view at its foot, around the camera's own rows.
std::vector<ConfigTable::Row> OverheadConfigRows(std::vector<ConfigTable::Row> own);

} // namespace Game::Character::Config
