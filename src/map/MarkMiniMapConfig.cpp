/*
 * Ties the private fields of a mark's look to the names that the engine's type registration knows
 * them by, with no logic of its own; the values then reach a mark through the getters, when
 * MarkForMiniMap::Setup is given the asset.
 */
#include "src/map/MarkMiniMapConfig.h"

namespace Game::MapStuff {

void MarkMiniMapConfig::Declare(engine::Declaration<MarkMiniMapConfig>& d)
{
    // The strings stand apart from the members: renaming a member here leaves the name of its
    // field unchanged.
    d.Field("icon", &MarkMiniMapConfig::icon)
        .Field("arrowIcon", &MarkMiniMapConfig::arrowIcon)
        .Field("rotateArrow", &MarkMiniMapConfig::rotateArrow)
        .Field("fullMapArrow", &MarkMiniMapConfig::fullMapArrow)
        .Field("notFullMapVisibleRange", &MarkMiniMapConfig::notFullMapVisibleRange)
        .Field("iconColor", &MarkMiniMapConfig::iconColor)
        .Field("iconScale", &MarkMiniMapConfig::iconScale)
        .Field("arrowScale", &MarkMiniMapConfig::arrowScale)
        .Field("sortLayer", &MarkMiniMapConfig::sortLayer)
        .Field("highLight", &MarkMiniMapConfig::highLight)
        .Field("highLightScale", &MarkMiniMapConfig::highLightScale)
        .Field("scaleCounterReduction", &MarkMiniMapConfig::scaleCounterReduction);
}

ENGINE_REGISTER_TYPE(Game::MapStuff::MarkMiniMapConfig);

} // namespace Game::MapStuff
