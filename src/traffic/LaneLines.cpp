/*
 * Walks the points of a map and their links, and creates a line object under the given parent for
 * each lane. The created objects are not kept track of, so a second call adds a second set of
 * lines.
 */
#include "src/traffic/LaneLines.h"

#include "src/traffic/RoadLanes.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/RoadRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Game::Traffic {

void LaneLines::Draw(const RoadMap& map, const RoadLanes& lanes, engine::Transform& parent)
{
    const engine::Gradient blue{{{0.0f, engine::Color(0.0f, 0.0f, 1.0f, 1.0f)}}};
    for (int i = 0; i < map.Count(); ++i) {
        const RoadMapPoint& from = map[i];
        for (const RoadMapLink& link : from.links) {
            const RoadMapPoint* to = map.PointAt(link.index);
            // A link whose index leads to no point is skipped.
            if (!to)
                continue;
            // Lanes are numbered from 1: a count of 2 draws lanes 1 and 2, and a count of 0 draws
            // nothing.
            for (int lane = 1; lane <= RoadRoute::LaneCountBetween(from, *to); ++lane) {
                const LaneEnds ends = lanes.Lane(map, from, *to, lane);
                engine::GameObject* object = engine::GameObject::Create("Lane");
                object->transform().SetParent(&parent, false);
                auto* line = object->AddComponent<engine::LineRenderer>();
                line->SetPositions({ends.start, ends.end});
                line->ColorGradient() = blue;
            }
        }
    }
}

} // namespace Game::Traffic
