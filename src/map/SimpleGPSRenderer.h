#pragma once

#include "src/map/IGPSRenderer.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

namespace engine {
class LineRenderer;
}

namespace Game::MapStuff {

// Draws a GPS route with the line renderer of its object; no route leaves the line without points.
class SimpleGPSRenderer : public engine::Component, public IGPSRenderer {
public:
    void SetPositions(const std::vector<engine::Vector3>* positions) override;

    void Awake() override;

    static void Declare(engine::Declaration<SimpleGPSRenderer>&) {}

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
};

} // namespace Game::MapStuff
