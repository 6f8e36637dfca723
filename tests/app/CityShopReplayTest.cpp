// The shop in the city, played as a scripted run under the desktop controls: with money saved, the hero opens
// the shop with O, taps the shotgun's tile, buys it with Enter and a stack of its shells with R, closes the
// shop with O, takes the shotgun with 4 and fires it. The money, the bought table and the loadout follow each
// step, and all of it is there when the city starts again.
#include "app/CityReplay.h"

#include "src/core/BaseProfile.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/progress/GameItem.h"
#include "src/shop/ShopElement.h"
#include "src/shop/ShopManager.h"
#include "src/weapons/AmmoManager.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

constexpr int Shotgun = 115, ShotgunShells = 204, MainSlot = 3, StartMoney = 5000, ShotgunPrice = 1500, ShellsPrice = 150;
// The script's phases, in frames: the shop opened, the tile tapped, the shotgun bought, the shells bought, the
// shop closed, the shotgun in hand, fired.
constexpr int Opened = 45, Tapped = 64, Bought = 76, ShellsBought = 88, Closed = 100, InHand = 142, Fired = 222;

int InMainSlot()
{
    const auto& weapons = Game::PlayerStoreProfile::CurrentLoadout.Weapons;
    const auto found = weapons.find(Game::Shop::Loadout::KeyFromWeaponSlot(MainSlot));
    return found == weapons.end() ? 0 : found->second;
}

Game::Weapons::WeaponController& HeroWeapons()
{
    return *Game::Character::PlayerInteractionsManager::Player()->GetComponent<Game::Weapons::WeaponController>();
}

int Shells() { return Game::AmmoManager::Instance()->GetContainer(Game::Weapons::AmmoTypes::cal12)->AmmoCount(); }

class CityShopReplayTest : public ::testing::Test {
protected:
    CityShopReplayTest()
    {
        TestProfile saved(saves.Path());
        Game::BaseProfile::StoreValue(StartMoney, Game::PlayerInfoManager::SavedKey(Game::PlayerInfoType::Money));
    }

    TempDirectory saves;
};

TEST_F(CityShopReplayTest, TheHeroBuysAShotgunAndItsShellsInTheShopThenFiresIt)
{
    int shellsAfterBuying = 0;
    {
        CityReplay replay("CityShop", "Game", saves.Path());
        replay.Play(Opened);
        ASSERT_TRUE(Game::ShopManager::IsOpen());
        EXPECT_EQ(Game::PlayerInfoManager::Money(), StartMoney);
        replay.Play(Tapped - Opened);
        const Game::ShopManager& shop = *Game::ShopManager::Instance();
        ASSERT_TRUE(shop.CurrentSelectedItem);
        EXPECT_EQ(shop.CurrentSelectedItem->GameItem->ID, Shotgun);
        EXPECT_EQ(shop.CurrentSelectedAmmoItem->GameItem->ID, ShotgunShells);

        replay.Play(Bought - Tapped);
        EXPECT_EQ(Game::PlayerInfoManager::Money(), StartMoney - ShotgunPrice);
        EXPECT_EQ(Game::ShopManager::GetBIValue(Shotgun, false), 1);
        EXPECT_EQ(InMainSlot(), Shotgun) << "it takes the main slot, the carbine's";
        const int shells = Shells();

        replay.Play(ShellsBought - Bought);
        EXPECT_EQ(Shells(), shells + 24);
        EXPECT_EQ(Game::PlayerInfoManager::Money(), StartMoney - ShotgunPrice - ShellsPrice);

        replay.Play(Closed - ShellsBought);
        EXPECT_FALSE(Game::ShopManager::IsOpen());
        replay.Play(InHand - Closed);
        ASSERT_NE(HeroWeapons().CurrentWeapon(), nullptr);
        EXPECT_EQ(HeroWeapons().CurrentWeapon()->Name, "Shotgun");

        const std::vector<TracedFrame>& trace = replay.Play(Fired - InHand);
        EXPECT_GE(FirstFrameInState(trace, "Shoot", InHand), InHand) << "the shotgun was not fired";
        const auto* gun = dynamic_cast<const Game::Weapons::RangedWeapon*>(HeroWeapons().CurrentWeapon());
        ASSERT_NE(gun, nullptr);
        EXPECT_LT(gun->AmmoInCartridgeCount(), gun->AmmoCartridgeCapacity);
        EXPECT_TRUE(replay.Finished());
        shellsAfterBuying = gun->AmmoCount();
    }
    // The city started again finds all of it.
    CityReplay again("CityIdle", "Game", saves.Path());
    again.Play(10);
    EXPECT_EQ(Game::PlayerInfoManager::Money(), StartMoney - ShotgunPrice - ShellsPrice);
    EXPECT_TRUE(Game::ShopManager::BoughtAlredy(Shotgun));
    EXPECT_EQ(InMainSlot(), Shotgun);
    ASSERT_NE(HeroWeapons().WeaponSet.WeaponInSlot(MainSlot), nullptr);
    EXPECT_EQ(HeroWeapons().WeaponSet.WeaponInSlot(MainSlot)->Name, "Shotgun");
    EXPECT_EQ(Game::ShopManager::GetBIValue(ShotgunShells, false), shellsAfterBuying);
}

} // namespace
} // namespace app
