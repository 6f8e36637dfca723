#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class BoxCollider;
class Collider;
} // namespace engine

namespace Game::Traffic {

class TrafficDriver;

// The box trigger in front of a citizen car, on a layer that meets vehicles, people and the red lights' boxes:
// what stays in it is passed on to the traffic driver that drives the car, if any.
class TrafficFrontTrigger : public engine::Component {
public:
    engine::BoxCollider* Box() const;
    void SetDriver(TrafficDriver* value) { driver = value; }

    void OnTriggerStay(engine::Collider& other) override;

    static void Declare(engine::Declaration<TrafficFrontTrigger>&) {}

private:
    engine::Ref<TrafficDriver> driver;
};

} // namespace Game::Traffic
