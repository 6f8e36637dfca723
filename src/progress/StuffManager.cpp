#include "src/progress/StuffManager.h"

#include "src/progress/ItemsManager.h"
#include "src/progress/PlayerStoreProfile.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeOf.h"

#include <string>

namespace Game {

StuffManager* StuffManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<StuffManager>();
    return instance.Get();
}

void StuffManager::Awake() { instance = this; }

int StuffManager::IDInSkinSlot(SkinSlot slot) const
{
    const auto& skin = PlayerStoreProfile::CurrentLoadout.Skin;
    const auto found = skin.find(std::string(Shop::Loadout::KeyFromSkinSlot(slot)));
    return found == skin.end() ? 0 : found->second;
}

GameItem* StuffManager::ItemInSkinSlot(SkinSlot slot) const
{
    const int id = IDInSkinSlot(slot);
    if (id == 0)
        return nullptr;
    ItemsManager* catalogue = ItemsManager::Instance();
    return catalogue ? catalogue->GetItem(id) : nullptr;
}

ENGINE_REGISTER_TYPE(Game::StuffManager);

} // namespace Game
