#pragma once

namespace Game {

// Whether this build carries the developer's tools (the camera tuning window, the button that wipes the saved
// data): on in the development preset, off in the release one.
inline constexpr bool DevelopmentToolsBuilt = CITY_DEVELOPMENT_TOOLS;

} // namespace Game
