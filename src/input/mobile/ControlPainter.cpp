/*
 * Shows pictures and titled boxes from two pools of interface elements. Begin rewinds the use
 * counters, each draw call takes the next pooled element and places it, and End hides those left
 * over from a busier frame. Begin must run before any drawing, since new elements are parented to
 * the canvas it makes. An element is tied to its position in the call order, not to a particular
 * control.
 */
#include "src/input/mobile/ControlPainter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Game::Character::Input::Mobile {
namespace {
// Above the game's own interface.
constexpr int CanvasSortingOrder = 100;
const engine::Color BoxColour{0.1f, 0.1f, 0.1f, 0.35f};
} // namespace

void ControlPainter::Begin(engine::Transform& parent)
{
    // Reset before the early return, because the counters restart each frame while the canvas is
    // made once.
    usedImages = 0;
    usedBoxes = 0;
    if (canvas)
        return;
    engine::GameObject* object = engine::GameObject::Create("TouchControlsCanvas");
    object->transform().SetParent(&parent, false);
    auto* c = object->AddComponent<engine::ui::Canvas>();
    c->SetScaleMode(engine::ui::CanvasScaleMode::ConstantPixelSize);
    c->SetSortingOrder(CanvasSortingOrder);
    canvas = object;
}

engine::ui::Image& ControlPainter::MakeImage(const char* name, engine::Transform& parent)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetParent(&parent, false);
    object->AddComponent<engine::ui::RectTransform>();
    auto* image = object->AddComponent<engine::ui::Image>();
    // The controls read raw touches; their pictures must not catch the interface's pointer events.
    image->SetRaycastTarget(false);
    return *image;
}

engine::ui::Image& ControlPainter::NextImage(std::vector<engine::Ref<engine::ui::Image>>& pool, int& used)
{
    // The counter is at most the pool size, so growing by one element is enough. Reused elements
    // may have been hidden by End and are switched on again.
    const auto index = static_cast<std::size_t>(used++);
    if (index == pool.size())
        pool.emplace_back(&MakeImage("TouchControlPicture", canvas->transform()));
    engine::ui::Image& image = *pool[index];
    image.gameObject().SetActive(true);
    return image;
}

void ControlPainter::Place(engine::GameObject& element, const engine::Rect& rect)
{
    auto* transform = element.GetComponent<engine::ui::RectTransform>();
    transform->SetAnchorMin({0, 0});
    transform->SetAnchorMax({0, 0});
    transform->SetPivot({0, 0});
    transform->SetSizeDelta({rect.width, std::max(rect.height, 0.0f)});
    // Converts from y down to y up, measured from the bottom-left anchor: on a screen 1080 high, a
    // rectangle at y = 100 with height 50 lands at 1080 - 100 - 50 = 930.
    transform->SetAnchoredPosition({rect.x, static_cast<float>(engine::Screen::Height()) - rect.y - rect.height});
}

void ControlPainter::DrawTexture(const engine::Rect& rect, const MobileTexture& texture)
{
    engine::ui::Image& image = NextImage(images, usedImages);
    // Position in the call order can shift between frames, so the sprite is compared each time and
    // set only when it differs.
    if (image.Sprite() != texture.Sprite)
        image.SetSprite(texture.Sprite);
    Place(image.gameObject(), rect);
}

void ControlPainter::Box(const engine::Rect& rect, const std::string& title)
{
    // Must be read before NextImage, which grows the pool. With two boxes pooled, the third call
    // sees 2 == 2 and builds a title, keeping boxTitles parallel to boxImages.
    const bool fresh = static_cast<std::size_t>(usedBoxes) == boxImages.size();
    engine::ui::Image& back = NextImage(boxImages, usedBoxes);
    if (fresh) {
        back.SetColor(BoxColour);
        engine::GameObject* label = engine::GameObject::Create("Title");
        label->transform().SetParent(&back.transform(), false);
        auto* labelRect = label->AddComponent<engine::ui::RectTransform>();
        labelRect->SetAnchorMin({0, 0});
        labelRect->SetAnchorMax({1, 1});
        labelRect->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<engine::ui::Text>();
        text->SetAlignment(engine::ui::TextAnchor::UpperCenter);
        text->SetRaycastTarget(false);
        boxTitles.emplace_back(text);
    }
    // NextImage has already advanced the counter, so this box's title is one behind it.
    engine::ui::Text& text = *boxTitles[static_cast<std::size_t>(usedBoxes - 1)];
    if (text.GetText() != title)
        text.SetText(title);
    Place(back.gameObject(), rect);
}

void ControlPainter::HideFrom(std::vector<engine::Ref<engine::ui::Image>>& pool, int used)
{
    for (std::size_t i = static_cast<std::size_t>(used); i < pool.size(); ++i)
        if (pool[i] && pool[i]->gameObject().ActiveSelf())
            pool[i]->gameObject().SetActive(false);
}

void ControlPainter::End()
{
    HideFrom(images, usedImages);
    HideFrom(boxImages, usedBoxes);
}

} // namespace Game::Character::Input::Mobile
