#pragma once

namespace Game {

// Whether this build carries the developer's tools (src/tools, the button that wipes the saved data): on in
// the development preset, off in the release one, which also leaves out the objects scenes mark
// "development".
inline constexpr bool DevelopmentToolsBuilt = CITY_DEVELOPMENT_TOOLS;

} // namespace Game
