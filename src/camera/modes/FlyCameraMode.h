#pragma once

#include "src/camera/modes/TrailCameraMode.h"

namespace Game::Character::Modes {

// The camera of a flight on the rope or a glide: follows like the camera on foot, turns under the right stick,
// pulls back with speed, and re-centres itself behind the flight and in line with it, pitch included.
class FlyCameraMode : public TrailCameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Fly; }
    void Init() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    static void Declare(engine::Declaration<FlyCameraMode>& d);

private:
    void UpdateDistance();
    void UpdateDir();
    void UpdateAutoReset();
    // The elevation (as rotY) of the filtered flight direction.
    float FlightElevation() const;
};

} // namespace Game::Character::Modes
