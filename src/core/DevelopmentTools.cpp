#include "src/core/DevelopmentTools.h"

#include "engine/core/DevelopmentContent.h"

namespace Game {

namespace {
// Scenes mark the objects of the development aids; a build without the aids leaves them out.
const bool developmentContentSet = (engine::DevelopmentContent::SetIncluded(DevelopmentToolsBuilt), true);
} // namespace

} // namespace Game
