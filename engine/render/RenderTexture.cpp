/*
 * Stores a size whose sides are clamped separately, at construction and later, so 0 by 64 becomes
 * 1 by 64.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width(std::max(width, 1)), height(std::max(height, 1)) {}

void RenderTexture::SetSize(int newWidth, int newHeight)
{
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
}

} // namespace engine
