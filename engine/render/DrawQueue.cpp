/*
 * Collects meshes to draw and issues them in few GL calls through instancing. Adding puts an item
 * in the opaque or the transparent list; drawing sorts both, writes one instance per item into a
 * single buffer, splits the lists into runs that share mesh, texture and lighting, and makes one
 * call per run. An item's place in its list is also its place in the buffer, opaque items first,
 * so the lists must not be reordered once the instances are written. Drawing leaves the lists
 * filled until they are cleared. A current GL context is needed from construction to destruction.
 */
#include "engine/render/internal/DrawQueue.h"

#include "engine/render/GpuResources.h"
#include "engine/render/LitShader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/internal/StaticBatches.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace engine {

namespace {
// Attribute locations of the shader's per-instance inputs.
constexpr GLuint ModelLocation = 3, NormalLocation = 7, ColorLocation = 10;

// Items hold the address of a texture pointer, so "no texture" needs an object that lasts, not a
// temporary.
const std::shared_ptr<Texture> NoTexture;

// The renderer's property block wins over its material.
Color MainColor(const MeshRenderer& renderer, const Material* material)
{
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    if (block.HasColor(Shader::ColorId()))
        return block.GetColor(Shader::ColorId());
    return material ? material->GetColor() : Color::White();
}

// Returns a reference because the queue keeps its address until Draw; the renderer and its
// material have to stay alive that long.
const std::shared_ptr<Texture>& MainTexture(const MeshRenderer& renderer, const Material* material)
{
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    if (block.HasTexture(Shader::MainTexId()))
        return block.GetTexture(Shader::MainTexId());
    return material ? material->MainTexture() : NoTexture;
}

bool IsTransparent(const Material* material)
{
    return material && material->GetRenderMode() == RenderMode::Transparent;
}

// Points the bound vertex array's per-instance inputs at the instance buffer, once for the array's life: each
// draw names its first instance, and the buffer keeps its name when it grows.
void PointInstances(GLuint buffer, std::size_t stride, std::size_t normalOffset, std::size_t colorOffset)
{
    // Must come before the attribute calls: glVertexAttribPointer records whichever buffer is
    // bound to GL_ARRAY_BUFFER at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
        // A divisor of 1 advances the input once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix input takes one location per column: the model uses 3 to 6 and the normals 7 to 9,
    // which leaves 10 for the colour. Model column 2 starts at byte 32.
    for (GLuint column = 0; column < 4; ++column)
        attribute(ModelLocation + column, 4, column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        attribute(NormalLocation + column, 3, normalOffset + column * 3 * sizeof(float));
    attribute(ColorLocation, 4, colorOffset);
}
} // namespace

// Normals need the inverse transpose of the model's linear part; for a rotation times a scale that
// is the same rotation times the reciprocal scale. A scale of (2, 1, 1) becomes (0.5, 1, 1), which
// keeps normals perpendicular to the stretched surface but not at unit length. A zero axis uses 1
// to avoid dividing by zero.
Matrix4x4 NormalMatrix(const MeshRenderer& renderer)
{
    const Transform& t = renderer.transform();
    const Vector3 s = Vector3::Scale(t.LossyScale(), renderer.DrawScale());
    auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
    return Matrix4x4::TRS(Vector3::Zero(), t.Rotation(), {inverse(s.x), inverse(s.y), inverse(s.z)});
}

DrawQueue::DrawQueue()
{
    // Draws start at their first instance instead of moving the per-instance inputs before every call.
    if (epoxy_gl_version() < 42 && !epoxy_has_gl_extension("GL_ARB_base_instance"))
        throw std::runtime_error("the GL draws no instances from a base instance (GL 4.2 or GL_ARB_base_instance)");
    glGenBuffers(1, &buffer);
}

DrawQueue::~DrawQueue() { glDeleteBuffers(1, &buffer); }

void DrawQueue::Clear()
{
    opaque.clear();
    transparent.clear();
}

void DrawQueue::Push(Item item, const Bounds& bounds, const Matrix4x4& worldToCamera, bool isTransparent)
{
    item.depth = worldToCamera.MultiplyPoint3x4(bounds.center).z;
    const Vector3& e = bounds.extents;
    // Adds the box's reach along the view axis, from the absolute values of the matrix's z row,
    // giving the depth of its farthest corner. Looking straight along z, extents (1, 2, 3) add 3.
    item.farDepth = item.depth + std::abs(worldToCamera(2, 0)) * e.x + std::abs(worldToCamera(2, 1)) * e.y +
                    std::abs(worldToCamera(2, 2)) * e.z;
    std::vector<Item>& list = isTransparent ? transparent : opaque;
    // The place in the list at the time of adding; it breaks depth ties among transparent items.
    item.sequence = list.size();
    list.push_back(item);
}

void DrawQueue::Add(const MeshRenderer& renderer, const Matrix4x4& worldToCamera)
{
    const Material* material = renderer.SharedMaterial();
    // The trailing zeros are placeholders: Push fills in both depths and the sequence.
    Push({&renderer.DrawnMesh(), &MainTexture(renderer, material), &renderer,
          MainColor(renderer, material), !material || material->Lit(), 0, 0, 0},
         renderer.WorldBounds(), worldToCamera, IsTransparent(material));
}

void DrawQueue::Add(const StaticBatch& batch, const Matrix4x4& worldToCamera)
{
    const Material* material = batch.SharedMaterial();
    // The null renderer tells WriteInstances to use identity matrices, so the batch's vertices are
    // drawn where they stand, without an object transform.
    Push({&batch.DrawnMesh(), material ? &material->MainTexture() : &NoTexture, nullptr,
          material ? material->GetColor() : Color::White(), !material || material->Lit(), 0, 0, 0},
         batch.WorldBounds(), worldToCamera, IsTransparent(material));
}

void DrawQueue::WriteInstances(const std::vector<Item>& items)
{
    static const Matrix4x4 identity = Matrix4x4::Identity();
    for (const Item& item : items) {
        Instance& instance = instances.emplace_back();
        const Matrix4x4 model = item.renderer ? item.renderer->DrawMatrix() : identity;
        const Matrix4x4 normals = item.renderer ? NormalMatrix(*item.renderer) : identity;
        std::copy_n(model.data(), 16, instance.model);
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                instance.normal[column * 3 + row] = normals(row, column);
        const Color& c = item.color;
        instance.color[0] = c.r;
        instance.color[1] = c.g;
        instance.color[2] = c.b;
        instance.color[3] = c.a;
    }
}

// Joins only neighbours, so the list must already be sorted. Items A A B give the half-open runs
// [0, 2) and [2, 3). Meshes and textures are compared by object, so separate shared pointers to
// one mesh still match.
void DrawQueue::SplitRuns(const std::vector<Item>& items, std::vector<Run>& out)
{
    auto sameRun = [](const Item& a, const Item& b) {
        return a.mesh->get() == b.mesh->get() && a.texture->get() == b.texture->get() && a.lit == b.lit;
    };
    for (std::size_t first = 0; first < items.size();) {
        Run run{first, first + 1, items[first].farDepth, 0};
        for (; run.end < items.size() && sameRun(items[first], items[run.end]); ++run.end)
            run.farDepth = std::max(run.farDepth, items[run.end].farDepth);
        out.push_back(run);
        first = run.end;
    }
}

void DrawQueue::OrderRuns()
{
    // A change of texture costs the software rasteriser far more than a draw, so the runs of one texture
    // go together, nearest first; the textures go in the order of their nearest run, so the sky comes last.
    auto texture = [this](const Run& run) { return opaque[run.first].texture->get(); };
    // The first sort brings each texture's runs together with the nearest in front, which the loop
    // below relies on to read a group's depth from its first run. With texture A at depths 5 and
    // 90 and B at 20, the groups get 5 and 20, and the final order is A5, A90, B20.
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        if (texture(a) != texture(b))
            return texture(a) < texture(b);
        return a.farDepth != b.farDepth ? a.farDepth < b.farDepth : a.first < b.first;
    });
    for (std::size_t first = 0; first < runs.size();) {
        std::size_t end = first + 1;
        while (end < runs.size() && texture(runs[end]) == texture(runs[first]))
            ++end;
        for (std::size_t i = first; i < end; ++i)
            runs[i].groupDepth = runs[first].farDepth;
        first = end;
    }
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        if (a.groupDepth != b.groupDepth)
            return a.groupDepth < b.groupDepth;
        // Keeps two textures with equal group depths from interleaving their runs.
        if (texture(a) != texture(b))
            return texture(a) < texture(b);
        return a.farDepth != b.farDepth ? a.farDepth < b.farDepth : a.first < b.first;
    });
}

int DrawQueue::DrawRuns(const std::vector<Item>& items, const std::vector<Run>& list, std::size_t firstInstance,
                        const LitShader& shader, GpuResources& resources) const
{
    // Each state is set only when it changes from the previous run's: the software rasteriser revalidates
    // its whole pipeline after any change, even to what was bound already.
    int calls = 0;
    const Mesh* boundMesh = nullptr;
    const Texture* boundTexture = nullptr;
    // Told apart from boundTexture because a null texture is a valid choice that still has to be
    // bound the first time.
    bool textureBound = false;
    // -1 matches neither lighting value, so the first run drawn sets it.
    int indexCount = 0, lit = -1;
    for (const Run& run : list) {
        const Item& item = items[run.first];
        if (item.mesh->get() != boundMesh || !boundMesh) {
            const GpuResources::BoundMesh bound = resources.BindMesh(*item.mesh);
            // A new vertex array knows nothing of the instance buffer yet. It has to be set up
            // here, while it is the bound one.
            if (bound.newArray)
                PointInstances(buffer, sizeof(Instance), offsetof(Instance, normal), offsetof(Instance, color));
            boundMesh = item.mesh->get();
            indexCount = bound.indexCount;
        }
        // Skips an empty mesh before any texture or lighting change is spent on it.
        if (indexCount == 0)
            continue;
        if (!textureBound || item.texture->get() != boundTexture) {
            resources.BindTexture(*item.texture);
            boundTexture = item.texture->get();
            textureBound = true;
        }
        if (lit != static_cast<int>(item.lit)) {
            shader.SetLit(item.lit);
            lit = item.lit;
        }
        // The base instance selects the run's slice of the shared buffer: after 10 opaque items,
        // the transparent run [2, 5) reads instances 12 to 14.
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                            static_cast<GLsizei>(run.end - run.first),
                                            static_cast<GLuint>(firstInstance + run.first));
        ++calls;
    }
    return calls;
}

int DrawQueue::Draw(const LitShader& shader, GpuResources& resources)
{
    // Copies next to each other, nearest first within a run.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        // The order of addresses means nothing in itself; it just puts equal meshes, then equal
        // textures, side by side for SplitRuns.
        if (a.mesh->get() != b.mesh->get())
            return a.mesh->get() < b.mesh->get();
        if (a.texture->get() != b.texture->get())
            return a.texture->get() < b.texture->get();
        if (a.lit != b.lit)
            return a.lit < b.lit;
        return a.depth < b.depth;
    });
    // Equal depths keep the order they were added in, without the buffer a stable sort allocates.
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        // Farthest first, because blending lays each surface over what is already drawn.
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });
    instances.clear();
    // Opaque before transparent: the second DrawRuns call counts on its instances starting at
    // opaque.size().
    WriteInstances(opaque);
    WriteInstances(transparent);
    if (instances.empty())
        return 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (instances.size() > bufferCapacity) {
        // Sized by the vector's capacity, not its size, so the GL buffer is reallocated no more
        // often than the vector grows.
        bufferCapacity = instances.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                    instances.data());

    runs.clear();
    SplitRuns(opaque, runs);
    OrderRuns();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    int calls = DrawRuns(opaque, runs, 0, shader, resources);
    if (!transparent.empty()) {
        runs.clear();
        // These runs are not passed to OrderRuns, since regrouping them by texture would break the
        // back-to-front order.
        SplitRuns(transparent, runs);
        glEnable(GL_BLEND);
        // Transparent surfaces write no depth, so they do not hide others drawn after them.
        glDepthMask(GL_FALSE);
        calls += DrawRuns(transparent, runs, opaque.size(), shader, resources);
        // Restored because glClear obeys the depth mask: left off, a later depth clear would do
        // nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    return calls;
}

} // namespace engine
