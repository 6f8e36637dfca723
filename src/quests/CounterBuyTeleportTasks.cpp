/*
 * Supplies three tasks that can move the quest on from within their own TaskStart: a loop counter,
 * a purchase and a teleport. Since MoveToTask may be called there, each sets its state before that
 * call and touches none of it afterwards.
 */
#include "src/quests/CounterBuyTeleportTasks.h"

#include "src/core/serialization/EngineMathTypes.h"
#include "src/progress/GameItem.h"
#include "src/progress/ItemShop.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/IQuestHero.h"
#include "src/quests/Qwest.h"

namespace Game::GlobalComponent::Qwest {

void CounterTask::Init(Qwest* qwest)
{
    BaseTask::Init(qwest);
    // Cleared here and not in TaskStart, which runs on each round of the loop and has to keep the
    // count.
    checkedCount = 0;
}

void CounterTask::TaskStart()
{
    // With TaskChecksCount at 3, the first and second starts go back to ReturnTask, and the third
    // goes on to NextTask without the start dialog.
    if (++checkedCount >= TaskChecksCount) {
        CurrentQwest->MoveToTask(NextTask.lock().get());
        return;
    }
    BaseTask::TaskStart();
    CurrentQwest->MoveToTask(ReturnTask.lock().get());
}

void BuyGameItemTask::TaskStart()
{
    BaseTask::TaskStart();
    // Reset before the early move below, so that a later Finished(false) does not take back money
    // that was not given.
    granted = false;
    ItemsManager* items = ItemsManager::Instance();
    targetItem = items ? items->GetItem(ItemID) : nullptr;
    const IItemShop* shop = IItemShop::Current();
    if (targetItem && targetItem->ShopVariables.MaxAmount == 1 && shop && shop->Bought(*targetItem)) {
        CurrentQwest->MoveToTask(NextTask.lock().get());
        return;
    }
    if (AddMoneyBeforeStartTask >= 1) {
        Grant(1);
        granted = true;
    }
}

void BuyGameItemTask::Grant(int sign) const
{
    // Money is granted as any money is, with the VIP bonus; what is taken back is the amount alone.
    PlayerInfoManager::Instance().ChangeInfoValue(InGems ? PlayerInfoType::Gems : PlayerInfoType::Money,
                                                  sign * AddMoneyBeforeStartTask, sign > 0 && !InGems);
}

void BuyGameItemTask::BuyItemEvent(GameItem* item)
{
    // Compared by ID and not with targetItem, so the purchase counts even if the lookup at the
    // start found nothing.
    if (item && item->ID == ItemID)
        CurrentQwest->MoveToTask(NextTask.lock().get());
}

void BuyGameItemTask::Finished(bool onSucces)
{
    BaseTask::Finished(onSucces);
    // An amount of 500 is taken back as a change of -500; clearing granted afterwards keeps a
    // second call from taking it again.
    if (!onSucces && granted)
        Grant(-1);
    granted = false;
}

void TeleportPlayerToPositionTask::TaskStart()
{
    // Called first, so the start dialog is requested before the quest can move on.
    BaseTask::TaskStart();
    IQuestHero* hero = IQuestHero::Find();
    if (hero && hero->TeleportPlayerToPosition(targetPosition, targetRotarion))
        CurrentQwest->MoveToTask(NextTask.lock().get());
}

void CounterTask::Describe(Serialization::TypeDescriptor<CounterTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.CounterTask")
        .Base<BaseTask>()
        .Member("TaskChecksCount", &CounterTask::TaskChecksCount)
        .Member("ReturnTask", &CounterTask::ReturnTask);
}

void BuyGameItemTask::Describe(Serialization::TypeDescriptor<BuyGameItemTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.BuyGameItemTask")
        .Base<BaseTask>()
        .Member("ItemID", &BuyGameItemTask::ItemID)
        .Member("AddMoneyBeforeStartTask", &BuyGameItemTask::AddMoneyBeforeStartTask)
        .Member("InGems", &BuyGameItemTask::InGems);
}

void TeleportPlayerToPositionTask::Describe(Serialization::TypeDescriptor<TeleportPlayerToPositionTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.TeleportPlayerToPositionTask")
        .Base<BaseTask>()
        .Member("targetPosition", &TeleportPlayerToPositionTask::targetPosition)
        .Member("targetRotarion", &TeleportPlayerToPositionTask::targetRotarion);
}

} // namespace Game::GlobalComponent::Qwest
