// The item catalogue: what it takes in and what it refuses, the lookups, and the item kinds' own answers.
#include "src/progress/ItemsManager.h"

#include "tests/src/shop/ShopWorld.h"

#include "engine/core/Log.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/GameItemKinds.h"
#include "src/progress/GameItemSkins.h"
#include "src/progress/GameItemWeapon.h"
#if CITY_DEVELOPMENT_TOOLS
#include "src/tools/TestItemSystem.h"
#endif
#include "src/weapons/MeleeWeapon.h"

using Game::GameItem;
using Game::ItemsTypes;

namespace {

// The catalogue assembled on its own, before the shop sets anything else up.
class ItemCatalogueTest : public shop_testing::ShopWorld {
protected:
    // Items must be on the catalogue object before this call, because the tests read what Init
    // took in straight afterwards. The managers wake first and the catalogue is initialised
    // second.
    void Assemble()
    {
        managers.Wake();
        catalogue->Init();
    }
};

// Two items claim ID 7. The one created first keeps it, so a lookup by ID has a single answer, and
// the later one is dropped with a warning that gives its name. An ID nobody holds, such as 8,
// gives null and not an error.
TEST_F(ItemCatalogueTest, ASecondItemOfAnIdIsLeftOutAndTheFirstKeepsIt)
{
    GameItem& first = Item<GameItem>(*catalogueObject, "First", 7, ItemsTypes::HealthKit);
    Item<GameItem>(*catalogueObject, "Second", 7, ItemsTypes::HealthKit);
    // The capture opens after the items are made and just before assembling, so the warning count
    // covers the assembling alone.
    engine::LogCapture log;
    Assemble();
    EXPECT_EQ(catalogue->GetItem(7), &first);
    EXPECT_EQ(catalogue->Items().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Second: an item with the ID 7 is already in the catalogue; this one is left out"));
    EXPECT_EQ(catalogue->GetItem(8), nullptr);
}

// A pack that holds itself, or clothes worn along with clothes, could never be applied: refused at load.
TEST_F(ItemCatalogueTest, SelfHoldingPacksAndClothesUnderClothesAreRefused)
{
    auto& pack = Item<Game::GameItemPack>(*catalogueObject, "Pack", 1, ItemsTypes::Pack);
    pack.PackedItems = {&pack};
    auto& coat = Item<Game::GameItemClothes>(*catalogueObject, "Coat", 2, ItemsTypes::Clothes);
    auto& shirt = Item<Game::GameItemClothes>(*catalogueObject, "Shirt", 3, ItemsTypes::Clothes);
    auto& cap = Item<Game::GameItemAccessory>(*catalogueObject, "Cap", 4, ItemsTypes::Accessory);
    // The coat lists the shirt, which is clothes itself, so the coat goes. The shirt lists only an
    // accessory, so it stays, even though a refused item refers to it.
    coat.RelatedAccesories = {&shirt};
    shirt.RelatedAccesories = {&cap};
    engine::LogCapture log;
    Assemble();
    EXPECT_EQ(catalogue->GetItem(1), nullptr);
    EXPECT_EQ(catalogue->GetItem(2), nullptr);
    EXPECT_EQ(catalogue->GetItem(3), &shirt);
    // One warning for the pack and one for the coat: each refused item is reported once, and the
    // shirt and cap cause none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Pack: the pack holds itself; the item is left out of the catalogue"));
}

// The damage scale of the shop's bars never passes 300; the attack-delay scale keeps the shortest delay.
TEST_F(ItemCatalogueTest, WeaponItemsSetTheScalesOfTheBars)
{
    // The parent is switched off before any weapon hangs under it, and the lambda adds the
    // component only after parenting. So the weapon components never sit on an object that is
    // active in the scene.
    engine::GameObject* prototypes = engine::GameObject::Create("Weapons");
    prototypes->SetActive(false);
    const auto weapon = [&](float damage, float delay) {
        engine::GameObject* object = engine::GameObject::Create("Weapon");
        object->transform().SetParent(&prototypes->transform(), false);
        auto* w = object->AddComponent<Game::Weapons::MeleeWeapon>();
        w->Damage = damage;
        w->AttackDelay = delay;
        return w;
    };
    // Damage 500 lies above the cap, so the damage scale must end at 300 and not at 500. Of the
    // delays 0.8 and 0.05, the shorter has to win.
    Item<Game::GameItemWeapon>(*catalogueObject, "Big", 1, ItemsTypes::Weapon).Weapon = weapon(500, 0.8f);
    Item<Game::GameItemWeapon>(*catalogueObject, "Quick", 2, ItemsTypes::Weapon).Weapon = weapon(5, 0.05f);
    Assemble();
    EXPECT_FLOAT_EQ(Game::GameItemWeapon::maxDamage, 300.0f);
    // The scales are static and shared by all weapon items, so a shorter delay met earlier may
    // still be held. The check therefore allows anything up to 0.05 and does not ask for equality.
    EXPECT_LE(Game::GameItemWeapon::minAttackDelay, 0.05f);
}

// SameParametrWithOther compares an item with a list of loosely typed values. Ammunition matches
// on its type. A bonus matches on its type alone or on type and amount, so {EXP} and {EXP, 500}
// fit a bonus of 500 while {EXP, 100} does not.
TEST_F(ItemCatalogueTest, EachKindKnowsWhatItDescribes)
{
    auto& ammo = Item<Game::GameItemAmmo>(*catalogueObject, "Rounds", 1, ItemsTypes::PatronContainer);
    ammo.AmmoType = Game::Weapons::AmmoTypes::cal12;
    auto& bonus = Item<Game::GameItemBonus>(*catalogueObject, "Bonus", 2, ItemsTypes::Bonus);
    GameItem& plain = Item<GameItem>(*catalogueObject, "Plain", 3, ItemsTypes::HealthKit);
    bonus.BonusType = Game::BonusTypes::EXP;
    bonus.BonusValue = 500;
    Open();
    EXPECT_TRUE(ammo.SameParametrWithOther({Game::Weapons::AmmoTypes::cal12}));
    EXPECT_FALSE(ammo.SameParametrWithOther({Game::Weapons::AmmoTypes::mm9}));
    EXPECT_FALSE(ammo.SameParametrWithOther({}));
    EXPECT_TRUE(bonus.SameParametrWithOther({Game::BonusTypes::EXP}));
    EXPECT_TRUE(bonus.SameParametrWithOther({Game::BonusTypes::EXP, 500}));
    EXPECT_FALSE(bonus.SameParametrWithOther({Game::BonusTypes::EXP, 100}));
    // A list longer than the item's own parameters is no match, even when its leading values
    // agree.
    EXPECT_FALSE(bonus.SameParametrWithOther({Game::BonusTypes::EXP, 500, 1}));
    // A plain item has no parameters to compare, and the empty list does not count as a match
    // either.
    EXPECT_FALSE(plain.SameParametrWithOther({}));
    EXPECT_TRUE(plain.CanBeBought());
    EXPECT_TRUE(plain.CanBeEquiped());
}

#if CITY_DEVELOPMENT_TOOLS
// The development aid lists the catalogue, then empties it.
TEST_F(ItemCatalogueTest, TheTestItemSystemListsAndEmptiesTheCatalogue)
{
    Item<GameItem>(*catalogueObject, "Kit", 2002, ItemsTypes::HealthKit);
    Item<GameItem>(*catalogueObject, "Armour", 2001, ItemsTypes::BodyArmor);
    Assemble();
    auto* aid = catalogueObject->AddComponent<Game::Tools::TestItemSystem>();
    engine::LogCapture log;
    aid->ShowAllItems();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "name Armour ID 2001"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "name Kit ID 2002"));
    // ShowAllItems has already logged "2", so without this the next check would pass whatever
    // ClearAllItems did.
    log.Clear();
    aid->ClearAllItems();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "2"));
    EXPECT_TRUE(catalogue->Items().empty());
    // The lookup by ID has to be emptied along with the list, or it would still hand out items the
    // catalogue no longer holds.
    EXPECT_EQ(catalogue->GetItem(2001), nullptr);
}
#endif

} // namespace
