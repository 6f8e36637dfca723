#pragma once

#include "engine/render/Texture.h"

namespace engine {

// An image a camera draws into instead of the screen (Camera::SetTargetTexture); a material that samples it
// shows what that camera drew in the same frame, as long as the camera draws first (cameras with a target
// draw before those on the screen). Its pixels live on the GPU only; the renderer makes them when first used.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height);

    int Width() const override { return width; }
    int Height() const override { return height; }
    // Sizes below one pixel are raised to one.
    void SetSize(int newWidth, int newHeight);

private:
    int width;
    int height;
};

} // namespace engine
