// The city's shop with its own content: the catalogue template under the managers, the shipped hero and the
// game's interface with the shop's screen, set up as the city starts them.
#include "src/shop/ShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/core/BaseProfile.h"
#include "src/core/PoolManager.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/progress/StuffManager.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestProfile.h"
#include "src/quests/UniversalReward.h"
#include "src/shop/ShopElement.h"
#include "src/shop/ShopPanel.h"
#include "src/weapons/AmmoManager.h"
#include "src/weapons/Weapon.h"
#include "src/weapons/WeaponController.h"

#include "support/HeroManagers.h"
#include "support/TestProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

using namespace engine;
using Game::GameItem;
using Game::ShopManager;
using Game::Weapons::WeaponController;

namespace {

constexpr int Bat = 102, CompactPistol = 111, Shotgun = 115, Carbine = 118, ShotgunShells = 204;
constexpr int MeleeSlot = 1, AdditionalSlot = 2, MainSlot = 3, HeavySlot = 4;

// One start of the city: the managers with the catalogue template, the shipped hero, the interface with the
// shop; the saved data in `saves` (kept from start to start).
class City {
public:
    explicit City(const std::filesystem::path& saves, std::optional<int> money = std::nullopt) : profile(saves)
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
        Random::InitState(20240611);
        Game::PlayerStoreProfile::CurrentLoadout = {};
        if (money)
            Game::BaseProfile::StoreValue(*money, Game::PlayerInfoManager::SavedKey(Game::PlayerInfoType::Money));
        GameObject* managers = &HeroManagers();
        GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Managers/Items"), &managers->transform());
        GameObject* hero = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Hero"), {0, 0, 0}, Quaternion::Identity());
        managers->SetActive(true);
        ui = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/UI"));
        // The HUD's weapon readout, as the city wires it.
        weapons = hero->GetComponent<WeaponController>();
        weapons->AmmoText = ui->transform().Find("Canvas/Game/Weapon/AmmoText")->gameObject().GetComponent<ui::Text>();
        weapons->WeaponImage = ui->transform().Find("Canvas/Game/Weapon/WeaponImage")->gameObject().GetComponent<ui::Image>();
        GameObject::Create("PlayerManager")->AddComponent<Game::Character::CharacterController::PlayerManager>();
        runtime.StepFrames(3, 0.02f);
        shop = ShopManager::Instance();
    }
    ~City()
    {
        Paths::SetDataDirectory({});
        Layers::Reset();
    }

    GameItem* Item(int id) const { return Game::ItemsManager::Instance()->GetItem(id); }
    int InSlot(int slot) const
    {
        const auto& weapons = Game::PlayerStoreProfile::CurrentLoadout.Weapons;
        const auto found = weapons.find(Game::Shop::Loadout::KeyFromWeaponSlot(slot));
        return found == weapons.end() ? 0 : found->second;
    }
    const Game::Weapons::Weapon* Template(int slot) const { return weapons->WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponPrefab.Get(); }
    Game::ShopPanel& Panel() const { return *ui->transform().Find("Canvas/Shop")->gameObject().GetComponent<Game::ShopPanel>(); }
    void Select(int id) const
    {
        Game::ShopItem* tile = nullptr;
        Game::ShopCategory* category = nullptr;
        ASSERT_TRUE(shop->GetShopItem(id, tile, category)) << id;
        shop->ChangeCategory(*category);
        shop->SelectItem(*tile);
    }

    TestProfile profile;
    Runtime runtime;
    GameObject* ui = nullptr;
    ShopManager* shop = nullptr;
    WeaponController* weapons = nullptr;
};

class CityShopTest : public ::testing::Test {
protected:
    TempDirectory saves;
};

// Every id once, every weapon of the weapon templates on sale but the fists, ammunition for each kind the
// firearms take, and the ids saved profiles hold for the cap, the sunglasses, the armour and the health kit.
TEST_F(CityShopTest, TheCatalogueHoldsEverythingBuyableOnce)
{
    LogCapture log;
    City city(saves.Path());
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
    std::set<std::string> weaponsOnSale;
    std::set<Game::Weapons::AmmoTypes> ammoOnSale;
    for (const auto& [id, item] : Game::ItemsManager::Instance()->Items()) {
        ASSERT_TRUE(item) << id;
        if (const auto* weapon = dynamic_cast<const Game::GameItemWeapon*>(item.Get())) {
            ASSERT_TRUE(weapon->Weapon) << id;
            weaponsOnSale.insert(dynamic_cast<const Game::Weapons::Weapon&>(*weapon->Weapon).gameObject().Name());
        }
        if (const auto* ammo = dynamic_cast<const Game::GameItemAmmo*>(item.Get()))
            ammoOnSale.insert(ammo->AmmoType);
    }
    EXPECT_EQ(weaponsOnSale.size(), 25u);
    EXPECT_FALSE(weaponsOnSale.contains("Fists"));
    for (const std::string& name : weaponsOnSale) {
        const auto* weapon = Resources::LoadPrototype("Prefabs/Weapons/" + name)->GetComponent<Game::Weapons::Weapon>();
        const Game::Weapons::AmmoTypes ammo = weapon->AmmoType;
        // Energy weapons shoot from the hero's stamina.
        const bool fed = ammo != Game::Weapons::AmmoTypes::Battery && ammo != Game::Weapons::AmmoTypes::HVBattery;
        if (ammo != Game::Weapons::AmmoTypes::None && fed) {
            EXPECT_TRUE(ammoOnSale.contains(ammo)) << name;
        }
    }
    for (int id : {1001, 1002, 2001, 2002})
        EXPECT_NE(city.Item(id), nullptr) << id;
    EXPECT_EQ(city.Item(2001)->Type, Game::ItemsTypes::BodyArmor);
    EXPECT_EQ(city.Item(2002)->Type, Game::ItemsTypes::HealthKit);
    EXPECT_EQ(city.shop->GetShopCategores().size(), 9u);
}

// A fresh profile's hero gets the bat, the pistol and the carbine once, into the slots of keys 2 to 4; one the
// player took off stays off at the next start.
TEST_F(CityShopTest, AFreshProfileIsGivenTheFirstWeaponsOnce)
{
    {
        City city(saves.Path());
        EXPECT_EQ(city.InSlot(MeleeSlot), Bat);
        EXPECT_EQ(city.InSlot(AdditionalSlot), CompactPistol);
        EXPECT_EQ(city.InSlot(MainSlot), Carbine);
        EXPECT_TRUE(ShopManager::BoughtAlredy(Bat));
        ASSERT_NE(city.Template(MeleeSlot), nullptr);
        EXPECT_EQ(city.Template(MeleeSlot)->gameObject().Name(), "Bat");
        Game::StuffManager::Instance()->EquipItem(city.Item(Bat), false);
        EXPECT_EQ(city.InSlot(MeleeSlot), 0) << "pressing the equipped bat takes it off";
    }
    City again(saves.Path());
    EXPECT_EQ(again.InSlot(MeleeSlot), 0);
    EXPECT_EQ(again.Template(MeleeSlot), nullptr);
    EXPECT_EQ(again.InSlot(AdditionalSlot), CompactPistol);
    EXPECT_NE(again.Template(AdditionalSlot), nullptr);
}

// The shotgun bought in the open shop takes the main slot (the carbine's, the only one of its kind), is paid
// for, and is still there, with its shells, after a restart.
TEST_F(CityShopTest, AShotgunBoughtInTheOpenShopTakesItsSlotAndStaysAfterARestart)
{
    int shells = 0;
    {
        City city(saves.Path(), 5000);
        city.Panel().Open();
        ASSERT_TRUE(ShopManager::IsOpen());
        city.Select(Shotgun);
        EXPECT_EQ(city.shop->CurrentSelectedAmmoItem->GameItem->ID, ShotgunShells);
        city.shop->BuySelectedItem();
        EXPECT_EQ(Game::PlayerInfoManager::Money(), 3500);
        EXPECT_EQ(city.InSlot(MainSlot), Shotgun);
        EXPECT_EQ(city.Template(MainSlot)->gameObject().Name(), "Shotgun");
        Game::Weapons::JointAmmoContainer* container = Game::AmmoManager::Instance()->GetContainer(Game::Weapons::AmmoTypes::cal12);
        ASSERT_NE(container, nullptr);
        shells = container->AmmoCount();
        city.shop->BuyWeaponAmmoItem();
        EXPECT_EQ(container->AmmoCount(), shells + 24);
        shells = container->AmmoCount();
        EXPECT_EQ(Game::PlayerInfoManager::Money(), 3350);
        city.Panel().Close();
        EXPECT_FALSE(ShopManager::IsOpen());
    }
    City again(saves.Path());
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 3350);
    EXPECT_TRUE(ShopManager::BoughtAlredy(Shotgun));
    EXPECT_EQ(again.InSlot(MainSlot), Shotgun);
    ASSERT_NE(again.Template(MainSlot), nullptr);
    EXPECT_EQ(again.Template(MainSlot)->gameObject().Name(), "Shotgun");
    EXPECT_EQ(Game::AmmoManager::Instance()->GetContainer(Game::Weapons::AmmoTypes::cal12)->AmmoCount(), shells);
}

// In the slot dialog's place: equipping a weapon into the slot it is in takes it off, into another slot moves it;
// pressing it with `equipOnly` changes nothing.
TEST_F(CityShopTest, EquippingAWeaponIntoItsOwnSlotTakesItOffAndIntoAnotherMovesIt)
{
    City city(saves.Path());
    Game::StuffManager& stuff = *Game::StuffManager::Instance();
    auto* pistol = dynamic_cast<Game::GameItemWeapon*>(city.Item(CompactPistol));
    stuff.EquipItem(pistol, true);
    EXPECT_EQ(city.InSlot(AdditionalSlot), CompactPistol);
    stuff.EquipWeapon(pistol, HeavySlot, false);
    EXPECT_EQ(city.InSlot(AdditionalSlot), 0);
    EXPECT_EQ(city.InSlot(HeavySlot), CompactPistol);
    stuff.EquipWeapon(pistol, HeavySlot, false);
    EXPECT_EQ(city.InSlot(HeavySlot), 0);
    EXPECT_EQ(city.Template(HeavySlot), nullptr);
}

// A quest's weapon reward gives the weapon once; a weapon the hero owns already gives its ammunition instead.
TEST_F(CityShopTest, AQuestRewardOfAnOwnedWeaponGivesItsAmmunition)
{
    City city(saves.Path());
    Game::GlobalComponent::Qwest::UniversalReward reward;
    reward.ItemRewardID = CompactPistol;
    const auto* pistol = dynamic_cast<const Game::GameItemWeapon*>(city.Item(CompactPistol));
    ASSERT_NE(pistol, nullptr);
    ASSERT_TRUE(ShopManager::BoughtAlredy(CompactPistol));
    Game::Weapons::JointAmmoContainer* rounds = Game::AmmoManager::Instance()->GetContainer(pistol->AmmoType());
    ASSERT_NE(rounds, nullptr);
    const int before = rounds->AmmoCount();
    reward.GiveReward();
    EXPECT_GT(rounds->AmmoCount(), before);

    reward.ItemRewardID = Shotgun;
    ASSERT_FALSE(ShopManager::BoughtAlredy(Shotgun));
    reward.GiveReward();
    EXPECT_TRUE(ShopManager::BoughtAlredy(Shotgun));
}

// The buy tasks of the city's catalogue: the pistol, a one-of the starting kit gave, completes its task at once
// and costs nothing; the armour's task grants its 500 and takes them back when the quest fails.
TEST_F(CityShopTest, ABuyTaskOfAnOwnedOneOfCompletesAtOnceAndAFailedOneTakesItsGrantBack)
{
    City city(saves.Path(), 1000);
    namespace Quests = Game::GlobalComponent::Qwest;
    Quests::GameEventManager& hub = Quests::GameEventManager::Instance();
    auto quest = [](const std::string& name, const std::string& task) {
        std::string text = R"({"$id":")";
        text.append(name).append(R"(","Name":")").append(name).append(R"(","QwestTitle":")").append(name);
        text.append(R"(","MMMarkId":-1,"StartPosition":{"x":0,"y":0,"z":0},"TasksList":[{"$id":")").append(name);
        text.append(R"(.0","$type":"Game.GlobalComponent.Qwest.BuyGameItemTask","TaskText":"buy",)").append(task);
        return text.append("}]}");
    };
    std::string document = "[";
    document.append(quest("Pistol", R"("ItemID":111)")).append(",");
    document.append(quest("Armour", R"("ItemID":2001,"AddMoneyBeforeStartTask":500)")).append("]");
    hub.ReadQwests(document, "Quests/Test");
    Game::PlayerInfoManager::SetVipLevel(0);
    ASSERT_EQ(city.Item(CompactPistol)->ShopVariables.MaxAmount, 1);

    hub.StartQwest(hub.FindQwest("Pistol"));
    EXPECT_TRUE(Quests::QwestProfile::GetStatus().contains("Pistol")) << "done at once";
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 1000);

    Quests::Qwest* armour = hub.FindQwest("Armour");
    hub.StartQwest(armour);
    ASSERT_EQ(std::count(hub.ActiveQwests.begin(), hub.ActiveQwests.end(), armour), 1);
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 1500);
    hub.QwestFailed(armour);
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 1000);
}

} // namespace
