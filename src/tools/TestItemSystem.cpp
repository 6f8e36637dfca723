/*
 * Reaches the item catalogue through its shared instance and reports to the log. Both operations
 * do nothing when there is no catalogue.
 */
#include "src/tools/TestItemSystem.h"

#include "engine/core/Log.h"
#include "src/progress/ItemsManager.h"

namespace Game::Tools {

void TestItemSystem::ShowAllItems()
{
    ItemsManager* catalogue = ItemsManager::Instance();
    if (!catalogue)
        return;
    engine::Log::Info("{}", catalogue->Items().size());
    // An entry whose item is null is still listed, with an empty name beside its ID.
    for (const auto& [id, item] : catalogue->Items())
        engine::Log::Info("name {} ID {}", item ? item->gameObject().Name() : std::string(), id);
}

void TestItemSystem::ClearAllItems()
{
    ItemsManager* catalogue = ItemsManager::Instance();
    if (!catalogue)
        return;
    // The count is taken before clearing, because afterwards the number of removed items could no
    // longer be read.
    const std::size_t count = catalogue->Items().size();
    catalogue->Clear();
    engine::Log::Info("{}", count);
}

void TestItemSystem::Declare(engine::Declaration<TestItemSystem>& d)
{
    d.Field("ShowItems", &TestItemSystem::ShowItems)
        .Field("ClearItems", &TestItemSystem::ClearItems)
        .Operation("ShowAllItems", &TestItemSystem::ShowAllItems)
        .Operation("ClearAllItems", &TestItemSystem::ClearAllItems);
}

ENGINE_REGISTER_TYPE(Game::Tools::TestItemSystem);

} // namespace Game::Tools
