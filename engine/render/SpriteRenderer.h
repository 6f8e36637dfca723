#pragma once

#include "engine/render/EffectRenderer.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// A flat picture in the object's x-y plane, centred on it (a bar over a character's head, a marker): the
// texture named by `sprite` (a PNG path without extension, loaded once and shared), `pixelsPerUnit` of its
// pixels to a metre (1 x 1 m without a sprite), tinted by `color`. Drawn with the effects, so `sortingOrder`
// puts sprites in front of one another.
class SpriteRenderer final : public EffectRenderer {
public:
    static void Declare(Declaration<SpriteRenderer>& d);

    const std::string& Sprite() const { return sprite; }
    // Loads the named texture (empty: none).
    void SetSprite(std::string value);
    void SetSprite(std::shared_ptr<Texture2D> texture);
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    void SetPixelsPerUnit(float value) { pixelsPerUnit = value; }
    // Width and height in the object's units.
    Vector2 Size() const;

    const std::shared_ptr<Texture>& DrawnTexture() const override;
    void BuildGeometry(const EffectView& view, EffectMesh& out) const override;
    bool GetWorldBounds(Bounds& out) const override;

    void OnEnable() override;

private:
    std::string sprite;
    Color color = Color::White();
    float pixelsPerUnit = 100.0f;
    std::shared_ptr<Texture> texture;
    std::string loaded; // the name `texture` came from
};

} // namespace engine
