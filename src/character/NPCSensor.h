#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/WiredCall.h"

namespace engine {
class Collider;
}

namespace Game::NPC {
class SmartHumanoidController;
}

namespace Game::Character {

// An NPC's trigger sensor: whatever damageable enters it becomes a target of the NPC's smart controller.
// Deaf until the controller is set up.
class NPCSensor : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<NPC::SmartHumanoidController> SmartNpcController;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<NPCSensor>& d);

private:
    NPC::SmartHumanoidController* ReadyController() const;
};

// Raises its scene event when the hero, or a vehicle the hero drives, enters its volume.
class PlayerDetector : public engine::Component {
public:
    engine::WiredCall onCharacterEnter;

    static bool IsPlayer(const engine::Component& other);

    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<PlayerDetector>& d);
};

} // namespace Game::Character
