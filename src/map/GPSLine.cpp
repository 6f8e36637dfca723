/*
 * Ties a route to the component that draws it and to the search that computes it.
 */
#include "src/map/GPSLine.h"

#include "src/map/IGPSRenderer.h"

#include "engine/core/Fields.h"

namespace Game::MapStuff {

void GPSLine::Show(bool shown) const
{
    if (engine::GameObject* object = RendererObject.Get())
        object->SetActive(shown);
}

// The search receives isQwestLine by value of the moment, so the flag must be set before this
// call. Calling again replaces the search and drops the last result.
void GPSLine::Init(std::unique_ptr<PathFinderAlgorithm> algorithm, std::span<Traffic::RoadMapPoint> graph)
{
    engine::GameObject* object = RendererObject.Get();
    Renderer = object ? object->GetComponent<IGPSRenderer>() : nullptr;
    PathFinderForLine = std::move(algorithm);
    PathFinderForLine->Init(graph, isQwestLine);
    PathFound = false;
}

void GPSLine::DeclareFields(engine::RecordFields<GPSLine>& f)
{
    f.Field("RendererObject", &GPSLine::RendererObject).Field("isQwestLine", &GPSLine::isQwestLine);
}

} // namespace Game::MapStuff
