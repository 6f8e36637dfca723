#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/EffectMesh.h"
#include "engine/render/GeometryUtility.h"

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class EffectRenderer;
class GpuResources;

// The renderer's drawing of the effect renderers (not for game code): after a camera's meshes, the enabled
// effects it sees are sorted (sorting order, then farthest first), build their quads into one vertex buffer
// uploaded once, and draw one call each, blended and without writing depth. Needs a current GL context from
// construction to destruction; buffers are kept between frames, so a steady frame allocates nothing.
class EffectPass {
public:
    EffectPass(); // throws std::runtime_error when its shader does not build
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    void Draw(const Camera& camera, const Matrix4x4& worldToCamera, const Matrix4x4& viewProjection,
              const FrustumPlanes& frustum, GpuResources& resources);

private:
    struct Item {
        const EffectRenderer* renderer;
        int order;
        float depth;
        std::size_t sequence;
        std::size_t firstQuad = 0, quadCount = 0;
    };
    void Upload();

    unsigned program = 0, vao = 0, vbo = 0, ebo = 0;
    int viewProjectionLocation = -1, colorLocation = -1;
    std::size_t vertexCapacity = 0, quadIndexCapacity = 0;
    std::vector<Item> items;
    std::vector<unsigned> indices;
    EffectMesh mesh;
};

} // namespace engine
