/*
 * Keeps GPU copies of meshes, textures and render targets in step with their CPU originals. Each
 * Bind or TextureId call finds the entry for its source, uploads again if the version has changed,
 * and then binds it or returns its name. Entries hold only weak references, so they never keep an
 * original alive; ReleaseUnused later frees those whose original has gone. Meshes remember their
 * slot number, while textures and render textures are looked up by address.
 */
#include "engine/render/GpuResources.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace engine {

namespace {
// Interleaved layout of the mesh buffers; the attribute offsets and stride in Upload are taken
// from it.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Finds or creates the entry and takes over the new source at once, but not its version: a caller
// told `stale` must upload and store the version itself, or the entry stays stale.
template <typename Key, typename Entry>
Entry& Lookup(std::unordered_map<const Key*, Entry>& map, const std::shared_ptr<Key>& source, bool& stale)
{
    Entry& entry = map[source.get()];
    // A new object at the address of a freed one shows as an expired or different source.
    stale = entry.source.lock() != source || entry.version != source->Version();
    entry.source = source;
    return entry;
}
} // namespace

GpuResources::GpuResources()
{
    // One opaque white texel stands in for a missing texture, so shaders that multiply by the
    // texture keep their colour unchanged.
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources()
{
    for (MeshEntry& entry : meshes)
        Free(entry);
    for (auto& [key, entry] : textures)
        glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white);
}

// The slot is trusted only if this object gave it out, it is in range and it still points back at
// this very mesh; otherwise the mesh gets a freed slot or a new one. The reference holds only
// until `meshes` next grows.
GpuResources::MeshEntry& GpuResources::EntryOf(const std::shared_ptr<Mesh>& mesh)
{
    // A copy of a mesh carries the original's entry number, which names another mesh's entry.
    if (mesh->gpuOwner == this && mesh->gpuEntry < meshes.size() && meshes[mesh->gpuEntry].mesh == mesh.get())
        return meshes[mesh->gpuEntry];
    std::size_t index = meshes.size();
    if (!freeMeshes.empty()) {
        index = freeMeshes.back();
        freeMeshes.pop_back();
    } else {
        meshes.emplace_back();
    }
    MeshEntry& entry = meshes[index];
    entry.source = mesh;
    entry.mesh = mesh.get();
    mesh->gpuOwner = this;
    mesh->gpuEntry = index;
    return entry;
}

GpuResources::BoundMesh GpuResources::BindMesh(const std::shared_ptr<Mesh>& mesh)
{
    // Nothing is bound in this case, so callers must check for an index count of 0 before drawing.
    if (!mesh || mesh->Triangles().empty())
        return {};
    MeshEntry& entry = EntryOf(mesh);
    const bool newArray = !entry.vao;
    // A fresh or recycled slot has no vertex array yet, so it is uploaded even if its version
    // happens to match.
    if (newArray || entry.version != mesh->Version()) {
        Upload(*mesh, entry);
        entry.version = mesh->Version();
    }
    glBindVertexArray(entry.vao);
    return {entry.indexCount, newArray};
}

void GpuResources::BindTexture(const std::shared_ptr<Texture>& source)
{
    // The unit is chosen first because TextureId may upload, and that upload binds to whichever
    // unit is active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureId(source));
}

unsigned GpuResources::TextureId(const std::shared_ptr<Texture>& source)
{
    if (!source)
        return white;
    // Render textures must be picked out first, as the cast below takes anything else to be a
    // Texture2D.
    if (auto rendered = std::dynamic_pointer_cast<RenderTexture>(source)) {
        const RenderTarget* target = TargetOf(rendered);
        return target ? target->ColorTexture() : white;
    }
    const auto texture = std::static_pointer_cast<Texture2D>(source);
    bool stale = false;
    TextureEntry& entry = Lookup(textures, texture, stale);
    if (stale || !entry.id) {
        Upload(*texture, entry);
        entry.version = texture->Version();
    }
    return entry.id;
}

RenderTarget* GpuResources::TargetOf(const std::shared_ptr<RenderTexture>& texture)
{
    RenderTextureEntry& entry = renderTextures[texture.get()];
    // The address may belong to an earlier, destroyed render texture; its target is then replaced
    // and not shared.
    if (entry.source.lock() != texture || !entry.target) {
        entry.source = texture;
        entry.target = std::make_unique<RenderTarget>(true);
    }
    // Asked on every use, so a changed width or height is followed the next time the texture is
    // drawn or sampled.
    if (!entry.target->Resize(texture->Width(), texture->Height()))
        return nullptr;
    return entry.target.get();
}

const RenderTarget* GpuResources::BindRenderTarget(const std::shared_ptr<RenderTexture>& texture)
{
    RenderTarget* target = TargetOf(texture);
    if (target)
        target->Bind();
    return target;
}

void GpuResources::ReleaseUnused()
{
    // The same total as last time means nothing was destroyed since, which spares the scans below
    // on most calls.
    const std::uint64_t destroyed = Mesh::Destroyed() + Texture::Destroyed();
    if (destroyed == destroyedSeen)
        return;
    destroyedSeen = destroyed;
    std::erase_if(renderTextures, [](const auto& item) { return item.second.source.expired(); });
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        MeshEntry& entry = meshes[i];
        // A null `mesh` marks a slot already free, which keeps it from entering freeMeshes twice.
        if (entry.mesh && entry.source.expired()) {
            Free(entry);
            // The slot is cleared but not erased, since other meshes hold their indices into this
            // vector. Its zero `vao` makes BindMesh report a new array to the next user.
            entry = MeshEntry();
            freeMeshes.push_back(i);
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuResources::Upload(const Mesh& mesh, MeshEntry& entry)
{
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
    }
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv = mesh.Uv();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Normals and texture coordinates may be fewer than the positions; the vertices left over
        // get zeros.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::Zero();
        const Vector2 t = i < uv.size() ? uv[i] : Vector2::Zero();
        vertices[i] = {{positions[i].x, positions[i].y, positions[i].z}, {n.x, n.y, n.z}, {t.x, t.y}};
    }
    const auto& indices = mesh.Triangles();
    // Bound before the element buffer, because that binding and the attribute pointers are
    // recorded in it.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int)), indices.data(),
                 GL_STATIC_DRAW);
    auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));
    entry.indexCount = static_cast<int>(indices.size());
}

void GpuResources::Upload(const Texture2D& texture, TextureEntry& entry)
{
    // A changed texture keeps its GL name and only its contents are replaced.
    if (!entry.id)
        glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    // GL's default minifying filter expects mipmaps; none are uploaded, so a filter without them
    // is needed for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GpuResources::Free(MeshEntry& entry)
{
    // Buffers and vertex array are created together, so a zero `vao` means there is nothing to
    // delete. The fields are not cleared here; ReleaseUnused resets the entry itself.
    if (!entry.vao)
        return;
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ebo);
    glDeleteVertexArrays(1, &entry.vao);
}

} // namespace engine
