// Equipment that needs no hero's hands: clothes and accessories in their slots, abilities, bonuses, packs and
// the stat bonuses of what is worn.
#include "src/progress/StuffManager.h"

#include "tests/src/shop/ShopWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/core/BaseProfile.h"
#include "src/progress/GameItemKinds.h"
#include "src/progress/GameItemSkins.h"
#include "src/progress/PlayerAbilityManager.h"
#include "src/progress/StatsManager.h"


using Game::GameItem;
using Game::ItemsTypes;
using Game::PlayerStoreProfile;
using Game::SkinSlot;

namespace {

class StuffManagerTest : public shop_testing::ShopWorld {
protected:
    StuffManagerTest()
    {
        engine::GameObject& clothes = Divider("Clothes", ItemsTypes::Clothes, 9003);
        jacket = &Item<Game::GameItemClothes>(clothes, "Jacket", 301, ItemsTypes::Clothes);
        jacket->OccupiedSlots = {SkinSlot::Body};
        jacket->StatAttributes = {{Game::StatsList::Health, 10}};
        coat = &Item<Game::GameItemClothes>(clothes, "Coat", 302, ItemsTypes::Clothes);
        coat->OccupiedSlots = {SkinSlot::Body, SkinSlot::Arms};
        coat->StatAttributes = {{Game::StatsList::Health, 25}};
        cap = &Item<Game::GameItemAccessory>(clothes, "Cap", 1001, ItemsTypes::Accessory);
        cap->OccupiedSlots = {SkinSlot::Hat};
        coat->RelatedAccesories = {cap};
        engine::GameObject& abilities = Divider("Abilities", ItemsTypes::Ability, 9004);
        fly = &Item<Game::GameItemAbility>(abilities, "Fly", 401, ItemsTypes::Ability);
        fly->IsActive = true;
        jacket->RelatedAbilitys = {fly};
        engine::GameObject& bonuses = Divider("Bonuses", ItemsTypes::Bonus, 9006);
        vip = &Item<Game::GameItemBonus>(bonuses, "Vip", 602, ItemsTypes::Bonus);
        vip->BonusType = Game::BonusTypes::VIP;
        vip->BonusValue = 2;
        money = &Item<Game::GameItemBonus>(bonuses, "Money", 701, ItemsTypes::Money);
        money->BonusType = Game::BonusTypes::Money;
        money->BonusValue = 1000;
        pack = &Item<Game::GameItemPack>(bonuses, "Pack", 650, ItemsTypes::Pack);
        pack->PackedItems = {money, cap, jacket};
        // Packs and bonuses are applied as they are given.
        pack->ShopVariables.InstantEquip = money->ShopVariables.InstantEquip = true;
        Open();
    }

    int Worn(SkinSlot slot) const { return stuff->IDInSkinSlot(slot); }

    Game::GameItemClothes* jacket = nullptr;
    Game::GameItemClothes* coat = nullptr;
    Game::GameItemAccessory* cap = nullptr;
    Game::GameItemAbility* fly = nullptr;
    Game::GameItemBonus* vip = nullptr;
    Game::GameItemBonus* money = nullptr;
    Game::GameItemPack* pack = nullptr;
};

// Clothes over Body and Arms take off the jacket on Body (with its ability) and bring their cap along.
TEST_F(StuffManagerTest, ClothesOverAJacketTakeItOffWithItsAbility)
{
    stuff->EquipItem(jacket, true);
    stuff->EquipAbility(*fly, 0);
    ASSERT_EQ(Worn(SkinSlot::Body), 301);
    ASSERT_TRUE(Game::PlayerAbilityManager::IsAbilityAdded(*fly));
    stuff->EquipItem(coat, true);
    EXPECT_EQ(Worn(SkinSlot::Body), 302);
    EXPECT_EQ(Worn(SkinSlot::Arms), 302);
    EXPECT_EQ(Worn(SkinSlot::Hat), 1001);
    EXPECT_FALSE(stuff->AlredyEquiped(*jacket));
    EXPECT_FALSE(Game::PlayerAbilityManager::IsAbilityAdded(*fly));
    // The change is saved.
    PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(Worn(SkinSlot::Arms), 302);
    // Pressing worn clothes takes them off, with their cap; putting them on only leaves them on.
    stuff->EquipItem(coat, true);
    EXPECT_EQ(Worn(SkinSlot::Body), 302);
    stuff->EquipItem(coat, false);
    EXPECT_EQ(Worn(SkinSlot::Body), 0);
    EXPECT_EQ(Worn(SkinSlot::Hat), 0);
}

// Two slots holding the same clothes count its bonus once; the bonuses start from zero each time.
TEST_F(StuffManagerTest, AWornItemsBonusCountsOnce)
{
    Game::UpgradeList& table = *engine::Resources::Load<Game::UpgradeList>("Config/WornBonusStats");
    ASSERT_FLOAT_EQ(table.GetStatMas(Game::StatsList::Health)->bonusvalue, 99.0f);
    stuff->EquipItem(coat, true);
    stuff->CalculateBonusStats(table);
    EXPECT_FLOAT_EQ(table.GetStatMas(Game::StatsList::Health)->bonusvalue, 25.0f);
    EXPECT_FLOAT_EQ(table.GetStatMas(Game::StatsList::Stamina)->bonusvalue, 0.0f);
}

TEST_F(StuffManagerTest, BonusesRaiseTheirValues)
{
    info->SetInfoValue(Game::PlayerInfoType::VipLvL, 4);
    stuff->EquipItem(vip, true);
    EXPECT_EQ(info->GetInfoValue(Game::PlayerInfoType::VipLvL), 4) << "a VIP bonus never lowers the level";
    info->SetInfoValue(Game::PlayerInfoType::VipLvL, 1);
    stuff->EquipItem(vip, true);
    EXPECT_EQ(info->GetInfoValue(Game::PlayerInfoType::VipLvL), 2);
    SetMoney(50);
    stuff->EquipItem(money, true);
    EXPECT_EQ(Money(), 1050) << "no VIP bonus on a money item";
}

// A pack gives its items through the shop's gift path, in order: the money, then the cap and the jacket, which
// go on at once.
TEST_F(StuffManagerTest, APackGivesItsItemsInOrder)
{
    SetMoney(0);
    shop->Give(*pack, false);
    EXPECT_EQ(Owned(*pack), 1);
    EXPECT_EQ(Owned(*money), 1);
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(Owned(*cap), 1);
    EXPECT_EQ(Owned(*jacket), 1);
    EXPECT_EQ(Worn(SkinSlot::Hat), 1001);
    EXPECT_EQ(Worn(SkinSlot::Body), 301);
}

// Pressing an ability takes it off when it is on; without the slot dialog it takes the first free slot.
TEST_F(StuffManagerTest, AbilitiesToggleIntoTheirSlots)
{
    stuff->EquipItem(fly, false);
    EXPECT_EQ(Game::PlayerAbilityManager::GetSlotIndex(*fly), 0);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers, (std::vector<int>{401, 0, 0}));
    stuff->EquipItem(fly, false);
    EXPECT_FALSE(Game::PlayerAbilityManager::IsAbilityAdded(*fly));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
}

// Pressing a power-up starts it and pressing it again stops it; putting it on only starts it.
TEST_F(StuffManagerTest, PowerUpsToggleAndAreListedWhileTheyRun)
{
    auto& powerUp = Item<Game::GameItemPowerUp>(*catalogueObject, "Speed", 801, ItemsTypes::PowerUp);
    stuff->EquipItem(&powerUp, false);
    EXPECT_TRUE(stuff->AlredyEquiped(powerUp));
    EXPECT_EQ(Game::StuffManager::ActivePowerUps, std::vector<Game::GameItemPowerUp*>{&powerUp});
    stuff->EquipItem(&powerUp, false);
    EXPECT_FALSE(powerUp.IsActive());
    EXPECT_TRUE(Game::StuffManager::ActivePowerUps.empty());
}

TEST_F(StuffManagerTest, AnItemOfTheWrongClassForItsTypeIsRefusedWithAWarning)
{
    GameItem& plain = Item<GameItem>(*catalogueObject, "Plain", 5, ItemsTypes::Clothes);
    const Game::Shop::Loadout before = PlayerStoreProfile::CurrentLoadout;
    engine::LogCapture log;
    stuff->EquipItem(&plain, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Trying to proceed unknown item as skin."));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin, before.Skin);
    plain.Type = ItemsTypes::Property;
    stuff->EquipItem(&plain, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown item type"));
}

TEST_F(StuffManagerTest, WhatGoesOnAtOnce)
{
    EXPECT_TRUE(stuff->CanEquipInstantly(*jacket, false));
    EXPECT_TRUE(stuff->CanEquipInstantly(*cap, false));
    EXPECT_FALSE(stuff->CanEquipInstantly(*vip, true));
    EXPECT_FALSE(stuff->CanEquipInstantly(*fly, true));
}

} // namespace
