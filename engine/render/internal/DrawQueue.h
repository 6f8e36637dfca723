#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GpuResources;
class LitShader;
class Mesh;
class MeshRenderer;
class StaticBatch;

// Carries normals of a scaled and rotated object: the rotation times the inverse scale. A flat axis
// (scale 0) keeps its normals instead of making them infinite.
Matrix4x4 NormalMatrix(const Transform& transform);

// The renderer's own bookkeeping (not for game code): what one camera draws of the scene, as instanced runs.
// Opaque draws are grouped by mesh, texture and lighting, so the many copies of one mesh and material cost one
// draw call; transparent ones are drawn farthest first, copies next to each other in that order sharing a
// call. The renderer keeps it between frames, so a steady frame allocates nothing. Needs a current GL context.
class DrawQueue {
public:
    DrawQueue();
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    void Clear();
    // `worldToCamera` gives the depth that orders the transparent draws.
    void Add(const MeshRenderer& renderer, const Matrix4x4& worldToCamera);
    void Add(const StaticBatch& batch, const Matrix4x4& worldToCamera);
    // Draws the opaque runs, then the transparent ones blended, with the shader in use; the draw calls made.
    int Draw(const LitShader& shader, GpuResources& resources);

private:
    struct Item {
        const std::shared_ptr<Mesh>* mesh;
        const std::shared_ptr<Texture>* texture;
        const Transform* transform; // null: the mesh is in world space already
        Color color;
        bool lit;
        float depth;           // along the camera's forward axis
        std::size_t sequence;  // the order it was added in
    };
    // Per instance, as the shader reads it: model matrix, normal matrix (columns), colour.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
    };
    void Push(const Item& item, bool transparent);
    void WriteInstances(const std::vector<Item>& items);
    int DrawRuns(const std::vector<Item>& items, std::size_t firstInstance, const LitShader& shader,
                 GpuResources& resources) const;

    std::vector<Item> opaque, transparent;
    std::vector<Instance> instances;
    unsigned buffer = 0;
    std::size_t bufferCapacity = 0; // instances
};

} // namespace engine
