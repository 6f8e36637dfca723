#pragma once

namespace engine {

// An image that materials sample: pixels made in code (Texture2D) or drawn by a camera (RenderTexture).
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

} // namespace engine
