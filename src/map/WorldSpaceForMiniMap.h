#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Game::MapStuff {

// The rectangle standing for the whole city on the map: centred on its object, `Size` along world x and z.
// Its size gives the map plane's size and the scroll limits, its height the height marks are drawn at.
class WorldSpaceForMiniMap : public engine::Component {
public:
    engine::Vector2 Size{1000.0f, 1000.0f};
    // The colour the editor outlines the rectangle in.
    engine::Color GizmoColor{1.0f, 1.0f, 1.0f, 0.75f};

    static void Declare(engine::Declaration<WorldSpaceForMiniMap>& d);
};

// The legend of the full map: its panel carries the marks' meanings; no behaviour of its own.
class MapLegendManager : public engine::Component {
public:
    static void Declare(engine::Declaration<MapLegendManager>&) {}
};

} // namespace Game::MapStuff
