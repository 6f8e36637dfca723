/*
 * Turns a destroy request on an asset into a warning.
 */
#include "engine/core/Asset.h"

#include "engine/core/Log.h"

namespace engine {

void Asset::DestroyNow() { Log::Warning("the asset {} lives as long as the game and is not destroyed", Name()); }

} // namespace engine
