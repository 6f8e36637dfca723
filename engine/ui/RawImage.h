#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiVertex.h"

#include <memory>
#include <vector>

namespace engine::ui {

// A rectangle showing a texture object rather than a sprite by name: a camera's render texture (a map, a
// preview) or a texture made in code. `uvRect` is the part of the texture shown, in 0..1 texture units, so a
// view can show a crop of a larger picture. Without a texture it is a plain colour, as an image without sprite.
class RawImage final : public Graphic {
public:
    static void Declare(Declaration<RawImage>& d);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> value) { texture = std::move(value); }
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value) { uvRect = value; }

    // Two triangles covering `rect` (local units), tinted `tint`, textured by the uv rectangle.
    void BuildMesh(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const;

private:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine::ui
