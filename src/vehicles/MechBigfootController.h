#pragma once

#include "src/vehicles/MechController.h"

namespace Game::Mech {

// The two-legged machine: turns a quarter on the side-turn buttons and about on a full pull back, each with
// its servo sound before the steps go on.
class MechBigfootController final : public MechController {
public:
    // At or below this stick pull the about-turn sound plays.
    static constexpr float turnBackInputValue = -0.8f;

    std::shared_ptr<engine::AudioClip> toSideRotation;
    std::shared_ptr<engine::AudioClip> toBackRotation;

    void Init(Vehicle::DrivableVehicle& vehicle) override;
    void Footsteps() override;

    static void Declare(engine::Declaration<MechBigfootController>& d);

private:
    // Plays the clip on the engine source at its own pitch; the footsteps wait until it is over.
    void PlaySpecial(const std::shared_ptr<engine::AudioClip>& clip);
};

} // namespace Game::Mech
