#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class BoxCollider;
struct Collision;
} // namespace engine

namespace Game::Vehicle {

class DrivableVehicle;

// The engine notes of a vehicle model and its gear clunk.
class VehicleSound : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> GearShiftSound;
    std::vector<std::shared_ptr<engine::AudioClip>> EngineSounds;

    static void Declare(engine::Declaration<VehicleSound>& d);
};

// Marks the box collider that stands for its vehicle: sensors and zones find the vehicle through it.
class VehicleSource : public engine::Component {
public:
    // The own box collider, looked up once.
    engine::BoxCollider* SourceCollider();
    // The vehicle it stands for: the one set, else the first among its parents, looked up once.
    DrivableVehicle* RootVehicle();
    void SetRootVehicle(DrivableVehicle* vehicle) { owner = vehicle; }

    static void Declare(engine::Declaration<VehicleSource>&) {}

private:
    engine::Ref<engine::BoxCollider> sourceCollider;
    engine::Ref<DrivableVehicle> owner;
};

// On a separate body of a vehicle made of several: its contacts count as the vehicle's own.
class ContactRerouting : public engine::Component {
public:
    engine::Ref<DrivableVehicle> Reciever;

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<ContactRerouting>& d);
};

} // namespace Game::Vehicle
