#pragma once

#include "support/EngineTest.h"
#include "support/ManagersRoot.h"
#include "support/TestProfile.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/progress/GameItem.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/progress/StuffManager.h"
#include "src/quests/GameEventManager.h"
#include "src/shop/ExtendedExchangeController.h"
#include "src/shop/ShopElement.h"
#include "src/shop/ShopManager.h"

#include <memory>
#include <string>
#include <vector>

namespace shop_testing {

// What the quest hub heard of the shop.
struct ShopEvents final : Game::GlobalComponent::Qwest::IEvent {
    explicit ShopEvents(std::vector<std::string>& heard) : heard(heard) {}
    void NpcKilledEvent(const engine::Vector3&, Game::Faction, Game::GlobalComponent::Qwest::IQuestDamageable*,
                        Game::GlobalComponent::Qwest::IQuestDamageable*) override
    {
    }
    void GetLevelEvent(int) override {}
    void PlayerDeadEvent(Game::GlobalComponent::Qwest::DethType) override {}
    void GetShopEvent() override { heard.push_back("GetShopEvent"); }
    void BuyItemEvent(Game::GameItem* item) override { heard.push_back("BuyItemEvent " + std::to_string(item->ID)); }
    std::vector<std::string>& heard;
};

// The shop as the city holds it, in small: the player's values and the quest hub on the managers, a catalogue of
// dividers with their items below them (as the catalogue template lays it out) beside the equipment manager,
// and the shop with its tabs, its containers and the templates of its tiles. Items are added before Open(),
// which wakes everything and sets the shop up as the city does at its start.
class ShopWorld : public EngineTest {
protected:
    ShopWorld()
    {
        Game::PlayerStoreProfile::CurrentLoadout = {};
        hub = managers.Add<Game::GlobalComponent::Qwest::GameEventManager>();
        hub->Event = std::make_unique<ShopEvents>(heard);
        info = managers.Add<Game::PlayerInfoManager>();
        managers.Add<Game::LevelManager>();
        catalogueObject = &managers.Child("Items");
        catalogue = catalogueObject->AddComponent<Game::ItemsManager>();
        stuff = catalogueObject->AddComponent<Game::StuffManager>();

        engine::GameObject* blanks = engine::GameObject::Create("Blanks");
        blanks->SetActive(false);
        tile = &Blank(*blanks, "Tile");
        auto* shopItem = tile->AddComponent<Game::ShopItem>();
        shopItem->Back = tile->AddComponent<engine::ui::Image>();
        tab = &Blank(*blanks, "Tab");
        tab->AddComponent<Game::ShopCategory>();
        box = &Blank(*blanks, "Container");
        Blank(Blank(*box, "Viewport"), "Content");

        shopObject = engine::GameObject::Create("Shop");
        shopObject->SetActive(false);
        shop = shopObject->AddComponent<Game::ShopManager>();
        shop->Links.Categories = &Blank(*shopObject, "Tabs");
        shop->Links.Elements = &Blank(*shopObject, "Grid");
        shop->BlankElement = tile;
        shop->BlankCategory = tab;
        shop->BlankContainer = box;
        engine::GameObject& exchange = Blank(*shopObject, "Exchange");
        exchange.SetActive(false);
        shop->BuyMoneyPanel = exchange.AddComponent<Game::ExtendedExchangeController>();
        engine::GameObject& gems = Blank(*shopObject, "Gems");
        gems.SetActive(false);
        shop->BuyGemsPanel = &gems;
    }

    // A divider of the catalogue: its items go below it and show under its tab.
    engine::GameObject& Divider(const std::string& name, Game::ItemsTypes type, int id)
    {
        engine::GameObject& object = Blank(*catalogueObject, name);
        auto* item = object.AddComponent<Game::GameItem>();
        item->ID = id;
        item->Type = type;
        item->ShopVariables.isDivision = true;
        return object;
    }

    // An item of class T under `parent`, priced in money.
    template <typename T>
    T& Item(engine::GameObject& parent, const std::string& name, int id, Game::ItemsTypes type, int price = 100)
    {
        T* item = Blank(parent, name).AddComponent<T>();
        item->ID = id;
        item->Type = type;
        item->ShopVariables.price = price;
        item->ShopVariables.Name = name;
        return *item;
    }

    // Wakes the managers, the catalogue and the shop, and sets the shop up.
    void Open()
    {
        managers.Wake();
        shopObject->SetActive(true);
        shop->Init();
    }

    Game::ShopItem* Tile(int id) const
    {
        Game::ShopItem* found = nullptr;
        Game::ShopCategory* category = nullptr;
        shop->GetShopItem(id, found, category);
        return found;
    }

    void SetMoney(int money) const { info->SetInfoValue(Game::PlayerInfoType::Money, money); }
    int Money() const { return info->GetInfoValue(Game::PlayerInfoType::Money); }
    static int Owned(const Game::GameItem& item)
    {
        return Game::ShopManager::GetBIValue(item.ID, item.ShopVariables.gemPrice);
    }

    static engine::GameObject& Blank(engine::GameObject& parent, const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::ui::RectTransform>();
        object->transform().SetParent(&parent.transform(), false);
        return *object;
    }

    TestProfile profile;
    ManagersRoot managers;
    std::vector<std::string> heard;
    Game::GlobalComponent::Qwest::GameEventManager* hub = nullptr;
    Game::PlayerInfoManager* info = nullptr;
    engine::GameObject* catalogueObject = nullptr;
    Game::ItemsManager* catalogue = nullptr;
    Game::StuffManager* stuff = nullptr;
    engine::GameObject* tile = nullptr;
    engine::GameObject* tab = nullptr;
    engine::GameObject* box = nullptr;
    engine::GameObject* shopObject = nullptr;
    Game::ShopManager* shop = nullptr;
};

} // namespace shop_testing
