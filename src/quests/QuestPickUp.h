#pragma once

#include "src/progress/PickUp.h"
#include "src/quests/QwestPickupType.h"

namespace engine {
class Collider;
}

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// A quest item in the world, dropped for the task that placed it: the hero's sensor touching it takes it
// (a feed line with the item's type, the game event with the task) and it goes back to the pool.
class QuestPickUp : public PickUp {
public:
    static constexpr float QuestItemSpawnY = 1.0f;

    QwestPickupType PickupType = QwestPickupType::Phone;
    BaseTask* RelatedTask = nullptr;

    void TakePickUp();
    // Back to a bare template state when it returns to the pool.
    void DeInit() { RelatedTask = nullptr; }

    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<QuestPickUp>& d);
};

} // namespace Game::GlobalComponent::Qwest
