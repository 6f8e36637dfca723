#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace Game::Character {
class PlayerInteractionsManager;
}

namespace Game::Vehicle {

class BikeController;

// On the bicycle's controller: seats the hero on the bicycle's rider skeleton (the controls stay locked until
// he sits) and drives the rider's animator from the ride: "Steer", "Speed", "Direction", "Revers", "Sit" and
// "Enter".
class BikeAnimatorController : public engine::Component {
public:
    static constexpr float maxAnimatorSpid = 4.0f;
    // Seconds of the blend onto the rider skeleton.
    static constexpr float tweakingTimeout = 0.3f;
    static constexpr const char* SteerParameter = "Steer";
    static constexpr const char* SpeedParameter = "Speed";
    static constexpr const char* DirectionParameter = "Direction";
    static constexpr const char* ReversParameter = "Revers";
    static constexpr const char* SitParameter = "Sit";
    static constexpr const char* EnterParameter = "Enter";

    // Seconds from mounting to sitting, when the controls unlock.
    float TimeToSit = 0.5f;

    void Init(engine::Animator* riderAnimator);
    void DeInit();
    bool Sitting() const { return sit; }
    bool IsTweaking() const { return isTweaking; }

    void Update() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<BikeAnimatorController>& d);

private:
    engine::Routine Seating();

    bool sit = false;
    bool isTweaking = false;
    float tweakingTimer = 0.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<BikeController> bikeController;
    engine::Ref<Character::PlayerInteractionsManager> playerInteractionsManager;
    engine::RoutineHandle seating;
};

} // namespace Game::Vehicle
