/*
 * Supplies the effect renderer with a flat rectangle, its texture and its world bounds, geometry
 * and bounds both built from Size() so that they agree. The texture is loaded by name or handed
 * over directly; `loaded` tells OnEnable whether the name has changed since.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::SpriteRenderer);

void SpriteRenderer::Declare(Declaration<SpriteRenderer>& d)
{
    d.Inherit<EffectRenderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

void SpriteRenderer::SetSprite(std::string value)
{
    sprite = std::move(value);
    // Recorded even when no texture results, so enabling does not try the same name again.
    loaded = sprite;
    texture = sprite.empty() ? nullptr : Resources::Load<Texture2D>(sprite);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Texture2D> value)
{
    // With both names empty, a later OnEnable sees no difference and keeps this texture.
    sprite.clear();
    loaded.clear();
    texture = std::move(value);
}

Vector2 SpriteRenderer::Size() const
{
    if (!texture || pixelsPerUnit <= 0.0f)
        return Vector2::One();
    // 200 x 50 pixels at 100 per unit give 2 x 0.5.
    return {static_cast<float>(texture->Width()) / pixelsPerUnit, static_cast<float>(texture->Height()) / pixelsPerUnit};
}

const std::shared_ptr<Texture>& SpriteRenderer::DrawnTexture() const
{
    return texture ? texture : EffectRenderer::DrawnTexture();
}

void SpriteRenderer::BuildGeometry(const EffectView&, EffectMesh& out) const
{
    const Vector2 half = Size() * 0.5f;
    out.AddPlaneRect(transform().LocalToWorldMatrix(), -half, half, EffectMesh::Pack(color));
}

bool SpriteRenderer::GetWorldBounds(Bounds& out) const
{
    const Vector2 half = Size() * 0.5f;
    out = EffectMesh::PlaneRectBounds(transform().LocalToWorldMatrix(), -half, half);
    return true;
}

void SpriteRenderer::OnEnable()
{
    // A name set from data is loaded once it is in use.
    if (sprite != loaded)
        SetSprite(sprite);
    EffectRenderer::OnEnable();
}

} // namespace engine
