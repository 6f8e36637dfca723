// The shop: prices, buying and giving, stock limits, the two tables of bought items and their saved form, the
// tiles built from the catalogue, selection and the panels that open when the player cannot pay.
#include "src/shop/ShopManager.h"

#include "tests/src/services/analytics/AnalyticsFixture.h"
#include "tests/src/shop/ShopWorld.h"

#include "engine/core/Log.h"
#include "src/core/BaseProfile.h"
#include "src/services/analytics/AnalyticsEventPerformer.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/GameItemKinds.h"
#include "src/progress/GameItemWeapon.h"

#include <optional>
#include <vector>

using Game::BaseProfile;
using Game::GameItem;
using Game::ItemsTypes;
using Game::ShopManager;

namespace {

// A shop of two weapons, a stack of ammunition, a gem-priced stack, a free item and a locked item.
class ShopManagerTest : public shop_testing::ShopWorld {
protected:
    // The order of creation matters: dividers become tabs and items become tiles in this order,
    // and later tests index both by position or step through them. A new item or divider here can
    // shift those positions and the expected counts.
    ShopManagerTest()
    {
        engine::GameObject& weapons = Divider("Weapons", ItemsTypes::Weapon, 9001);
        pistol = &Item<GameItem>(weapons, "Pistol", 11, ItemsTypes::Weapon, 1000);
        rifle = &Item<GameItem>(weapons, "Rifle", 12, ItemsTypes::Weapon, 999);
        rifle->ShopVariables.gemPrice = true;
        locked = &Item<GameItem>(weapons, "Locked", 13, ItemsTypes::Weapon, 10);
        locked->ShopVariables.playerLvl = 3;
        hidden = &Item<GameItem>(weapons, "Hidden", 14, ItemsTypes::Weapon, 10);
        hidden->ShopVariables.HideInShop = true;
        engine::GameObject& ammo = Divider("Ammo", ItemsTypes::PatronContainer, 9002);
        rounds = &Item<GameItem>(ammo, "Rounds", 21, ItemsTypes::PatronContainer, 50);
        // One purchase adds 5 for the price of 50, so the price is for the stack and two purchases
        // reach the limit of 10.
        rounds->ShopVariables.MaxAmount = 10;
        rounds->ShopVariables.PerStackAmount = 5;
        shells = &Item<GameItem>(ammo, "Shells", 22, ItemsTypes::PatronContainer, 3);
        shells->ShopVariables.gemPrice = true;
        // A maximum of 0 means no limit, so this stack can still be bought after any number of
        // purchases made here.
        shells->ShopVariables.MaxAmount = 0;
        shells->ShopVariables.PerStackAmount = 4;
        engine::GameObject& kits = Divider("Kits", ItemsTypes::HealthKit, 9003);
        // The price of 0 is what makes selecting the tile enough to receive the item.
        gift = &Item<GameItem>(kits, "Gift", 31, ItemsTypes::HealthKit, 0);
        Open();
    }

    GameItem* pistol = nullptr;
    GameItem* rifle = nullptr;
    GameItem* locked = nullptr;
    GameItem* hidden = nullptr;
    GameItem* rounds = nullptr;
    GameItem* shells = nullptr;
    GameItem* gift = nullptr;
};

// The price shown, compared with the balance and charged is one number: the sale or offer taken off, rounded
// half to even; a discount beyond 0..100 is held to it.
TEST_F(ShopManagerTest, OnePriceIsShownComparedAndCharged)
{
    // The rows cover both directions of rounding: 999 less 20% is 799.2 and gives 799, while 1001
    // less 15% is 850.85 and gives 851. The halves go to the even neighbour: 10 less 25% is 7.5
    // and gives 8, 10 less 35% is 6.5 and gives 6. Discounts of 150 and -20 act as 100 and 0.
    const struct {
        int price;
        bool gems;
        int discount;
        int charged;
    } cases[] = {{1000, false, 15, 850}, {999, true, 20, 799}, {1000, false, 100, 0}, {1001, false, 15, 851},
                 {1000, false, 0, 1000}, {1000, false, 150, 0}, {1000, false, -20, 1000}, {10, false, 25, 8},
                 {10, false, 35, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " at " + std::to_string(c.discount) + "%");
        pistol->ShopVariables.price = c.price;
        pistol->ShopVariables.gemPrice = c.gems;
        EXPECT_EQ(ShopManager::PriceOf(*pistol, c.discount), c.charged);
        // The pistol is a single item, so one left over from an earlier row would make Buy refuse
        // and charge nothing. The currency flag also picks the table, so the entry is removed from
        // the table this row will use.
        ShopManager::DeleteFromBI(pistol->ID, c.gems);
        // Both balances start each row at 5000, so the charge can be read as the difference
        // whichever currency the row uses.
        info->SetInfoValue(Game::PlayerInfoType::Money, 5000);
        info->SetInfoValue(Game::PlayerInfoType::Gems, 5000);
        // Buy gets the raw discount, so it has to limit and round it exactly as PriceOf does.
        shop->Buy(pistol, c.discount);
        EXPECT_EQ(info->GetInfoValue(c.gems ? Game::PlayerInfoType::Gems : Game::PlayerInfoType::Money), 5000 - c.charged);
    }
}

TEST_F(ShopManagerTest, BuyingPaysTellsTheHubAndCountsTheItemOnce)
{
    // After the first purchase 1500 remain, enough for a second pistol at 1000. The later refusal
    // therefore comes from ownership and not from lack of money.
    SetMoney(2500);
    shop->Buy(pistol, 0);
    EXPECT_EQ(Money(), 1500);
    // Spending is added to the total as a negative number, so a price of 1000 gives -1000.
    EXPECT_EQ(info->GetInfoValue(Game::PlayerInfoType::TotalSpentMoney), -1000);
    EXPECT_EQ(heard, (std::vector<std::string>{"GetShopEvent", "BuyItemEvent 11"}));
    EXPECT_EQ(Owned(*pistol), 1);
    EXPECT_TRUE(ShopManager::BoughtAlredy(*pistol));
    EXPECT_TRUE(ShopManager::BoughtAlredy(11));
    // An owned single item is never paid for twice, nor given twice.
    shop->Buy(pistol, 0);
    shop->Give(*pistol, false);
    EXPECT_EQ(Money(), 1500);
    EXPECT_EQ(Owned(*pistol), 1);
    // Still the two events of the first purchase: neither the refused purchase nor the refused
    // gift told the hub anything.
    EXPECT_EQ(heard.size(), 2u);
}

// The analytics hear what a purchase spent, in which currency and on what.
TEST_F(ShopManagerTest, APurchaseIsReportedAsSpending)
{
    using Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager;
    Game::GlobalComponent::MainThreadExecuter::Create();
    PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(PrivacyPolicyManager::DefaultAcceptedKey, true);
    engine::GameObject* analytics = engine::GameObject::Create("Analytics");
    // The object stays inactive until the recording service is in place and both components are
    // added, so they start up with the recorder already set.
    analytics->SetActive(false);
    auto* adapter = analytics->AddComponent<Game::Analytics::AnalyticsServiceAdapter>();
    auto recording = std::make_unique<AnalyticsTesting::RecordingService>();
    // The reference is taken before the pointer is moved into the adapter, because afterwards the
    // local pointer is empty and the recorded events could not be reached through it.
    AnalyticsTesting::RecordingService& service = *recording;
    adapter->UseService(std::move(recording));
    analytics->AddComponent<Game::Analytics::AnalyticsManager>();
    analytics->SetActive(true);
    Frames(1);
    // Start-up may record events of its own. They are dropped after one frame so that the exact
    // comparison below sees what the purchase sent.
    service.events.clear();
    SetMoney(1000);
    shop->Buy(pistol, 15);
    ASSERT_EQ(service.Names(), std::vector<std::string>{"spend_virtual_currency"});
    // The amount reported is the price after the discount, 1000 less 15%, and not the list price.
    const std::vector<Game::Analytics::ServiceParameter> expected = {
        {"virtual_currency_name", std::string("money")}, {"currency_value", std::int64_t{850}}, {"item_name", std::string("Pistol")}};
    EXPECT_EQ(service.events[0].parameters, expected);
}

TEST_F(ShopManagerTest, OnlyWhatIsAvailableForBuyIsPaidFor)
{
    // The item costs 10, so money is no obstacle and the level alone decides.
    SetMoney(1000);
    EXPECT_FALSE(ShopManager::ItemAvailableForBuy(*locked)) << "level 3 needed at level 1";
    shop->Buy(locked, 0);
    EXPECT_EQ(Money(), 1000);
    EXPECT_FALSE(ShopManager::BoughtAlredy(*locked));
    info->SetInfoValue(Game::PlayerInfoType::LvL, 3);
    shop->Buy(locked, 0);
    EXPECT_EQ(Money(), 990);
    locked->ShopVariables.VipLvl = 2;
    // An owned single item is unavailable in any case. Removing it leaves the VIP level as the
    // reason for the refusal, since the player level of 3 is already met.
    ShopManager::DeleteFromBI(locked->ID, false);
    EXPECT_FALSE(ShopManager::ItemAvailableForBuy(*locked)) << "VIP 2 needed at VIP 0";
}

// Buying fills a stock up to its limit, never past it.
TEST_F(ShopManagerTest, AStockOfTenInStacksOfFiveStopsAtTen)
{
    SetMoney(1000);
    // The first two purchases bring the stock to 5 and then 10 and cost 50 each. The third is
    // refused without a charge, which leaves 900.
    for (int i = 0; i < 3; ++i)
        shop->Buy(rounds, 0);
    EXPECT_EQ(Owned(*rounds), 10);
    EXPECT_EQ(Money(), 900);
    EXPECT_FALSE(ShopManager::ItemAvailableForBuy(*rounds));
}

TEST_F(ShopManagerTest, AGemPricedStackIsCountedInTheGemTableOnly)
{
    // Each purchase adds 4 shells for 3 gems, so two of them give 8 shells and leave 4 of the 10
    // gems. The money table has no entry for this ID and answers 0.
    info->SetInfoValue(Game::PlayerInfoType::Gems, 10);
    shop->Buy(shells, 0);
    shop->Buy(shells, 0);
    EXPECT_EQ(ShopManager::GetBIValue(shells->ID, true), 8);
    EXPECT_EQ(ShopManager::GetBIValue(shells->ID, false), 0);
    EXPECT_EQ(info->GetInfoValue(Game::PlayerInfoType::Gems), 4);
    EXPECT_TRUE(ShopManager::ItemAvailableForBuy(*shells)) << "no limit";
}

TEST_F(ShopManagerTest, TooLittleMoneyOpensTheExchangeWithWhatIsMissingAndBuysAfterTheExchange)
{
    SetMoney(250);
    shop->Buy(pistol, 0);
    Game::ExtendedExchangeController& exchange = *shop->BuyMoneyPanel;
    EXPECT_TRUE(exchange.gameObject().ActiveSelf());
    // The target is the shortfall and not the price: 1000 less the 250 at hand.
    EXPECT_EQ(exchange.TargetCost(), 750);
    EXPECT_EQ(Money(), 250);
    EXPECT_FALSE(ShopManager::BoughtAlredy(*pistol));
    SetMoney(1200); // what an exchange of gems brings
    // The exchange event tries the waiting purchase again against the new balance, so 1200 less
    // 1000 leaves 200. Without a remembered item and discount there would be nothing to buy here.
    exchange.DoOnExchangeEvent();
    EXPECT_TRUE(ShopManager::BoughtAlredy(*pistol));
    EXPECT_EQ(Money(), 200);
    exchange.Close();
    EXPECT_FALSE(exchange.gameObject().ActiveSelf());
    EXPECT_EQ(exchange.TargetCost(), 0);
}

TEST_F(ShopManagerTest, TooFewGemsOpenTheGemsPanel)
{
    // No balance is set here, so the test relies on a fresh player holding fewer than 999 gems.
    shop->Buy(rifle, 0);
    EXPECT_TRUE(shop->BuyGemsPanel->ActiveSelf());
    EXPECT_FALSE(shop->BuyMoneyPanel->gameObject().ActiveSelf());
    shop->ClosePanels();
    EXPECT_FALSE(shop->BuyGemsPanel->ActiveSelf());
}

TEST_F(ShopManagerTest, BuyingNothingFailsWithALine)
{
    // The capture has to exist before the call, or the line would be missed.
    engine::LogCapture log;
    shop->Buy(nullptr, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShopManager: Buy fail!"));
}

TEST_F(ShopManagerTest, SelectingAFreeItemGivesIt)
{
    Game::ShopItem* tile = Tile(gift->ID);
    ASSERT_NE(tile, nullptr);
    shop->SelectItem(*tile);
    EXPECT_EQ(shop->CurrentSelectedItem.Get(), tile);
    EXPECT_EQ(Owned(*gift), 1);
    EXPECT_EQ(heard.size(), 0u) << "a gift is not a purchase";
}

// A tab and a container per divider, a tile per shown item under the divider above it, filed by the divider's
// type; hidden items get no tile.
TEST_F(ShopManagerTest, TheTilesComeFromTheCatalogue)
{
    // A category's item is the divider it was built from, so the IDs checked below are those of
    // the dividers and not of goods.
    const std::vector<Game::ShopCategory*> categories = shop->GetShopCategores();
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0]->GameItem->ID, 9001);
    EXPECT_EQ(categories[1]->GameItem->ID, 9002);
    const auto* performer = categories[0]->Container->GetComponent<Game::Analytics::AnalyticsEventPerformer>();
    ASSERT_NE(performer, nullptr) << "opening a category tells the analytics";
    EXPECT_EQ(performer->Label, Game::Analytics::EventsLabels::Weapon);
    // The performer sits on the container, which is switched on when its category opens, so
    // enabling it is what sends the event.
    EXPECT_TRUE(performer->SendEventOnEnable);
    const auto& stuff = shop->ShopStuff();
    ASSERT_TRUE(stuff.contains(ItemsTypes::Weapon));
    const auto& weaponTiles = stuff.at(ItemsTypes::Weapon).front().second;
    // Four weapons give three tiles: the hidden one is skipped, while the locked one is shown
    // although the player cannot buy it yet.
    ASSERT_EQ(weaponTiles.size(), 3u);
    EXPECT_EQ(weaponTiles[0]->GameItem->ID, pistol->ID);
    EXPECT_EQ(Tile(hidden->ID), nullptr);
    Game::ShopItem* tile = nullptr;
    Game::ShopCategory* category = nullptr;
    // The lookup fills both references, the tile and the category it is filed under, and the
    // category must be the very tab object listed above.
    ASSERT_TRUE(shop->GetShopItem(rounds->ID, tile, category));
    EXPECT_EQ(category, categories[1]);
    std::vector<Game::ShopItem*> atLevel3;
    shop->GetShopItemsByLevel(atLevel3, 3);
    // The locked item is the one whose level was set to 3. Items left at their default level are
    // not listed, although a player of level 3 could buy them too.
    ASSERT_EQ(atLevel3.size(), 1u);
    EXPECT_EQ(atLevel3[0]->GameItem.Get(), locked);
}

TEST_F(ShopManagerTest, JumpingToACategoryOpensItAndSelectsItsFirstTile)
{
    // Enabling the shop opens the first category, so the jump that follows starts from a different
    // one.
    shop->Enable();
    EXPECT_EQ(shop->ActiveCategory->GameItem->ID, 9001);
    shop->JumpToCategory<GameItem>(ItemsTypes::PatronContainer);
    EXPECT_EQ(shop->ActiveCategory->GameItem->ID, 9002);
    EXPECT_TRUE(shop->ActiveCategory->Container->ActiveSelf());
    EXPECT_EQ(shop->CurrentSelectedItem->GameItem.Get(), rounds);
    shop->SelectNextItem();
    EXPECT_EQ(shop->CurrentSelectedItem->GameItem.Get(), shells);
    // The ammunition row holds two tiles, so the second step from rounds passes the end and
    // returns to the start.
    shop->SelectNextItem();
    EXPECT_EQ(shop->CurrentSelectedItem->GameItem.Get(), rounds) << "round the row";
    shop->PreviousCategory();
    EXPECT_EQ(shop->ActiveCategory->GameItem->ID, 9001);
}

TEST_F(ShopManagerTest, TheTablesAreSavedAsPairedArraysAndReadBack)
{
    // Each change is written to the profile at once, since the arrays can be read back below
    // without a separate save call. The flag chooses between the money and the gem arrays.
    ShopManager::SetBIValue(5, 7, false);
    ShopManager::SetBIValue(6, 2, true);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::vector<int>{5});
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), std::vector<int>{7});
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys"), std::vector<int>{6});
    // Setting 0 and deleting are different: an entry of 0 keeps its key and still exists after
    // loading, while a deleted one is gone.
    ShopManager::SetBIValue(5, 0, false);
    ShopManager::DeleteFromBI(6, true);
    // Loading again makes the checks below depend on what was saved as well as on the tables in
    // memory.
    ShopManager::LoadBI();
    EXPECT_TRUE(ShopManager::HasBIValue(5, false));
    EXPECT_FALSE(ShopManager::HasBIValue(6, true));
}

// Arrays of unequal lengths keep the pairs that have both, with one line.
TEST_F(ShopManagerTest, UnequalArraysKeepThePairsThatHaveBoth)
{
    // The third key has no value beside it. Pairs are matched by position, giving 1 with 5 and 2
    // with 6, and key 3 is dropped instead of being given a made-up count.
    BaseProfile::StoreArray(std::vector<int>{1, 2, 3}, "BoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<int>{5, 6}, "BoughtItemsValues");
    engine::LogCapture log;
    ShopManager::LoadBI();
    EXPECT_EQ(ShopManager::GetBIValue(1, false), 5);
    EXPECT_EQ(ShopManager::GetBIValue(2, false), 6);
    EXPECT_FALSE(ShopManager::HasBIValue(3, false));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Only the key arrays are cleared; the value arrays stay.
TEST_F(ShopManagerTest, ClearingTheBoughtItems)
{
    // Clearing everything removes the key arrays of both currencies; clearing coins alone must
    // leave the gem keys.
    const struct {
        bool coinsOnly;
        bool gemKeysStay;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinsOnly);
        // All four arrays are stored anew for each row, because the row before it has removed some
        // of the keys.
        BaseProfile::StoreArray(std::vector<int>{4, 9}, "BoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{1, 30}, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int>{5}, "GemsBoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{2}, "GemsBoughtItemsValues");
        ShopManager::ClearBI(c.coinsOnly);
        EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::nullopt);
        EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys").has_value(), c.gemKeysStay);
        EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 30}));
        EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), std::vector<int>{2});
    }
}

// A bonus of money is offered only while it fits under the maximum, reckoned in 64 bits; a VIP bonus only
// while it raises the level.
TEST_F(ShopManagerTest, BonusesAreOfferedOnlyWhileTheyAddSomething)
{
    // These items are added once the shop is already set up. That is enough here, because
    // CanBeBought is asked directly and no tile is needed.
    auto& money = Item<Game::GameItemBonus>(*catalogueObject, "Money", 41, ItemsTypes::Money);
    money.BonusType = Game::BonusTypes::Money;
    money.BonusValue = 100;
    // A bonus of 100 would make 2147000050, which is refused, while the balance below gives
    // 2147000000, which still fits. The maximum thus lies under the largest 32-bit integer,
    // 2147483647.
    SetMoney(2146999950);
    EXPECT_FALSE(money.CanBeBought());
    SetMoney(2146999900);
    EXPECT_TRUE(money.CanBeBought());
    // The sum is 4294483547. Wrapped to 32 bits it would be -483749, which would pass as being
    // under the maximum.
    money.BonusValue = 2147483647;
    EXPECT_FALSE(money.CanBeBought()) << "no wrap round";
    auto& vip = Item<Game::GameItemBonus>(*catalogueObject, "Vip", 42, ItemsTypes::Bonus);
    vip.BonusType = Game::BonusTypes::VIP;
    vip.BonusValue = 3;
    info->SetInfoValue(Game::PlayerInfoType::VipLvL, 2);
    EXPECT_TRUE(vip.CanBeBought());
    // A bonus of level 3 adds nothing to a player already at 3, so equal levels are refused as
    // well.
    info->SetInfoValue(Game::PlayerInfoType::VipLvL, 3);
    EXPECT_FALSE(vip.CanBeBought());
}

// A divider of a kind the shop shows no tab of ends the tabs with an error; those before it stay.
class ShopTabsTest : public shop_testing::ShopWorld {};

// This fixture does not open the shop in its constructor, so the test can lay out its own dividers
// first.
TEST_F(ShopTabsTest, ADividerOfAKindWithoutATabEndsTheTabs)
{
    Item<GameItem>(Divider("Weapons", ItemsTypes::Weapon, 9001), "Pistol", 11, ItemsTypes::Weapon);
    Divider("Packs", ItemsTypes::Pack, 9002);
    // Health kits do have a tab in the other fixture, so their absence here comes from the stop at
    // the divider before them and not from their own kind.
    Item<GameItem>(Divider("Kits", ItemsTypes::HealthKit, 9003), "Kit", 31, ItemsTypes::HealthKit);
    // The error is logged while the shop is being set up, so the capture starts before Open().
    engine::LogCapture log;
    Open();
    EXPECT_EQ(shop->GetShopCategores().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(Tile(11), nullptr);
    EXPECT_EQ(Tile(31), nullptr);
}

} // namespace
