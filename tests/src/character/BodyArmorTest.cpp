/*
 * Checks body armour, health kits and the equipment buttons that spend them, by hitting the hero,
 * pressing the buttons and comparing armour, stored counts, button text and bar visibility. The
 * fixture wires its managers on an inactive object and then activates it, so they wake with their
 * references set. Item counts go through ShopManager and the armour value through BaseProfile,
 * which is why several cases switch objects off and on to force a store or a reload. The last test
 * stands outside the fixture and uses the real item prefab to check that counts move from former
 * ids to new ones.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "src/character/BodyArmorManager.h"
#include "src/character/PlayerEquipmentItemDisplay.h"
#include "src/combat/StatText.h"
#include "src/core/BaseProfile.h"
#include "src/progress/GameItem.h"
#include "src/progress/PickUpManager.h"
#include "src/shop/ShopManager.h"
#include "support/TestProfile.h"

#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using Game::BaseProfile;
using Game::GameItem;
using Game::ShopManager;
using Game::Character::DamageType;
using Game::Character::PlayerEquipmentItemDisplay;
using Game::Character::PowerShield::BodyArmorManager;

namespace {

// The hero's armour (its bar on the HUD) and the two equipment buttons, with a shop button that counts its
// clicks. Armour items are id 12 priced in gems, health kits id 11 priced in money.
class BodyArmorTest : public combat_testing::CombatTestWorld {
protected:
    BodyArmorTest()
    {
        engine::GameObject* items = engine::GameObject::Create("PickUps");
        // Kept inactive until the items and the bar are assigned below; waking earlier would run
        // the managers with null references.
        items->SetActive(false);
        kit = engine::GameObject::Create("Kit")->AddComponent<GameItem>();
        kit->ID = 11;
        armorItem = engine::GameObject::Create("Armor")->AddComponent<GameItem>();
        armorItem->ID = 12;
        armorItem->ShopVariables.gemPrice = true;
        auto* pickUps = items->AddComponent<Game::PickUpManager>();
        pickUps->HealthKitGameItem = kit;
        pickUps->BodyArmorGameItem = armorItem;
        armor = items->AddComponent<BodyArmorManager>();
        engine::GameObject* barObject = engine::GameObject::Create("ArmorBar");
        barObject->AddComponent<engine::ui::Text>();
        bar = barObject->AddComponent<Game::Combat::StatText>();
        armor->BodyArmor.StatDisplay = bar;
        items->SetActive(true);
        shopButton = engine::GameObject::Create("Shop")->AddComponent<engine::ui::Button>();
        // The displays made by a test share this one button, so the counter adds up the shop
        // openings of the whole test.
        shopButton->OnClick().Add([this] { ++shopClicks; });
    }
    ~BodyArmorTest() override
    {
        // The armour is stored as its manager goes, while the test's store is still open.
        engine::GameObject::Find("PickUps")->SetActive(false);
    }

    // Builds a button wired to the item. The object is activated last, so its first showing
    // already finds the item, the text and the shop button.
    PlayerEquipmentItemDisplay* Display(GameItem* item)
    {
        engine::GameObject* object = engine::GameObject::Create("Button");
        object->SetActive(false);
        auto* display = object->AddComponent<PlayerEquipmentItemDisplay>();
        display->gameItem = item;
        display->amountText = object->AddComponent<engine::ui::Text>();
        display->shopButton = shopButton;
        object->SetActive(true);
        return display;
    }
    // Reading and writing pass the item's own gem flag along with its id; a mismatch between the
    // two would look up a different count.
    static int Owned(const GameItem* item) { return ShopManager::GetBIValue(item->ID, item->ShopVariables.gemPrice); }
    static void Own(const GameItem* item, int count) { ShopManager::SetBIValue(item->ID, count, item->ShopVariables.gemPrice); }
    void Hit(float damage) { hero->OnHit(DamageType::Bullet, nullptr, damage, {}, {}, 0); }

    GameItem* kit = nullptr;
    GameItem* armorItem = nullptr;
    BodyArmorManager* armor = nullptr;
    Game::Combat::StatText* bar = nullptr;
    engine::ui::Button* shopButton = nullptr;
    int shopClicks = 0;
};

TEST_F(BodyArmorTest, ArmourRunOutRefillsFromTheStockOrHidesItsBar)
{
    struct Case {
        int stock;
        float armourAfter;
        int stockAfter;
        bool barShown;
    };
    // Armour of 10 takes a hit of 25. With 2 in stock, one is spent and the armour returns to 100;
    // with none it stays at 0 and the bar hides. In both cases the 15 points beyond the armour do
    // not reach the hero's health.
    const Case cases[] = {{2, 100.0f, 1, true}, {0, 0.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        Own(armorItem, c.stock);
        PlayerEquipmentItemDisplay* button = Display(armorItem);
        bar->gameObject().SetActive(true);
        armor->BodyArmor.Set(10);
        Hit(25);
        EXPECT_FLOAT_EQ(armor->BodyArmor.Current, c.armourAfter);
        EXPECT_EQ(Owned(armorItem), c.stockAfter);
        EXPECT_EQ(button->amountText->GetText(), std::to_string(c.stockAfter));
        EXPECT_EQ(bar->gameObject().ActiveSelf(), c.barShown);
        EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
        // Hidden so that the next case's changes are heard by its own button alone.
        button->gameObject().SetActive(false);
    }
}

TEST_F(BodyArmorTest, ArmourIsStoredWhenItChangesAndWhenTheGameGoesToTheBackground)
{
    Frame();
    armor->BodyArmor.Set(60);
    Hit(15);
    // 60 less the hit of 15 is 45. The fallback of -1 tells a value that was never stored from a
    // stored zero.
    EXPECT_FLOAT_EQ(BaseProfile::ResolveValue<float>(BodyArmorManager::StoreKey, -1.0f), 45.0f);
    // Differs from the 45 already stored, so the next read can pass only if a new value was
    // written.
    armor->BodyArmor.Set(30);
    armor->OnApplicationPause(true);
    EXPECT_FLOAT_EQ(BaseProfile::ResolveValue<float>(BodyArmorManager::StoreKey, -1.0f), 30.0f);
    // A manager made later starts from what was stored.
    armor->gameObject().SetActive(false);
    // Cleared after the deactivation, which stores the armour; clearing it earlier would store the
    // zero. The 30 expected below can then come only from the store.
    armor->BodyArmor.Current = 0.0f;
    armor->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, 30.0f);
}

TEST_F(BodyArmorTest, AtStartTheArmourTakesTheHerosMaximumAndShowsItsBarWhenThereIsSome)
{
    // A maximum other than the usual 100 shows that the armour's maximum is taken from the hero.
    hero->Health.Setup(150, 150);
    for (const auto& [stored, shown] : {std::pair{40.0f, true}, std::pair{0.0f, false}}) {
        SCOPED_TRACE(stored);
        // Deactivated before the value is written, because the outgoing manager stores its own
        // armour and would overwrite it.
        armor->gameObject().SetActive(false);
        BaseProfile::StoreValue(stored, BodyArmorManager::StoreKey);
        // The bar starts in the opposite state, so the check fails if start-up leaves it alone.
        bar->gameObject().SetActive(!shown);
        auto* fresh = armor->gameObject().AddComponent<BodyArmorManager>();
        fresh->BodyArmor.StatDisplay = bar;
        // Both managers sit on one object and share one store key, so the old one is disabled
        // before the object wakes again.
        armor->SetEnabled(false);
        armor->gameObject().SetActive(true);
        Frame();
        EXPECT_FLOAT_EQ(fresh->BodyArmor.Current, stored);
        EXPECT_FLOAT_EQ(fresh->BodyArmor.Max, 150.0f);
        EXPECT_EQ(bar->gameObject().ActiveSelf(), shown);
        // The next round has to disable this manager in its turn.
        armor = fresh;
    }
}

TEST_F(BodyArmorTest, TheArmourButtonTopsTheArmourUpOrOpensTheShop)
{
    Own(armorItem, 1);
    PlayerEquipmentItemDisplay* button = Display(armorItem);
    EXPECT_EQ(button->amountText->GetText(), "1");
    armor->BodyArmor.Set(0);
    bar->gameObject().SetActive(false);
    button->UseEquipmentItem();
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, 100.0f); // raised by the maximum, no further
    EXPECT_TRUE(bar->gameObject().ActiveSelf()) << "armour put on shows its bar";
    EXPECT_EQ(Owned(armorItem), 0);
    EXPECT_EQ(button->amountText->GetText(), "0");
    EXPECT_EQ(shopClicks, 0);
    // The stock is now 0, so this press goes to the shop instead of adding armour.
    button->UseEquipmentItem();
    EXPECT_EQ(shopClicks, 1);
}

TEST_F(BodyArmorTest, TheHealthKitButtonHealsOnlyAHurtHero)
{
    Own(kit, 1);
    PlayerEquipmentItemDisplay* button = Display(kit);
    button->UseEquipmentItem();
    EXPECT_EQ(Owned(kit), 1); // at full health nothing is used
    hero->Health.Set(20);
    button->UseEquipmentItem();
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_EQ(Owned(kit), 0);
    EXPECT_EQ(button->amountText->GetText(), "0");
    // The hero is back at full health, yet the press opens the shop: an empty stock counts before
    // full health does. A total of 1 also shows that neither earlier press opened it.
    button->UseEquipmentItem();
    EXPECT_EQ(shopClicks, 1);
}

TEST_F(BodyArmorTest, ShowingTheArmourButtonAgainPutsRunOutArmourBackOn)
{
    PlayerEquipmentItemDisplay* button = Display(armorItem);
    armor->BodyArmor.Set(0);
    bar->gameObject().SetActive(false);
    // Owning an item does not put it on by itself. The armour returns when the button is next
    // shown, which spends this one item.
    Own(armorItem, 1);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(bar->gameObject().ActiveSelf()); // the first showing does not
    button->gameObject().SetActive(true);
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, armor->BodyArmor.Max);
    EXPECT_EQ(Owned(armorItem), 0);
    EXPECT_EQ(button->amountText->GetText(), "0");
}

TEST_F(BodyArmorTest, AButtonShowsOnlyTheCountOfItsOwnItem)
{
    Own(kit, 3);
    PlayerEquipmentItemDisplay* kits = Display(kit);
    PlayerEquipmentItemDisplay* armours = Display(armorItem);
    // The 7 is never written to the stock, so the armour text must come from the number the event
    // carries.
    PlayerEquipmentItemDisplay::CallEvent(armorItem, 7);
    EXPECT_EQ(kits->amountText->GetText(), "3");
    EXPECT_EQ(armours->amountText->GetText(), "7");
    // A hidden button hears nothing.
    kits->gameObject().SetActive(false);
    PlayerEquipmentItemDisplay::CallEvent(kit, 5);
    EXPECT_EQ(kits->amountText->GetText(), "3");
}

} // namespace

// The armour and health-kit items of the catalogue, which once shared the cap's and the sunglasses' ids (1001,
// 1002): the counts stored under those ids are carried over to the items' own ids once per profile.
TEST(EquipmentItemIdsTest, TheCountsBoughtUnderTheFormerIdsAreCarriedOverOnce)
{
    using namespace engine;
    // Declared before the runtime and so destroyed after it, which keeps the profile available
    // while the runtime shuts down.
    TestProfile profile;
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    Runtime runtime;
    GameObject* items = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Managers/Items"));
    const auto item = [items](const char* path) {
        return items->transform().Find(path)->gameObject().GetComponent<Game::GameItem>();
    };
    Game::GameItem* armour = item("BodyArmor/BodyArmorItem");
    Game::GameItem* kit = item("HealthKits/HealthKit");
    // If the ids were still the former ones, the counts written below would already be in place
    // and the checks would pass with nothing carried over.
    ASSERT_NE(armour->ID, 1001);
    ASSERT_NE(kit->ID, 1002);
    // The counts differ, so a mix-up between the two items would show.
    Game::ShopManager::SetBIValue(1001, 3, false);
    Game::ShopManager::SetBIValue(1002, 1, false);
    // Each call wakes a new set of managers on the same profile, standing in for another start of
    // the game.
    const auto wake = [&] {
        GameObject* managers = GameObject::Create("Managers");
        managers->SetActive(false);
        managers->AddComponent<Game::Character::PowerShield::BodyArmorManager>(); // before the pickups, as in the city
        auto* pickups = managers->AddComponent<Game::PickUpManager>();
        pickups->BodyArmorGameItem = armour;
        pickups->HealthKitGameItem = kit;
        managers->SetActive(true);
    };
    wake();
    EXPECT_EQ(Game::ShopManager::GetBIValue(armour->ID, false), 3);
    EXPECT_EQ(Game::ShopManager::GetBIValue(kit->ID, false), 1);
    EXPECT_EQ(Game::ShopManager::GetBIValue(1001, false), 3) << "the cap keeps what is stored under its id";

    // The former id still holds 3, so copying whenever the new id is empty would bring back spent
    // armour. The zero has to survive the second wake.
    Game::ShopManager::SetBIValue(armour->ID, 0, false); // all armour used up
    wake();
    EXPECT_EQ(Game::ShopManager::GetBIValue(armour->ID, false), 0) << "carried over a second time";
    // The directory is a global setting, so it is cleared for the tests that follow.
    Paths::SetDataDirectory({});
}
