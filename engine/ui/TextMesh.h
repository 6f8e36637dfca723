#pragma once

#include "engine/render/EffectRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace engine::ui {

// Text standing in the world (floating damage numbers, labels over characters), in the object's x-y plane,
// read from its -z side. The text is drawn at `fontSize` pixels and shown `characterSize` metres per
// font-size unit, so a line is about 1.2 x characterSize high; `anchor` says which point of the text block
// sits at the object. Drawn with the effects (blended, by sorting order); its picture is redrawn only when
// the text, font or size changed.
class TextMesh final : public EffectRenderer {
public:
    static void Declare(Declaration<TextMesh>& d);

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    float CharacterSize() const { return characterSize; }
    void SetCharacterSize(float value) { characterSize = value; }
    TextAnchor Anchor() const { return anchor; }
    void SetAnchor(TextAnchor value) { anchor = value; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    const std::string& Font() const { return font; }
    void SetFont(std::string value);

    // Width and height of the text block in the object's units; zero for an empty text.
    Vector2 Size() const;

    const std::shared_ptr<Texture>& DrawnTexture() const override;
    void BuildGeometry(const EffectView& view, EffectMesh& out) const override;
    bool GetWorldBounds(Bounds& out) const override;

    void OnEnable() override;

private:
    // The pixel size the picture is drawn at: the font size, within what the font library can draw.
    int RasterSize() const;
    // Redraws the picture if the text, font or size changed since it was drawn.
    void Refresh() const;
    // The block's corners in the object's plane: bottom-left and top-right.
    void Corners(Vector2& low, Vector2& high) const;

    std::string text;
    int fontSize = 32;
    float characterSize = 0.25f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::White();
    std::string font = "DejaVuSans";

    mutable bool stale = true;
    mutable std::shared_ptr<Texture> picture;
    mutable int pictureWidth = 0, pictureHeight = 0;
};

} // namespace engine::ui
