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
// effects it sees are sorted (sorting order, then farthest first), build their quads and billboards into one
// vertex buffer and one instance buffer uploaded once, and draw one call for each kind they built, blended and
// without writing depth. Billboards are one corner square instanced per billboard and turned to face the
// camera in the vertex shader, so a particle costs one 20-byte record. Needs a current GL context from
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
        std::size_t firstBillboard = 0, billboardCount = 0;
    };
    struct Program {
        unsigned id = 0;
        int viewProjection = -1, color = -1, mainTexST = -1, right = -1, up = -1;
    };
    static Program Build(const char* vertexSource);
    // The main texture's (scale, offset) the renderer's material draws with; no material, the whole texture.
    static Vector4 TextureScaleOffset(const EffectRenderer& renderer);
    void Upload();
    void UseProgram(const Program& program, const Matrix4x4& viewProjection) const;
    // Points the instance attributes at the billboards from `first` on (no base instance in GL 3.3).
    void PointBillboardsAt(std::size_t first) const;

    Program quads, billboards;
    unsigned quadVao = 0, vbo = 0, ebo = 0;
    unsigned billboardVao = 0, cornerVbo = 0, instanceVbo = 0;
    std::size_t vertexCapacity = 0, quadIndexCapacity = 0, billboardCapacity = 0;
    std::vector<Item> items;
    std::vector<unsigned> indices;
    EffectMesh mesh;
};

} // namespace engine
