#pragma once

namespace engine {
class Transform;
}

namespace Game::Traffic {

class RoadLanes;
class RoadMap;

// The development drawing of a map: one blue line from start to end of every lane of every link.
class LaneLines {
public:
    static void Draw(const RoadMap& map, const RoadLanes& lanes, engine::Transform& parent);
};

} // namespace Game::Traffic
