/*
 * Builds a map from id to item out of the item components below the manager and answers lookups
 * from it. Items are first admitted or turned away, then the admitted ones are initialised. A
 * lookup triggers this set-up itself, so callers need no earlier call to Init.
 */
#include "src/progress/ItemsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeOf.h"
#include "src/progress/GameItemKinds.h"
#include "src/progress/GameItemSkins.h"

#include <algorithm>
#include <vector>

namespace Game {

namespace {
// Why the item cannot be in the catalogue, or nothing.
const char* Refusal(const GameItem& item)
{
    if (const auto* pack = dynamic_cast<const GameItemPack*>(&item)) {
        const auto& packed = pack->PackedItems;
        if (std::any_of(packed.begin(), packed.end(), [&](const engine::Ref<GameItem>& each) { return each.Get() == &item; }))
            return "the pack holds itself";
    }
    if (const auto* clothes = dynamic_cast<const GameItemClothes*>(&item)) {
        const auto& related = clothes->RelatedAccesories;
        // The cast gives null for an empty entry as well, so a gap in the list does not count as
        // clothes.
        if (std::any_of(related.begin(), related.end(),
                        [](const engine::Ref<GameItemSkin>& each) { return dynamic_cast<const GameItemClothes*>(each.Get()); }))
            return "clothes are worn along with other clothes";
    }
    return nullptr;
}
} // namespace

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
    // Set first: an item's own set-up may look the catalogue up.
    inited = true;
    // Two passes: every admitted item is in the map before the first one is initialised, so an
    // item's set-up can look up another that comes later in the hierarchy.
    std::vector<GameItem*> taken;
    for (GameItem* item : gameObject().GetComponentsInChildren<GameItem>())
        if (AddItem(*item))
            taken.push_back(item);
    for (GameItem* item : taken)
        item->Init();
}

GameItem* ItemsManager::GetItem(int id)
{
    Init();
    // Lists the whole catalogue on each lookup, not just the id asked for.
    if (ShowDebug)
        for (const auto& [each, item] : items)
            engine::Log::Info("{} Added item name : {}", each, item ? item->gameObject().Name() : std::string("(gone)"));
    const auto found = items.find(id);
    // The map holds references, so an id whose object is gone also gives null.
    return found == items.end() ? nullptr : found->second.Get();
}

bool ItemsManager::AddItem(GameItem& item)
{
    // The first item with an id wins, so hierarchy order decides between duplicates.
    if (items.contains(item.ID)) {
        engine::Log::Warning("{}: an item with the ID {} is already in the catalogue; this one is left out",
                             item.gameObject().Name(), item.ID);
        return false;
    }
    if (const char* refusal = Refusal(item)) {
        engine::Log::Warning("{}: {}; the item is left out of the catalogue", item.gameObject().Name(), refusal);
        return false;
    }
    items.emplace(item.ID, &item);
    if (ShowDebug)
        engine::Log::Info("{} Added item name : {}", item.ID, item.gameObject().Name());
    return true;
}

void ItemsManager::Declare(engine::Declaration<ItemsManager>& d) { d.Field("ShowDebug", &ItemsManager::ShowDebug); }

ENGINE_REGISTER_TYPE(Game::ItemsManager);

} // namespace Game
