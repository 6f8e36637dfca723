#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/core/PoolManager.h"

#include <memory>

namespace engine {
class Collider;
}

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// A task's target point taken from the pool: the task it answers to, none while it is not placed.
class QwestPointBase : public engine::Component {
public:
    BaseTask* Task = nullptr;
};

// A point the hero reaches on foot: his sensor touching it tells its task, and it goes back to the pool.
// While a timed quest runs and the task is not its own, the news could not reach the task, so it stays.
class QwestPoint : public QwestPointBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<QwestPoint>&) {}
};

// A point the hero reaches driving: it tells its task with the vehicle, each time, and stays; the task returns it.
class QwestVehiclePoint : public QwestPointBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    // The sphere trigger's radius, when it has one.
    void SetRadius(float r);

    static void Declare(engine::Declaration<QwestVehiclePoint>&) {}
};

// A task's hold on its point: placing it from the hub's template and returning it, so that a point given back
// by any path (the point itself, the task, the pool at scene end) clears both sides once.
template <class TPoint>
class HeldPoint {
public:
    TPoint* Get() const { return point.Get(); }

    // From the pool below the hub at `position`, answering to `task`; its return clears `target`.
    TPoint* Place(TPoint& prefab, engine::Transform& hub, BaseTask& task, const engine::Vector3& position,
                  engine::Ref<engine::Transform>& target)
    {
        PoolManager& pool = PoolManager::Instance();
        TPoint* placed = pool.GetFromPool(prefab);
        pool.AddBeforeReturnEvent(placed, [alive = std::weak_ptr<bool>(token), this, placed, &target](engine::GameObject&) {
            if (alive.expired())
                return;
            target = nullptr;
            if (point.Get() == placed) {
                placed->Task = nullptr;
                point = nullptr;
            }
        });
        placed->Task = &task;
        placed->transform().SetParent(&hub);
        placed->transform().SetPosition(position);
        point = placed;
        target = &placed->transform();
        return placed;
    }

    // Back to the pool when it is still out.
    void Return()
    {
        if (TPoint* placed = point.Get())
            PoolManager::Instance().ReturnToPool(placed);
        point = nullptr;
    }

    // The point went back by itself; the task lets go of it.
    void Forget() { point = nullptr; }

private:
    engine::Ref<TPoint> point;
    std::shared_ptr<bool> token = std::make_shared<bool>(true);
};

} // namespace Game::GlobalComponent::Qwest
