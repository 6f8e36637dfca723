#include "src/quests/UniversalReward.h"

namespace Game {

void Describe(Serialization::EnumDescriptor<Faction>& d)
{
    d.Name("Game.Faction");
    for (const engine::EnumNameTable::Entry& member : engine::EnumNames<Faction>().Entries())
        d.Member(std::string(member.name), static_cast<Faction>(member.value));
}

} // namespace Game

namespace Game::GlobalComponent::Qwest {

void FactionRelationReward::Describe(Serialization::TypeDescriptor<FactionRelationReward>& d)
{
    d.Name("Game.GlobalComponent.Qwest.FactionRelationReward")
        .Member("Faction", &FactionRelationReward::Faction)
        .Member("ChangeRelationValue", &FactionRelationReward::ChangeRelationValue);
}

void UniversalReward::Describe(Serialization::TypeDescriptor<UniversalReward>& d)
{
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
