#pragma once

#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"
#include "src/character/rope/RopePointsMaker.h"

#include <memory>
#include <vector>

namespace engine {
class LineRenderer;
class Material;
} // namespace engine

namespace Game::Character {

// Draws the hero's rope from the hand to its target: a helix that unrolls, straightens into a cord, holds while
// the hero flies, and retracts after a pull or a miss. Only draws; the rope's rules live in the motor.
class Rope : public engine::Component {
public:
    enum class State { disabled = 0, increasing = 1, straightening = 2, decreasing = 3, dragDecreasing = 4, fail = 5 };

    // The hand; the rope object is moved there every frame.
    engine::Ref<engine::Transform> HookPlaceholder;
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    float dragDecreasingTime = 0.1f;

    bool RopeEnabled() const;
    State CurrentState() const { return state; }
    engine::Vector3 target() const;

    // A shot at a point; one 1 m away or closer draws nothing.
    void ShootTarget(const engine::Vector3& target, float incTime, float strTime, bool useDelay);
    // A shot at a moving object: the end follows the object's position plus `offset`.
    void ShootMovingTarget(engine::Transform& target, const engine::Vector3& offset, float incTime, float strTime,
                           bool useDelay);
    // A missed throw along `direction`: the end travels with the hand.
    void ShootFail(const engine::Vector3& direction, float maxDistance, float incTime, float strTime, bool useDelay);
    void Disable();
    // Retracts the line (after a pull).
    void Decrease();
    void SetRopeExpandProgress(float n);

    void Awake() override;
    void Update() override;

    static void Declare(engine::Declaration<Rope>& d);

    static constexpr float MinShotDistance = 1.0f;

private:
    void FollowHand();
    void Begin(float distance, float incTime, float strTime);

    State state = State::disabled;
    float startTime = 0.0f;
    bool failShoot = false;
    engine::Vector3 staticTarget;
    engine::Ref<engine::Transform> movingTarget;
    engine::Vector3 offset;
    engine::Material* mat = nullptr;
    engine::LineRenderer* lr = nullptr;
    std::unique_ptr<RopePointsMaker> maker;
    float t = 0.0f;
    std::vector<engine::Vector3> scratch;
};

} // namespace Game::Character
