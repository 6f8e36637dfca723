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
    loaded = sprite;
    texture = sprite.empty() ? nullptr : Resources::Load<Texture2D>(sprite);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Texture2D> value)
{
    sprite.clear();
    loaded.clear();
    texture = std::move(value);
}

Vector2 SpriteRenderer::Size() const
{
    if (!texture || pixelsPerUnit <= 0.0f)
        return Vector2::One();
    return {static_cast<float>(texture->Width()) / pixelsPerUnit, static_cast<float>(texture->Height()) / pixelsPerUnit};
}

const std::shared_ptr<Texture>& SpriteRenderer::DrawnTexture() const
{
    return texture ? texture : EffectRenderer::DrawnTexture();
}

void SpriteRenderer::BuildGeometry(const EffectView&, EffectMesh& out) const
{
    const Vector2 half = Size() * 0.5f;
    const Matrix4x4 toWorld = transform().LocalToWorldMatrix();
    auto at = [&](float x, float y) { return toWorld.MultiplyPoint3x4({x, y, 0.0f}); };
    const std::uint32_t packed = EffectMesh::Pack(color);
    // Texture rows go up from v = 0, as the picture's do.
    out.AddQuad({at(-half.x, -half.y), packed, {0, 0}}, {at(-half.x, half.y), packed, {0, 1}},
                {at(half.x, half.y), packed, {1, 1}}, {at(half.x, -half.y), packed, {1, 0}});
}

bool SpriteRenderer::GetWorldBounds(Bounds& out) const
{
    const Vector2 half = Size() * 0.5f;
    const Matrix4x4 toWorld = transform().LocalToWorldMatrix();
    out = Bounds(toWorld.MultiplyPoint3x4({-half.x, -half.y, 0.0f}), Vector3::Zero());
    out.Encapsulate(toWorld.MultiplyPoint3x4({half.x, half.y, 0.0f}));
    out.Encapsulate(toWorld.MultiplyPoint3x4({-half.x, half.y, 0.0f}));
    out.Encapsulate(toWorld.MultiplyPoint3x4({half.x, -half.y, 0.0f}));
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
