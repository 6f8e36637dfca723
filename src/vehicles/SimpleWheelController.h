#pragma once

#include "src/core/SlowUpdateProc.h"

#include "engine/core/GameObject.h"

namespace engine {
class WheelCollider;
}

namespace Game::Vehicle {

// On a two-wheeler's wheel collider: the wheel's model follows the collider, a bike wheel kept in line with a
// point of the frame; in the air the collider widens so a landing catches the ground early, and it narrows
// back once grounded.
class SimpleWheelController : public engine::Component {
public:
    static constexpr float MaxRadiusRate = 1.4f;
    static constexpr float SlowUpdatePeriod = 0.1f;
    // Metres per second the radius grows in the air and twice that it shrinks on the ground.
    static constexpr float GrowRate = 1.0f;
    static constexpr float ShrinkRate = 2.0f;

    engine::Ref<engine::WheelCollider> Wheel;
    engine::Ref<engine::Transform> WheelModel;
    engine::Ref<engine::Transform> WheelPoint;
    bool IsBikeWheel = false;

    float MaxWheelRadius() const { return maxWheelRadius; }
    float StartWheelRadius() const { return startWheelRadius; }
    void ResetWheelCollider();
    // One slow step of the radius over `stepTime` seconds.
    void AdjustRadius(float stepTime);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<SimpleWheelController>& d);

private:
    float maxWheelRadius = 0.0f;
    float startWheelRadius = 0.0f;
    SlowUpdateProc slowUpdate{[this] { AdjustRadius(slowUpdate.DeltaTime()); }, SlowUpdatePeriod};
};

} // namespace Game::Vehicle
