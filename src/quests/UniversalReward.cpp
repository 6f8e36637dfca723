/*
 * Pays out quest rewards and sells the item offered at a quest's end. GiveReward goes through
 * money, experience, item and relations in turn, each independent of the others, so a part that is
 * zero or cannot be resolved does not stop the rest. The VIP bonus is worked out here for the feed
 * text alone; the plain amounts are what is passed on to the player's data. BuyItem takes the
 * price before the item is handed over.
 */
#include "src/quests/UniversalReward.h"

#include "src/core/PlayerRelations.h"
#include "src/progress/AmmoReserves.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/ItemShop.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/IQuestHero.h"
#include "src/quests/QwestFeed.h"

#include <fmt/format.h>

namespace Game::GlobalComponent::Qwest {

namespace {

bool HeroIsTransformer()
{
    // Without a hero the answer is no, so the ordinary labels are used.
    const IQuestHero* hero = IQuestHero::Find();
    return hero && hero->HeroIsTransformer();
}

// The amount, and at VIP level 1 or more " + " and the bonus the multiplier of `type` adds to it.
std::string AmountText(int amount, PlayerInfoType type)
{
    const PlayerInfoManager& info = PlayerInfoManager::Instance();
    std::string text = std::to_string(amount);
    // With an amount of 25 and a multiplier of 50 the bonus is 25 * 50 / 100 = 12.5 and the text
    // reads "25 + 12.5"; below level 1 it is just "25".
    if (PlayerInfoManager::VipLevel() >= 1)
        text += " + " + fmt::format("{}", static_cast<float>(amount) * info.GetVipMult(type) / 100.0f);
    return text;
}

GameItem* Item(int id)
{
    // Without an items manager there is no item, so callers treat the item part of a reward as
    // absent.
    ItemsManager* items = ItemsManager::Instance();
    return items ? items->GetItem(id) : nullptr;
}

} // namespace

bool UniversalReward::IsHaveReward() const
{
    // An item id counts only when it resolves to an item, whereas a relation entry counts even if
    // its change is 0.
    return MoneyReward > 0 || ExperienceReward > 0 || Item(ItemRewardID) || !RelationRewards.empty();
}

void UniversalReward::GiveReward() const
{
    const bool transformer = HeroIsTransformer();
    if (MoneyReward >= 1) {
        const std::string text = AmountText(MoneyReward, PlayerInfoType::Money);
        // Gems take precedence over the hero's kind. Otherwise a transformer hero sees the amount
        // under the experience label, while the balance changed below is still money.
        const UI::MessageType type = RewardInGems ? UI::MessageType::Gems
                                     : transformer ? UI::MessageType::Experience
                                                   : UI::MessageType::Money;
        QwestFeed(type, text);
        if (RewardInGems)
            PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Gems, MoneyReward, false);
        else
            PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Money, MoneyReward, true);
    }
    // One experience line, also for the transformer hero.
    if (ExperienceReward >= 1) {
        const std::string text = AmountText(ExperienceReward, PlayerInfoType::Experience);
        if (LevelManager::InstanceExists())
            LevelManager::Instance().AddExperience(ExperienceReward, true);
        QwestFeed(UI::MessageType::Experience, text);
    }
    // Resolved at the moment of payment, since the reward stores only the id.
    if (GameItem* item = Item(ItemRewardID)) {
        QwestFeed(UI::MessageType::Item, item->ShopVariables.Name);
        const auto* weapon = dynamic_cast<const GameItemWeapon*>(item);
        IItemShop* shop = IItemShop::Current();
        // A weapon the player already has is paid as ammunition of its type. Any other item goes
        // through the shop, including a non-weapon bought before. Without ammo reserves the owned
        // weapon brings nothing more, as the second branch is not tried.
        if (weapon && shop && shop->Bought(*item)) {
            if (IAmmoReserves* ammo = IAmmoReserves::Find())
                ammo->AddAmmo(weapon->AmmoType());
        } else if (shop) {
            shop->Give(*item, false);
        }
    }
    IPlayerRelations* relations = IPlayerRelations::Current();
    // Without a relations service the entries are skipped, while the parts above have already been
    // paid.
    if (!RelationRewards.empty() && relations)
        for (const FactionRelationReward& change : RelationRewards) {
            relations->ChangePlayerRelations(change.Faction, change.ChangeRelationValue);
            // Saved after each entry, so three entries make three saves and the changes applied so
            // far are already stored when the next one starts.
            relations->SavePlayerRelations();
        }
}

void BuyItemReward::BuyItem(GameItem* item) const
{
    // A balance equal to the price is enough: 500 held against a price of 500 passes and leaves 0.
    if (!item || PlayerInfoManager::Money() < price)
        return;
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() - price);
    // The events go out after the money is taken and before the shop gives the item, so a listener
    // sees the reduced balance but cannot yet count on the item being owned.
    if (GameEventManager::InstanceExists()) {
        IEvent& events = *GameEventManager::Instance().Event;
        events.GetShopEvent();
        events.BuyItemEvent(item);
    }
    if (IItemShop* shop = IItemShop::Current())
        shop->Give(*item, true);
}

void FactionRelationReward::Describe(Serialization::TypeDescriptor<FactionRelationReward>& d)
{
    d.Name("Game.GlobalComponent.Qwest.FactionRelationReward")
        .Member("Faction", &FactionRelationReward::Faction)
        .Member("ChangeRelationValue", &FactionRelationReward::ChangeRelationValue);
}

void UniversalReward::Describe(Serialization::TypeDescriptor<UniversalReward>& d)
{
    // These strings are the serialized names, separate from the C++ ones: a field can be renamed
    // in code as long as its string stays the same.
    d.Name("Game.GlobalComponent.Qwest.UniversalReward")
        .Member("ExperienceReward", &UniversalReward::ExperienceReward)
        .Member("MoneyReward", &UniversalReward::MoneyReward)
        .Member("RewardInGems", &UniversalReward::RewardInGems)
        .Member("ItemRewardID", &UniversalReward::ItemRewardID)
        .Member("RelationRewards", &UniversalReward::RelationRewards);
}

void BuyItemReward::Describe(Serialization::TypeDescriptor<BuyItemReward>& d)
{
    d.Name("Game.GlobalComponent.Qwest.BuyItemReward")
        .Member("isBuyRewardActive", &BuyItemReward::isBuyRewardActive)
        .Member("rewardIsACarNotAWeapon", &BuyItemReward::rewardIsACarNotAWeapon)
        .Member("price", &BuyItemReward::price);
}

} // namespace Game::GlobalComponent::Qwest
