#pragma once

#include "src/quests/Qwest.h"

namespace Game::GlobalComponent::Qwest {

// A quest that offers an item for sale when it ends.
class QuestForBuyItem : public Qwest {
public:
    BuyItemReward buyItemReward;

    QuestForBuyItem() = default;
    // The title, rewards, complete-window flag, timer, repeatable flag, dialogs, mark, start position and
    // start radius of `other`.
    explicit QuestForBuyItem(const Qwest& other);

    static void Describe(Serialization::TypeDescriptor<QuestForBuyItem>& d);
};

} // namespace Game::GlobalComponent::Qwest
