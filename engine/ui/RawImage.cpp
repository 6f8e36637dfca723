/*
 * Builds the two tinted triangles of a raw image; the texture object is neither part of the mesh
 * nor among the declared fields.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/RenderFields.h"

namespace engine::ui {

void RawImage::Declare(Declaration<RawImage>& d) { d.Inherit<Graphic>().Field("uvRect", &RawImage::uvRect); }

void RawImage::BuildMesh(const Rect& rect, const Color& tint, std::vector<UiVertex>& out) const
{
    const Vector2 corners[4] = {{rect.XMin(), rect.YMin()}, {rect.XMin(), rect.YMax()},
                                {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.YMin()}};
    // Same corner order as `corners`, since one index picks from both; corners 0 and 2 are the
    // shared diagonal.
    const Vector2 uvs[4] = {{uvRect.XMin(), uvRect.YMin()}, {uvRect.XMin(), uvRect.YMax()},
                            {uvRect.XMax(), uvRect.YMax()}, {uvRect.XMax(), uvRect.YMin()}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back({corners[i], uvs[i], tint});
}

ENGINE_REGISTER_TYPE(RawImage);

} // namespace engine::ui
