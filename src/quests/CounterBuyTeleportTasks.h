#pragma once

#include "engine/math/Quaternion.h"
#include "src/quests/BaseTask.h"

namespace Game::GlobalComponent::Qwest {

// A loop: each start counts; until the count is reached it sends the quest back to ReturnTask.
class CounterTask : public BaseTask {
public:
    int TaskChecksCount = 0;
    std::weak_ptr<BaseTask> ReturnTask;

    void Init(Qwest* qwest) override;
    void TaskStart() override;

    int CheckedCount() const { return checkedCount; }

    static void Describe(Serialization::TypeDescriptor<CounterTask>& d);

private:
    int checkedCount = 0;
};

// Buy an item in the shop, with an amount granted for it at the start and taken back when the task fails.
// An item owned once only and owned already completes it at once.
class BuyGameItemTask : public BaseTask {
public:
    int ItemID = 0;
    int AddMoneyBeforeStartTask = 0;
    bool InGems = false;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void BuyItemEvent(GameItem* item) override;

    static void Describe(Serialization::TypeDescriptor<BuyGameItemTask>& d);

private:
    void Grant(int sign) const;

    GameItem* targetItem = nullptr;
    bool granted = false;
};

// The hero is taken to a place; while he cannot be, the task waits.
class TeleportPlayerToPositionTask : public BaseTask {
public:
    engine::Vector3 targetPosition;
    engine::Quaternion targetRotarion = engine::Quaternion::Identity();

    void TaskStart() override;

    static void Describe(Serialization::TypeDescriptor<TeleportPlayerToPositionTask>& d);
};

} // namespace Game::GlobalComponent::Qwest
