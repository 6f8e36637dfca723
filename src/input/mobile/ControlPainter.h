#pragma once

#include "src/input/mobile/MobileResources.h"

#include "engine/core/Object.h"
#include "engine/math/Rect.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Game::Character::Input::Mobile {

// Draws the touch controls frame by frame as if immediate: between Begin and End each call shows one picture
// or titled box at a screen rectangle (top-left origin, y down). The pictures are interface elements on a
// canvas of its own, made on first need and reused, so a steady frame makes nothing.
class ControlPainter {
public:
    // The canvas goes under `parent` when first needed.
    void Begin(engine::Transform& parent);
    void DrawTexture(const engine::Rect& rect, const MobileTexture& texture);
    void Box(const engine::Rect& rect, const std::string& title);
    void End();

    // Pictures and boxes shown since Begin.
    int TextureCount() const { return usedImages; }
    int BoxCount() const { return usedBoxes; }

private:
    engine::ui::Image& NextImage(std::vector<engine::Ref<engine::ui::Image>>& pool, int& used);
    engine::ui::Image& MakeImage(const char* name, engine::Transform& parent);
    static void Place(engine::GameObject& element, const engine::Rect& rect);
    static void HideFrom(std::vector<engine::Ref<engine::ui::Image>>& pool, int used);

    engine::Ref<engine::GameObject> canvas;
    std::vector<engine::Ref<engine::ui::Image>> images;
    std::vector<engine::Ref<engine::ui::Image>> boxImages;
    std::vector<engine::Ref<engine::ui::Text>> boxTitles;
    int usedImages = 0;
    int usedBoxes = 0;
};

} // namespace Game::Character::Input::Mobile
