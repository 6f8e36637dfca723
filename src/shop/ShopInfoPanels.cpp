/*
 * Shows the selected item's texts and what the player lacks for it. ShopManager::UpdateInfo calls
 * both panels with the item and whether it is bought; Init, called once as the shop starts, blanks
 * the texts.
 */
#include "src/shop/ShopInfoPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"
#include "src/progress/GameItem.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/shop/ShopManager.h"

#include <string>

namespace Game {

void ShopInfoPanelManager::Init()
{
    if (NameText)
        NameText->SetText("");
    if (DescriptionText)
        DescriptionText->SetText("");
}

void ShopInfoPanelManager::ShowItemInfo(const GameItem& item, bool)
{
    // The name goes through ShopLabel and so appears in capitals; the description keeps its case.
    if (NameText)
        NameText->SetText(ShopManager::ShopLabel(item.ShopVariables.Name));
    if (DescriptionText)
        DescriptionText->SetText(ShopManager::Translated(item.ShopVariables.Description));
}

void ShopInfoPanelManager::Declare(engine::Declaration<ShopInfoPanelManager>& d)
{
    d.Field("NameText", &ShopInfoPanelManager::NameText).Field("DescriptionText", &ShopInfoPanelManager::DescriptionText);
}

void ShopInfoRequirementPanel::ShowItemRequirement(const GameItem& item, bool bought)
{
    std::string needed;
    if (!bought && PlayerInfoManager::InstanceExists()) {
        // The level is named before the VIP level, one at a time: for an item asking level 10 and
        // VIP 2, a player at level 8 and VIP 0 sees level 10, and sees VIP 2 once at level 10.
        if (PlayerInfoManager::Level() < item.ShopVariables.playerLvl)
            needed = ShopManager::ShopLabel("ShopNeedsLevel") + " " + std::to_string(item.ShopVariables.playerLvl);
        else if (PlayerInfoManager::VipLevel() < item.ShopVariables.VipLvl)
            needed = ShopManager::ShopLabel("ShopNeedsVip") + " " + std::to_string(item.ShopVariables.VipLvl);
    }
    if (RequirementText)
        RequirementText->SetText(needed);
    // An empty text means nothing is missing, and hides the panel.
    gameObject().SetActive(!needed.empty());
}

void ShopInfoRequirementPanel::Declare(engine::Declaration<ShopInfoRequirementPanel>& d)
{
    d.Field("RequirementText", &ShopInfoRequirementPanel::RequirementText);
}

ENGINE_REGISTER_TYPE(Game::ShopInfoPanelManager);
ENGINE_REGISTER_TYPE(Game::ShopInfoRequirementPanel);

} // namespace Game
