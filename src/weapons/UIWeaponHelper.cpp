/*
 * Draws one slot of the weapon panel and answers clicks on it. Enabling the component finds its
 * own button parts and redraws; drawing and clicking both start from RelatedSlot, which looks up
 * the hero's controller afresh, so a change of hero is picked up on the next call. A click either
 * sends a locked slot to the purchase dialog, whose callback redraws the button, or has the
 * controller choose the slot and then closes the panel.
 */
#include "src/weapons/UIWeaponHelper.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/shop/ShopManager.h"
#include "src/shop/WeaponDialogPanel.h"
#include "src/weapons/Weapon.h"
#include "src/weapons/WeaponController.h"
#include "src/weapons/WeaponManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Game::Weapons {
namespace {
// The current hero's controller (the one its body took at set-up, else the one on it).
WeaponController* HeroWeaponController()
{
    const Character::CharacterController::Player* hero = Character::PlayerInteractionsManager::Player();
    if (!hero)
        return nullptr;
    WeaponController* controller = hero->GetWeaponController();
    return controller ? controller : hero->GetComponent<WeaponController>();
}
} // namespace

void UIWeaponHelper::SetUp()
{
    // Runs once: references already assigned are kept, and a component not found now is not
    // searched for again, which is why UpdateImage tests Button before using it.
    if (setUp)
        return;
    setUp = true;
    if (!Button)
        Button = GetComponent<engine::ui::Button>();
    if (!ButtonIcon)
        ButtonIcon = GetComponent<engine::ui::Image>();
}

WeaponSlot* UIWeaponHelper::RelatedSlot() const
{
    WeaponController* controller = HeroWeaponController();
    // With 4 slots, indices 0 to 3 pass, while -1 and 4 give null. The returned pointer leads into
    // the controller's own list, so callers look it up again rather than keep it.
    if (!controller || RelatedSlotIndex < 0 || RelatedSlotIndex >= static_cast<int>(controller->WeaponSet.Slots.size()))
        return nullptr;
    return &controller->WeaponSet.Slots[static_cast<std::size_t>(RelatedSlotIndex)];
}

namespace {
// The shop's picture of a locked slot; the default one without a shop.
std::string LockedSlotSprite()
{
    const ShopManager* shop = ShopManager::Instance();
    return shop ? shop->ShopIcons.LockedSlotSprite : Game::ShopIcons{}.LockedSlotSprite;
}
} // namespace

bool UIWeaponHelper::SlotIsLocked() const
{
    const WeaponSlot* slot = RelatedSlot();
    // True implies that BuyToUnlock is set; OnClick relies on this when it dereferences the item.
    return slot && slot->BuyToUnlock && !ShopManager::BoughtAlredy(*slot->BuyToUnlock);
}

void UIWeaponHelper::OnEnable()
{
    SetUp();
    UpdateImage();
}

void UIWeaponHelper::UpdateImage()
{
    const WeaponSlot* slot = RelatedSlot();
    if (!slot)
        return;
    engine::ui::Image* weaponIcon = WeaponIcon.Get();
    engine::ui::Image* background = BackgroundIcon.Get();
    const Weapon* weapon = slot->WeaponPrefab.Get();
    const bool locked = SlotIsLocked();
    // An open slot without a weapon is the one case that cannot be pressed.
    if (Button)
        Button->SetInteractable(weapon || locked);
    if (weaponIcon) {
        // A weapon's picture wins over the lock, yet OnClick tests the lock first, so a locked
        // slot holding a weapon is still offered for sale.
        weaponIcon->SetSprite(weapon ? weapon->image : locked ? LockedSlotSprite() : EmptySlotIcon);
        weaponIcon->SetColor(weapon ? engine::Color::White() : pink);
    }
    if (background)
        background->SetColor(weapon ? blue : gray);
}

void UIWeaponHelper::OnClick()
{
    SetUp();
    const WeaponSlot* slot = RelatedSlot();
    if (!slot)
        return;
    if (SlotIsLocked()) {
        // The panel stays open; the bought slot's button is redrawn when the dialog reports back.
        WeaponDialogPanel::BuyWeaponSlot(*slot->BuyToUnlock, [self = engine::Ref<UIWeaponHelper>(this)] {
            // The button may be gone by the time the dialog answers, hence the captured Ref and
            // this test.
            if (self)
                self->UpdateImage();
        });
        return;
    }
    if (WeaponController* controller = HeroWeaponController())
        controller->ChooseSlot(RelatedSlotIndex);
    if (WeaponManager* manager = WeaponManager::Instance())
        manager->CloseWeaponPanel();
}

void UIWeaponHelper::Declare(engine::Declaration<UIWeaponHelper>& d)
{
    d.Field("RelatedSlotIndex", &UIWeaponHelper::RelatedSlotIndex)
        .Field("Button", &UIWeaponHelper::Button)
        .Field("ButtonIcon", &UIWeaponHelper::ButtonIcon)
        .Field("WeaponIcon", &UIWeaponHelper::WeaponIcon)
        .Field("BackgroundIcon", &UIWeaponHelper::BackgroundIcon)
        .Field("EmptySlotIcon", &UIWeaponHelper::EmptySlotIcon)
        .Field("gray", &UIWeaponHelper::gray)
        .Field("blue", &UIWeaponHelper::blue)
        .Field("pink", &UIWeaponHelper::pink)
        .Operation("OnClick", &UIWeaponHelper::OnClick)
        .Operation("UpdateImage", &UIWeaponHelper::UpdateImage);
}

} // namespace Game::Weapons

ENGINE_REGISTER_TYPE(Game::Weapons::UIWeaponHelper);
