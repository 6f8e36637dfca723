#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/npc/BaseControllerNPC.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {

class DummyNPCSensor;

// The quiet brain of a walker: it turns the NPC smoothly towards its move point and sets the animator's
// "Walk" while the point is farther than the stopping distance and nothing stands in front; the walking clip
// carries the body. The moment the NPC is hurt it hands it to the combat brain, which fights or flees by the
// NPC's temperament.
class SimpleHumanoidController : public BaseControllerNPC {
public:
    bool DebugLog_SimpleHumanoidController = false;
    float StoppingDistance = 1.0f;
    float RotateSpeed = 1.0f;
    engine::Ref<DummyNPCSensor> ObstacleSensor;
    engine::Vector3 MovePoint;

    void Init(BaseNPC* npc) override;
    void DeInit() override;

    // Whether the walker moves follows at once, so a tick before the next frame sees it.
    void SetMovePoint(const engine::Vector3& point);
    bool IsMoving() const { return isMoving; }
    // Nothing stands in front, or the brain has no sensor.
    bool CanMove() const;

    // Hurt: the combat brain takes over, with whoever hurt the NPC as its personal target.
    void BecomeSmartOnHit(Character::HitEntity* disturber);

    void Update() override;

    static void Declare(engine::Declaration<SimpleHumanoidController>& d);

private:
    // Moving: farther from the point than the stopping distance and free to go.
    void RefreshMoving(const engine::Transform& body);
    void TurnTowards(engine::Transform& body, const engine::Vector3& direction, float deltaTime) const;
    void Hook(bool on);
    // Once per brain template in a run.
    void ReportMissingSensor() const;

    bool isMoving = false;
};

} // namespace Game::NPC
