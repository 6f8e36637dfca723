#pragma once

#include "engine/core/GameObject.h"

namespace Game::MapStuff {

class MetroMarkForMiniMap;

// A metro station; its colliders are what the hero's sensor finds.
class Metro : public engine::Component {
public:
    // The station's mark on the map.
    engine::Ref<MetroMarkForMiniMap> MetroMark;

    static void Declare(engine::Declaration<Metro>& d);
};

} // namespace Game::MapStuff
