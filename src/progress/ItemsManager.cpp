#include "src/progress/ItemsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeOf.h"

namespace Game {

ItemsManager* ItemsManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<ItemsManager>();
    return instance.Get();
}

void ItemsManager::Init()
{
    if (inited)
        return;
    instance = this;
    items.clear();
    for (GameItem* item : gameObject().GetComponentsInChildren<GameItem>())
        AddItem(*item);
    inited = true;
}

GameItem* ItemsManager::GetItem(int id)
{
    Init();
    if (ShowDebug)
        for (const auto& [each, item] : items)
            engine::Log::Info("{} Added item name : {}", each, item ? item->gameObject().Name() : std::string("(gone)"));
    const auto found = items.find(id);
    return found == items.end() ? nullptr : found->second.Get();
}

void ItemsManager::AddItem(GameItem& item)
{
    if (items.contains(item.ID)) {
        engine::Log::Warning("{}: an item with the ID {} is already in the catalogue; this one is left out",
                             item.gameObject().Name(), item.ID);
        return;
    }
    items.emplace(item.ID, &item);
    if (ShowDebug)
        engine::Log::Info("{} Added item name : {}", item.ID, item.gameObject().Name());
}

void ItemsManager::Declare(engine::Declaration<ItemsManager>& d) { d.Field("ShowDebug", &ItemsManager::ShowDebug); }

ENGINE_REGISTER_TYPE(Game::ItemsManager);

} // namespace Game
