#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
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

// Carries normals of a renderer's mesh as it is drawn: the rotation times the inverse scale. A flat axis
// (scale 0) keeps its normals instead of making them infinite.
Matrix4x4 NormalMatrix(const MeshRenderer& renderer);

// The renderer's own bookkeeping (not for game code): what one camera draws of the scene, as instanced runs.
// Opaque draws are grouped by mesh, texture and lighting, so the many copies of one mesh and material cost one
// draw call; the runs of one texture go together (a texture change costs the software rasteriser more than a
// draw), nearest first (by the far side of their bounds, so a sky around the camera goes last), so that hidden
// surfaces are mostly rejected by depth before they are shaded; transparent ones are
// drawn farthest first, copies next to each other in that order sharing a call. The renderer keeps it
// between frames, so a steady frame allocates nothing. Needs a current GL context.
class DrawQueue {
public:
    DrawQueue();
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    void Clear();
    // `worldToCamera` gives the depths that order the draws.
    void Add(const MeshRenderer& renderer, const Matrix4x4& worldToCamera);
    void Add(const StaticBatch& batch, const Matrix4x4& worldToCamera);
    // Draws the opaque runs, then the transparent ones blended, with the shader in use; the draw calls made.
    int Draw(const LitShader& shader, GpuResources& resources);

private:
    struct Item {
        const std::shared_ptr<Mesh>* mesh;
        const std::shared_ptr<Texture>* texture;
        const MeshRenderer* renderer; // null: the mesh is in world space already
        Color color;
        bool lit;
        float depth;           // of the centre of its bounds, along the camera's forward axis
        float farDepth;        // of the far side of its bounds
        std::size_t sequence;  // the order it was added in
    };
    struct Run {
        std::size_t first, end; // items, and their instances from `firstInstance` on
        float farDepth;
        float groupDepth; // the nearest far depth among the runs of its texture
    };
    // Per instance, as the shader reads it: model matrix, normal matrix (columns), colour.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
    };
    void Push(Item item, const Bounds& bounds, const Matrix4x4& worldToCamera, bool transparent);
    void WriteInstances(const std::vector<Item>& items);
    // Splits `items` into runs that one call can draw, appended to `out`.
    static void SplitRuns(const std::vector<Item>& items, std::vector<Run>& out);
    // Orders the opaque runs for drawing.
    void OrderRuns();
    int DrawRuns(const std::vector<Item>& items, const std::vector<Run>& list, std::size_t firstInstance,
                 const LitShader& shader, GpuResources& resources) const;

    std::vector<Item> opaque, transparent;
    std::vector<Run> runs;
    std::vector<Instance> instances;
    unsigned buffer = 0;
    std::size_t bufferCapacity = 0; // instances
};

} // namespace engine
