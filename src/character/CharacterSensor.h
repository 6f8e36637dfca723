#pragma once

#include "engine/core/GameObject.h"
#include "src/core/PlayerPresence.h"

namespace engine {
class Collider;
}

namespace Game::Character {

// The hero's trigger sensor: greets talking NPCs, offers nearby vehicles to the vehicle entry and shows the
// metro button near a station.
class CharacterSensor : public engine::Component, public IPlayerSensor {
public:
    void OnTriggerEnter(engine::Collider& other) override { ProceedOnEnter(other); }
    void OnTriggerStay(engine::Collider& other) override { ProceedOnStay(other); }

    virtual void ProceedOnEnter(engine::Collider& other);
    virtual void ProceedOnStay(engine::Collider& other);

    static void Declare(engine::Declaration<CharacterSensor>&) {}
};

// The same sensor with its reactions switched off.
class CharacterSensorLight : public CharacterSensor {
public:
    void ProceedOnEnter(engine::Collider&) override {}
    void ProceedOnStay(engine::Collider&) override {}

    static void Declare(engine::Declaration<CharacterSensorLight>& d) { d.Inherit<CharacterSensor>(); }
};

// Marks the hero's body collider for the trigger volumes that look for it.
class CharacterSource : public engine::Component {
public:
    static void Declare(engine::Declaration<CharacterSource>&) {}
};

} // namespace Game::Character
