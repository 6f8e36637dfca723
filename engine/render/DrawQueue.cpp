#include "engine/render/internal/DrawQueue.h"

#include "engine/render/GpuResources.h"
#include "engine/render/LitShader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/internal/StaticBatches.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
// Attribute locations of the shader's per-instance inputs.
constexpr GLuint ModelLocation = 3, NormalLocation = 7, ColorLocation = 10;

const std::shared_ptr<Texture> NoTexture;

// The renderer's property block wins over its material.
Color MainColor(const MeshRenderer& renderer, const Material* material)
{
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    if (block.HasColor(Shader::ColorId()))
        return block.GetColor(Shader::ColorId());
    return material ? material->GetColor() : Color::White();
}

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

void PointInstancesAt(GLuint buffer, std::size_t first, std::size_t stride, std::size_t normalOffset,
                      std::size_t colorOffset)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(first * stride + offset));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint column = 0; column < 4; ++column)
        attribute(ModelLocation + column, 4, column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        attribute(NormalLocation + column, 3, normalOffset + column * 3 * sizeof(float));
    attribute(ColorLocation, 4, colorOffset);
}
} // namespace

Matrix4x4 NormalMatrix(const Transform& t)
{
    const Vector3 s = t.LossyScale();
    auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
    return Matrix4x4::TRS(Vector3::Zero(), t.Rotation(), {inverse(s.x), inverse(s.y), inverse(s.z)});
}

DrawQueue::DrawQueue() { glGenBuffers(1, &buffer); }

DrawQueue::~DrawQueue() { glDeleteBuffers(1, &buffer); }

void DrawQueue::Clear()
{
    opaque.clear();
    transparent.clear();
}

void DrawQueue::Push(const Item& item, bool isTransparent)
{
    std::vector<Item>& list = isTransparent ? transparent : opaque;
    list.push_back(item);
    list.back().sequence = list.size();
}

void DrawQueue::Add(const MeshRenderer& renderer, const Matrix4x4& worldToCamera)
{
    const Material* material = renderer.SharedMaterial();
    const Transform& t = renderer.transform();
    Push({&renderer.DrawnMesh(), &MainTexture(renderer, material), &t, MainColor(renderer, material),
          !material || material->Lit(), worldToCamera.MultiplyPoint3x4(t.Position()).z, 0},
         IsTransparent(material));
}

void DrawQueue::Add(const StaticBatch& batch, const Matrix4x4& worldToCamera)
{
    const Material* material = batch.SharedMaterial();
    Push({&batch.DrawnMesh(), material ? &material->MainTexture() : &NoTexture, nullptr,
          material ? material->GetColor() : Color::White(), !material || material->Lit(),
          worldToCamera.MultiplyPoint3x4(batch.WorldBounds().center).z, 0},
         IsTransparent(material));
}

void DrawQueue::WriteInstances(const std::vector<Item>& items)
{
    static const Matrix4x4 identity = Matrix4x4::Identity();
    for (const Item& item : items) {
        Instance& instance = instances.emplace_back();
        const Matrix4x4 model = item.transform ? item.transform->LocalToWorldMatrix() : identity;
        const Matrix4x4 normals = item.transform ? NormalMatrix(*item.transform) : identity;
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

int DrawQueue::DrawRuns(const std::vector<Item>& items, std::size_t firstInstance, const LitShader& shader,
                        GpuResources& resources) const
{
    // Draws that one instanced call can make.
    auto sameRun = [](const Item& a, const Item& b) {
        return a.mesh->get() == b.mesh->get() && a.texture->get() == b.texture->get() && a.lit == b.lit;
    };
    int calls = 0;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && sameRun(items[first], items[end]))
            ++end;
        const Item& item = items[first];
        const int indexCount = resources.BindMesh(*item.mesh);
        if (indexCount > 0) {
            resources.BindTexture(*item.texture);
            shader.SetLit(item.lit);
            PointInstancesAt(buffer, firstInstance + first, sizeof(Instance), offsetof(Instance, normal),
                             offsetof(Instance, color));
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(end - first));
            ++calls;
        }
        first = end;
    }
    return calls;
}

int DrawQueue::Draw(const LitShader& shader, GpuResources& resources)
{
    // Copies next to each other, nearest first within a run, so the hidden ones cost less to fill.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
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
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });
    instances.clear();
    WriteInstances(opaque);
    WriteInstances(transparent);
    if (instances.empty())
        return 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
    if (instances.size() > bufferCapacity) {
        bufferCapacity = instances.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    int calls = DrawRuns(opaque, 0, shader, resources);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        calls += DrawRuns(transparent, opaque.size(), shader, resources);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    return calls;
}

} // namespace engine
