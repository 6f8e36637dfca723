#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// GPU copies of meshes and textures and the framebuffers of render textures, made when first drawn, remade
// after they change, freed once nothing holds the original any more (ReleaseUnused) and all together on
// destruction. Needs a current GL context.
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    struct BoundMesh {
        int indexCount = 0; // 0 when there is nothing to draw
        bool newArray = false; // the vertex array was made just now: per-instance inputs are to be pointed
    };
    // Binds the mesh's vertex array (the mesh's own vertex inputs pointed at its buffer).
    BoundMesh BindMesh(const std::shared_ptr<Mesh>& mesh);
    // Binds the texture on unit 0; null binds plain white. A render texture shows what was last drawn into it.
    void BindTexture(const std::shared_ptr<Texture>& texture);
    // The GL name of the texture's copy (made or refreshed now), for drawers outside the renderer (the UI);
    // a render texture's colour buffer. Plain white for null.
    unsigned TextureId(const std::shared_ptr<Texture>& texture);
    // The framebuffer of a render texture, made when missing; null (logged) when the GL cannot.
    const RenderTarget* RenderTargetOf(const std::shared_ptr<RenderTexture>& texture) { return TargetOf(texture); }
    // Binds the framebuffer of a render texture for drawing, sized to it; null (logged) when the GL cannot.
    const RenderTarget* BindRenderTarget(const std::shared_ptr<RenderTexture>& texture);
    // Frees the copies of meshes, textures and render textures nothing holds any more; looks only after one
    // of them was destroyed.
    void ReleaseUnused();

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        const Mesh* mesh = nullptr; // while the entry is in use
        std::uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> source;
        std::uint64_t version = 0;
        unsigned id = 0;
    };
    struct RenderTextureEntry {
        std::weak_ptr<RenderTexture> source;
        std::unique_ptr<RenderTarget> target;
    };
    RenderTarget* TargetOf(const std::shared_ptr<RenderTexture>& texture);
    static void Upload(const Mesh& mesh, MeshEntry& entry);
    static void Upload(const Texture2D& texture, TextureEntry& entry);
    static void Free(MeshEntry& entry);
    // The mesh remembers its entry, so drawing it looks nothing up.
    MeshEntry& EntryOf(const std::shared_ptr<Mesh>& mesh);

    std::vector<MeshEntry> meshes;
    std::vector<std::size_t> freeMeshes; // entries not in use
    std::uint64_t destroyedSeen = 0;     // Mesh::Destroyed() + Texture::Destroyed() at the last release
    std::unordered_map<const Texture2D*, TextureEntry> textures;
    std::unordered_map<const RenderTexture*, RenderTextureEntry> renderTextures;
    unsigned white = 0;
};

} // namespace engine
