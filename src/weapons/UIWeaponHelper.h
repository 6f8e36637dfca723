#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace Game::Weapons {

struct WeaponSlot;

// A colour from 8-bit channels.
constexpr engine::Color Bytes(int r, int g, int b, int a)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// One slot's button on the weapon selection panel: shows the slot's weapon, an open empty slot or a locked
// one that can be bought. A click chooses the slot and closes the panel, or offers a locked slot for sale.
class UIWeaponHelper final : public engine::Component {
public:
    int RelatedSlotIndex = 0;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::ui::Image> ButtonIcon;
    engine::Ref<engine::ui::Image> WeaponIcon;
    engine::Ref<engine::ui::Image> BackgroundIcon;
    // The picture of an open, empty slot.
    std::string EmptySlotIcon;
    engine::Color gray = Bytes(181, 181, 181, 255);
    engine::Color blue = Bytes(97, 194, 247, 255);
    engine::Color pink = Bytes(255, 150, 225, 255);

    // The slot of the current hero's weapon set; none without a hero or outside the set.
    WeaponSlot* RelatedSlot() const;
    // Its unlocking item is set and not bought yet.
    bool SlotIsLocked() const;

    void OnClick();
    void UpdateImage();

    void OnEnable() override;

    static void Declare(engine::Declaration<UIWeaponHelper>& d);

private:
    void SetUp();

    bool setUp = false;
};

} // namespace Game::Weapons
