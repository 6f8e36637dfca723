#pragma once

#include "engine/render/Image.h"

namespace engine {

// An offscreen framebuffer with a colour and a depth buffer. The renderer draws each frame into one, so the
// last frame can still be read after the window has swapped its buffers. Needs a current GL context.
//
// A sampled target keeps its colour in a texture that materials can show (a camera's render texture).
class RenderTarget {
public:
    explicit RenderTarget(bool sampled = false) : sampled(sampled) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)makes the buffers when the size changes; false (logged) when the GL cannot make them.
    bool Resize(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    bool Valid() const { return framebuffer != 0; }

    void Bind() const;
    // The colour texture of a sampled target; 0 otherwise.
    unsigned ColorTexture() const { return sampled ? color : 0; }
    // Copies the colour buffer onto the window, stretched over width x height.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    Image Read() const;

private:
    void Release();

    bool sampled;
    unsigned framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

} // namespace engine
