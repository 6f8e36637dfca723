#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// An image that materials sample: pixels made in code (Texture2D) or drawn by a camera (RenderTexture).
class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    virtual ~Texture() { ++destroyed; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Textures destroyed so far: the renderer looks for GPU copies to free only after one was.
    static std::uint64_t Destroyed() { return destroyed.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> destroyed{0};
};

} // namespace engine
