#pragma once

#include "engine/core/Object.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Vehicle {

// One health for two bodies: the transformer robot and its car form. Whatever either loses or gains between
// two steps is taken from or given to both, so a hit on the car is a hit on the robot and the hero's seat
// hit box hurts the car as well.
class TransformerSharedHealth {
public:
    // The car takes the robot's health, its display, defence and side.
    void Link(Character::HitEntity& robot, Character::HitEntity& car);
    // Both bodies take the sum of their changes since the last step.
    void Step();
    // The last step's changes go to both, and the car is left on its own.
    void Unlink();
    bool Linked() const { return static_cast<bool>(robot) && static_cast<bool>(car); }

private:
    engine::Ref<Character::HitEntity> robot;
    engine::Ref<Character::HitEntity> car;
    float shared = 0.0f;
};

} // namespace Game::Vehicle
