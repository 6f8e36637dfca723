#pragma once

#include "src/map/IGPSRenderer.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

namespace Game::MapStuff {

// Draws a GPS route as a flat ribbon of constant width at a fixed height, with mitred corners along the
// bisector of each bend, in world coordinates (its object stands at the origin). Its vertex and triangle
// buffers are kept and grow only for a longer route than ever before, with slack, so redrawing a route no
// longer than before allocates nothing but the texture coordinates.
class AdvancedGPSRenderer : public engine::Component, public IGPSRenderer {
public:
    static constexpr int DefaultPathLenght = 60;
    static constexpr float OffsetForPseudoPoint = 1.0f;

    float Width = 10.0f;
    float Y = -1.0f;
    engine::Color Color = engine::Color::Red();
    engine::Ref<engine::Material> Material;

    // Null hides the ribbon; fewer than two positions are refused with "Less than two positions" and leave
    // the ribbon as it was.
    void SetPositions(const std::vector<engine::Vector3>* positions) override;

    const std::vector<engine::Vector3>& VerticesArray() const { return verticesArray; }
    const std::vector<int>& TrianglesArray() const { return trianglesArray; }
    const std::shared_ptr<engine::Mesh>& RouteMesh() const { return mesh; }

    void Awake() override;

    static void Declare(engine::Declaration<AdvancedGPSRenderer>& d);

private:
    void FillVertices();
    void FillTriangles();

    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    int oldVertexCount = 0;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> verticesArray;
    std::vector<int> trianglesArray;
    engine::Vector3 nullVector = engine::Vector3::Zero();
};

} // namespace Game::MapStuff
