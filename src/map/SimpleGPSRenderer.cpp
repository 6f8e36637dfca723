/*
 * Passes a route on to the line renderer that Awake finds on the same object; with no renderer
 * found, SetPositions does nothing.
 */
#include "src/map/SimpleGPSRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace Game::MapStuff {

void SimpleGPSRenderer::Awake() { lineRenderer = gameObject().GetComponent<engine::LineRenderer>(); }

void SimpleGPSRenderer::SetPositions(const std::vector<engine::Vector3>* positions)
{
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line)
        return;
    const int count = positions ? static_cast<int>(positions->size()) : 0;
    // A null route counts as 0 points, which clears the line drawn before.
    line->SetPositionCount(count);
    for (int i = 0; i < count; ++i)
        line->SetPosition(i, (*positions)[static_cast<std::size_t>(i)]);
}

} // namespace Game::MapStuff

ENGINE_REGISTER_TYPE(Game::MapStuff::SimpleGPSRenderer);
