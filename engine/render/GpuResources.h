#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

// GPU copies of meshes and textures, made when first drawn, remade after they change, freed once nothing
// holds the original any more (ReleaseUnused) and all together on destruction. Needs a current GL context.
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Binds the mesh's vertex array; the number of indices to draw, 0 when there is nothing to draw.
    int BindMesh(const std::shared_ptr<Mesh>& mesh);
    // Binds the texture on unit 0; null binds plain white.
    void BindTexture(const std::shared_ptr<Texture2D>& texture);
    void ReleaseUnused();

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        std::uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> source;
        std::uint64_t version = 0;
        unsigned id = 0;
    };
    static void Upload(const Mesh& mesh, MeshEntry& entry);
    static void Upload(const Texture2D& texture, TextureEntry& entry);
    static void Free(MeshEntry& entry);

    std::unordered_map<const Mesh*, MeshEntry> meshes;
    std::unordered_map<const Texture2D*, TextureEntry> textures;
    unsigned white = 0;
};

} // namespace engine
