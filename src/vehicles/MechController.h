#pragma once

#include "src/vehicles/MechInputs.h"
#include "src/vehicles/VehicleController.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace Game::Character::Input {
class InputManager;
}

namespace Game::Mech {

class DrivableMech;
class MechAnimationController;

// Drives a walking machine: every physics step reads the stick and the turn and fire buttons into its inputs
// for the animation controller, and keeps the footsteps or the idle hum on the engine source at a pitch by
// the pace. Boarding stands the machine up, leaving lays it down; deep water puts the hero out.
class MechController : public Vehicle::VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LaserShootStateName = "Fire";
    static constexpr const char* FireButtonName = "Fire";
    static constexpr const char* TurnRightButtonName = "TurnRight";
    static constexpr const char* TurnLeftButtonName = "TurnLeft";

    int GroundMask = ~0;
    std::shared_ptr<engine::AudioClip> FootStepsClip;
    std::shared_ptr<engine::AudioClip> IdleClip;
    std::shared_ptr<engine::AudioClip> StadUp;
    std::shared_ptr<engine::AudioClip> SitDown;
    float IdlePitch = 0.8f;
    float minMovePitch = 0.4f;
    float maxMovePitch = 1.2f;
    // While positive a special sound plays and the footsteps wait.
    float timerForSpecialSound = 0.0f;

    void Init(Vehicle::DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    virtual void Footsteps();

    const MechInputs& Inputs() const { return inputs; }
    MechAnimationController* AnimationController() const { return animationController.Get(); }

    void FixedUpdate() override;

    static void Declare(engine::Declaration<MechController>& d);

protected:
    // One physics step's inputs: the Move slot, "Fire", "TurnRight" and "TurnLeft".
    void ReadInputs();
    // Plays `clip` on the engine source at `pitch` unless it plays already, starting `delay` seconds on.
    void Schedule(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float delay) const;
    void PlayAtController(const std::shared_ptr<engine::AudioClip>& clip) const;

    engine::Ref<DrivableMech> drivableMech;
    engine::Ref<MechAnimationController> animationController;
    engine::Ref<Character::Input::InputManager> inputManager;
    MechInputs inputs;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
};

} // namespace Game::Mech
