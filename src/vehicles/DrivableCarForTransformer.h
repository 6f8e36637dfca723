#pragma once

#include "src/vehicles/DrivableCar.h"

namespace Game::Vehicle {

// The car form of the hero's transformer robot: the robot drives it from the moment it turns into it, so it
// is always open to him and plays no get-in or get-out, and it keeps the robot's health and paint when the
// pool hands it out. Sunk deep below the water line it drowns the hero slowly.
class DrivableCarForTransformer : public DrivableCar {
public:
    // Below this height (the car's middle, in metres) the hero drowns in it.
    static constexpr float DrowningHeight = -14.0f;
    // Health per second the hero loses down there.
    static constexpr float DrowningDamagePerSecond = 10.0f;

    bool IsAbleToEnter() const override { return true; }
    bool IsControlsPlayerAnimations() const override { return true; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    void Init() override;

    void FixedUpdate() override;

    static void Declare(engine::Declaration<DrivableCarForTransformer>& d) { d.Inherit<DrivableCar>(); }
};

} // namespace Game::Vehicle
