/*
 * Builds a sale-offer quest out of a plain one and describes its extra field for serialization.
 */
#include "src/quests/QuestForBuyItem.h"

namespace Game::GlobalComponent::Qwest {

// Copies only the fields listed; any other Qwest field, and buyItemReward, keeps its default, so a
// new field must be added here to carry over.
QuestForBuyItem::QuestForBuyItem(const Qwest& other)
{
    QwestTitle = other.QwestTitle;
    Rewards = other.Rewards;
    ShowQwestCompletePanel = other.ShowQwestCompletePanel;
    TimerValue = other.TimerValue;
    RepeatableQuest = other.RepeatableQuest;
    StartDialog = other.StartDialog;
    EndDialog = other.EndDialog;
    MMMarkId = other.MMMarkId;
    StartPosition = other.StartPosition;
    AdditionalStartPointRadius = other.AdditionalStartPointRadius;
}

void QuestForBuyItem::Describe(Serialization::TypeDescriptor<QuestForBuyItem>& d)
{
    d.Name("Game.GlobalComponent.Qwest.QuestForBuyItem").Member("buyItemReward", &QuestForBuyItem::buyItemReward).Base<Qwest>();
}

} // namespace Game::GlobalComponent::Qwest
