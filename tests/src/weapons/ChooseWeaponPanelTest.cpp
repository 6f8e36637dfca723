/*
 * Checks the weapon choice panel against a hero with five differently filled and locked slots.
 * Tests open the panel, click its slot buttons, and look at the weapon in hand, the panel's
 * visibility and the time scale, which is 0 while the panel pauses the game. The fixture replaces
 * the shop dialog with a recorder, so a test decides when a purchase is finished by calling the
 * stored callback. Both the time scale and the recorder are global, so the destructor restores
 * them.
 */
#include "tests/src/weapons/WeaponTestWorld.h"

#include "src/core/GameplayUtils.h"
#include "src/progress/GameItem.h"
#include "src/shop/ShopManager.h"
#include "src/shop/WeaponDialogPanel.h"
#include "src/ui/UIGame.h"
#include "src/weapons/ChooseWeaponPanel.h"
#include "src/weapons/UIWeaponHelper.h"
#include "src/weapons/WeaponManager.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using Game::GameItem;
using Game::WeaponDialogPanel;
using Game::Weapons::ChooseWeaponPanel;
using Game::Weapons::UIWeaponHelper;
using Game::Weapons::WeaponSlot;

namespace {

// The hero's set: 0 the fists, 1 a pistol, 2 an open empty slot, 3 an empty slot locked behind item 40, 4 the
// pistol's template in a slot locked behind item 41. The panel (hidden) holds one button per slot; the
// weapon manager knows the panel. Purchase offers are recorded instead of shown.
class ChooseWeaponPanelTest : public weapons_testing::WeaponTestWorld {
protected:
    ChooseWeaponPanelTest()
    {
        pistol = AddPistol();
        auto& slots = controller->WeaponSet.Slots;
        // Slot 0 keeps the fists that the base world put there; the slots added behind it start
        // empty.
        slots.resize(5);
        slots[1].WeaponPrefab = pistol;
        // Template and instance are the same object, so tests can compare the current weapon with
        // `pistol` by pointer.
        slots[1].WeaponInstance = pistol;
        slots[3].BuyToUnlock = Item(40);
        slots[4].WeaponPrefab = pistol;
        slots[4].WeaponInstance = pistol;
        slots[4].BuyToUnlock = Item(41);
        pistol->image = "UI/Pistol";

        engine::GameObject* object = engine::GameObject::Create("ChooseWeaponPanel");
        // Hidden before the panel component is added, so a test sees it shown only after opening
        // it.
        object->SetActive(false);
        panel = object->AddComponent<ChooseWeaponPanel>();
        // Buttons are created in slot order, so `buttons[n]` belongs to slot n.
        for (int i = 0; i < 5; ++i)
            buttons.push_back(Button(*object, i));
        auto* weapons = engine::GameObject::Create("WeaponManager")->AddComponent<Game::Weapons::WeaponManager>();
        // Lets the manager's CloseWeaponPanel reach this panel, which the pause test relies on.
        weapons->chooseWeaponPanel = object;
        // The callback is stored, not run, so a clicked slot stays locked until the test completes
        // the purchase. A later offer overwrites an earlier one: after clicks on slots 3 and 4,
        // `afterPurchase` belongs to slot 4.
        WeaponDialogPanel::SetOffer([this](GameItem& item, std::function<void()> after) {
            offered.push_back(item.ID);
            afterPurchase = std::move(after);
        });
    }
    ~ChooseWeaponPanelTest() override
    {
        // The recorder captures `this`, so it must not stay installed once the fixture is gone.
        WeaponDialogPanel::SetOffer({});
        // A test may end with the panel open, as the one on button states does; without this the
        // next test would start at time scale 0.
        Game::GameplayUtils::ResumeGame();
    }

    // The id is what ties a slot's lock to the recorded offers and to the purchase value set in
    // the shop.
    GameItem* Item(int id)
    {
        auto* item = engine::GameObject::Create("Item")->AddComponent<GameItem>();
        item->ID = id;
        return item;
    }
    // Builds a slot button by hand. The image and the button component come before the helper,
    // whose own `Button` field is not assigned here although a test reads it. Icon and background
    // sit on separate objects, so their tints can be checked independently.
    UIWeaponHelper* Button(engine::GameObject& parent, int slot)
    {
        engine::GameObject* object = engine::GameObject::Create("Slot");
        object->transform().SetParent(&parent.transform(), false);
        object->AddComponent<engine::ui::Image>();
        object->AddComponent<engine::ui::Button>();
        auto* helper = object->AddComponent<UIWeaponHelper>();
        helper->RelatedSlotIndex = slot;
        helper->EmptySlotIcon = "UI/EmptySlot";
        helper->WeaponIcon = engine::GameObject::Create("Icon")->AddComponent<engine::ui::Image>();
        helper->BackgroundIcon = engine::GameObject::Create("Back")->AddComponent<engine::ui::Image>();
        return helper;
    }
    bool PanelShown() const { return panel->gameObject().ActiveSelf(); }

    Game::Weapons::RangedWeapon* pistol = nullptr;
    ChooseWeaponPanel* panel = nullptr;
    std::vector<UIWeaponHelper*> buttons;
    std::vector<int> offered;
    std::function<void()> afterPurchase;
};

TEST_F(ChooseWeaponPanelTest, OpeningAnnouncesThePauseAndPausesTheGameExceptWhileDrivingClosingResumesIt)
{
    // The pause announcement comes while the game still runs, so its handlers save from a live game.
    std::vector<float> announcedAtScale;
    // Captures a local by reference, so it has to be removed from the global event before the test
    // returns.
    const engine::Delegate<> announce{[&] { announcedAtScale.push_back(engine::Time::TimeScale()); }};
    Game::UI::UIGame::OnPausePanelOpen.Add(announce);
    // In a vehicle the request is ignored as a whole: no panel, no pause and no announcement.
    interactions->inVehicle = true;
    panel->OpenPanel();
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(announcedAtScale.empty());
    interactions->inVehicle = false;
    panel->OpenPanel();
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // Checks count and order together: a second announcement would lengthen the list, and one sent
    // after the pause would record 0 instead of 1.
    EXPECT_EQ(announcedAtScale, std::vector<float>{1.0f});
    Game::Weapons::WeaponManager::Instance()->CloseWeaponPanel();
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Game::UI::UIGame::OnPausePanelOpen.Remove(announce);
}

TEST_F(ChooseWeaponPanelTest, EachButtonShowsItsSlotsState)
{
    panel->OpenPanel();
    struct Case {
        int slot;
        const char* icon;
        engine::Color iconTint;
        engine::Color background;
        bool clickable;
    };
    // The tints are read from one helper, which serves for the others because the fixture leaves
    // their colours at the defaults.
    const UIWeaponHelper& b = *buttons[0];
    // Held in a named string because the table keeps only its `c_str()` pointer, which must stay
    // valid through the loop.
    const std::string locked = Game::ShopIcons{}.LockedSlotSprite;
    const Case cases[] = {
        {1, "UI/Pistol", engine::Color::White(), b.blue, true},
        {2, "UI/EmptySlot", b.pink, b.gray, false},
        {3, locked.c_str(), b.pink, b.gray, true},
        // A filled slot shows as filled even before its item is bought.
        {4, "UI/Pistol", engine::Color::White(), b.blue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const UIWeaponHelper& button = *buttons[static_cast<std::size_t>(c.slot)];
        EXPECT_EQ(button.WeaponIcon->Sprite(), c.icon);
        EXPECT_EQ(button.WeaponIcon->GetColor(), c.iconTint);
        EXPECT_EQ(button.BackgroundIcon->GetColor(), c.background);
        // An empty slot is clickable only when locked, because that click leads to the purchase
        // offer; the open empty slot 2 has nothing to give.
        EXPECT_EQ(button.Button->Interactable(), c.clickable);
    }
}

TEST_F(ChooseWeaponPanelTest, ChoosingAFilledSlotTakesItAndClosesThePanel)
{
    panel->OpenPanel();
    buttons[1]->OnClick();
    EXPECT_EQ(controller->CurrentWeapon(), pistol);
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ChooseWeaponPanelTest, ALockedSlotIsOfferedForSaleAndRedrawnOnceBought)
{
    panel->OpenPanel();
    for (int slot : {3, 4}) {
        buttons[static_cast<std::size_t>(slot)]->OnClick();
        EXPECT_TRUE(PanelShown());
    }
    // One offer per click, in click order, and neither click changed the weapon or closed the
    // panel.
    EXPECT_EQ(offered, (std::vector<int>{40, 41}));
    EXPECT_EQ(controller->CurrentWeapon(), fists);
    // Slot 4's item is bought: its button, redrawn, now takes the slot.
    Game::ShopManager::SetBIValue(41, 1, false);
    // Called after the purchase value is set, so the redraw finds item 41 already bought. Slot 3's
    // item remains unbought.
    afterPurchase();
    EXPECT_FALSE(buttons[4]->SlotIsLocked());
    buttons[4]->OnClick();
    // Slot 1 holds the same pistol but is never clicked here, so the weapon can only have come
    // from slot 4.
    EXPECT_EQ(controller->CurrentWeapon(), pistol);
    EXPECT_FALSE(PanelShown());
}

TEST_F(ChooseWeaponPanelTest, ALockedWeaponSetStillClosesThePanelAndKeepsTheWeaponInHand)
{
    // Slot 1 itself is open and filled, so the locked set is the only thing that keeps the fists
    // in hand.
    controller->LockWeponSet();
    panel->OpenPanel();
    buttons[1]->OnClick();
    EXPECT_EQ(controller->CurrentWeapon(), fists);
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
