#pragma once

#include "src/core/ZorvaSerializier.h"
#include "src/npc/Faction.h"

#include <vector>

namespace Game {

// Factions are read from quest documents by their member names.
void Describe(Serialization::EnumDescriptor<Faction>& d);

} // namespace Game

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

    static void Describe(Serialization::TypeDescriptor<UniversalReward>& d);
};

// The sale offer at the end of a buy-item quest.
struct BuyItemReward {
    bool isBuyRewardActive = false;
    bool rewardIsACarNotAWeapon = false;
    int price = 0;

    static void Describe(Serialization::TypeDescriptor<BuyItemReward>& d);
};

} // namespace Game::GlobalComponent::Qwest
