/*
 * Matches a dialog to item kinds: ShopManager::OpenDialogPanel takes the first linked panel whose
 * Serves is true; an empty type list serves none.
 */
#include "src/shop/ShopDialogPanel.h"

#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace Game {

bool ShopDialogPanel::Serves(ItemsTypes type) const
{
    return std::find(DialogPanelTypes.begin(), DialogPanelTypes.end(), type) != DialogPanelTypes.end();
}

void ShopDialogPanel::Declare(engine::Declaration<ShopDialogPanel>& d)
{
    d.Field("DialogPanelTypes", &ShopDialogPanel::DialogPanelTypes);
}

ENGINE_REGISTER_TYPE(Game::ShopDialogPanel);

} // namespace Game
