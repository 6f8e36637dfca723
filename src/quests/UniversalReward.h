#pragma once

#include "src/quests/QwestEnums.h"

#include <vector>

namespace Game {
class GameItem;
}

namespace Game::GlobalComponent::Qwest {

// A change of the player's standing with one faction.
struct FactionRelationReward {
    Game::Faction Faction = Game::Faction::NoneFaction;
    float ChangeRelationValue = 0.0f;

    static void Describe(Serialization::TypeDescriptor<FactionRelationReward>& d);
};

// What completing a quest or an achievement level pays: money or gems, experience, an item, relations.
struct UniversalReward {
    int ExperienceReward = 0;
    int MoneyReward = 0;
    bool RewardInGems = false;
    int ItemRewardID = 0;
    std::vector<FactionRelationReward> RelationRewards;

    bool IsHaveReward() const;
    // Pays everything, each with its feed line.
    void GiveReward() const;

    static void Describe(Serialization::TypeDescriptor<UniversalReward>& d);
};

// The sale offer at the end of a buy-item quest.
struct BuyItemReward {
    bool isBuyRewardActive = false;
    bool rewardIsACarNotAWeapon = false;
    int price = 0;

    // Buys `item` (the offered one) for the price: nothing without an item or without the money.
    void BuyItem(GameItem* item) const;

    static void Describe(Serialization::TypeDescriptor<BuyItemReward>& d);
};

} // namespace Game::GlobalComponent::Qwest
