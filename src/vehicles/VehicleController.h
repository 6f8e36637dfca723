#pragma once

#include "src/camera/modes/Type.h"
#include "src/core/VehicleType.h"
#include "src/progress/StatsList.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>

namespace engine {
class AudioSource;
class Rigidbody;
struct Collision;
} // namespace engine

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Vehicle {

class DrivableVehicle;
class VehicleSpecific;

// Drives one vehicle while the hero is in it: a pooled object the vehicle takes on Drive, parents to itself
// and gives back after GetOut. The base attaches the per-model data, shows the kind's control panel, points
// the camera at the vehicle, starts the engine note, keeps the hero's stats regenerating and shuts the engine
// off in deep water; the kinds move the vehicle.
class VehicleController : public engine::Component {
public:
    using DeInitCallback = std::function<void()>;

    Character::Modes::Type CameraModeType = Character::Modes::Type::ThirdPersonVehicle;
    std::string ConfigName = "Default";
    Vehicle::VehicleType VehicleType = Vehicle::VehicleType::Car;
    engine::Ref<engine::AudioSource> EngineAudioSource;
    engine::Ref<engine::AudioSource> BrakeAudioSource;
    bool IsInitialized = false;

    virtual Vehicle::VehicleType GetVehicleType() const { return VehicleType; }
    virtual void Init(DrivableVehicle& vehicle);
    // The vehicle's own get-in animation, right after Drive.
    virtual void Animate(DrivableVehicle&) {}
    void DeInit() { DeInit([] {}); }
    // Shuts down, then calls back; the vehicle returns the controller to the pool from the callback.
    virtual void DeInit(DeInitCallback callbackAfterDeInit);
    virtual void StopVehicle(bool) {}
    // The scrape of a hard contact along something.
    virtual void Particles(const engine::Collision&) {}
    virtual void EnableEngine() { engineEnabled = true; }
    // Also switches the radio off: only the hero's vehicle has a controller.
    virtual void DisableEngine();
    virtual bool EnabledToExit() const { return true; }
    // Throws the rider off, on the kinds that have one.
    virtual void DropFrom() {}
    virtual void Drowning() { DisableEngine(); }

    bool EngineEnabled() const { return engineEnabled; }
    DrivableVehicle* GetDrivableVehicle() const { return vehicle.Get(); }
    // The pooled copy of the vehicle's model data while driving.
    VehicleSpecific* Specific() const { return specific.Get(); }
    // The seated driver skeleton the hero's skeleton is blended onto; none without model data.
    engine::Transform* PlayerSkeleton() const;

    void FixedUpdate() override;

    static void Declare(engine::Declaration<VehicleController>& d);

protected:
    // The hero's stat, 1 without a stat table.
    static float HeroStat(StatsList stat);
    // Whether Init points the camera at the vehicle; a kind that waits for its boarding does it itself.
    virtual bool CameraFollowsAtOnce() const { return true; }
    void SetCameraFollowTarget(DrivableVehicle& target) const;
    Character::CharacterController::Player* Hero() const { return player.Get(); }

    engine::Ref<engine::Rigidbody> MainRigidbody;
    engine::Vector3 primordialCenterOfMass;

private:
    engine::Ref<Character::CharacterController::Player> player;
    engine::Ref<DrivableVehicle> vehicle;
    engine::Ref<VehicleSpecific> specific;
    bool engineEnabled = true;
    // The engine was stopped by deep water, and starts again once out of it; a fire's stop lasts.
    bool drowned = false;
};

} // namespace Game::Vehicle
