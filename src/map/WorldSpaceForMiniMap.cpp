/*
 * Registers the map rectangle and the legend with the engine; only the rectangle has fields to
 * declare.
 */
#include "src/map/WorldSpaceForMiniMap.h"

namespace Game::MapStuff {

void WorldSpaceForMiniMap::Declare(engine::Declaration<WorldSpaceForMiniMap>& d)
{
    d.Field("Size", &WorldSpaceForMiniMap::Size).Field("GizmoColor", &WorldSpaceForMiniMap::GizmoColor);
}

ENGINE_REGISTER_TYPE(Game::MapStuff::WorldSpaceForMiniMap);
ENGINE_REGISTER_TYPE(Game::MapStuff::MapLegendManager);

} // namespace Game::MapStuff
