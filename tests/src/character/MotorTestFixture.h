#pragma once

#include "tests/src/character/CharacterPhysicsTest.h"
#include "tests/src/character/HeroFigure.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/SurfaceSensor.h"

namespace motor_test {

using namespace engine;
using namespace Game::Character;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using MotorInput = Game::Character::CharacterController::Input;

// The hero's figure driven by the locomotion motor on small physics fixtures.

// Plays the owner's part: hands the motor the same input record every physics step.
class ScriptedOwner : public Component {
public:
    MotorInput input;
    AnimationController* motor = nullptr;
    // Sets the hero's swimming flag from the sensor, as the hero's own step does.
    bool swimFromSensor = false;
    void FixedUpdate() override
    {
        if (swimFromSensor)
            GetComponent<Player>()->IsSwiming = GetComponent<SurfaceSensor>()->InWater();
        motor->Move(input);
    }
};

class LocomotionMotorTest : public CharacterPhysicsTest {
protected:
    LocomotionMotorTest() { input.AttackState = &attack; }

    static int Mask() { return HeroFigure::Mask(); }

    void Floor() { SceneryBox("Floor", {0, -0.5f, 0}, {200, 1, 200}, "Terrain"); }

    // The hero's figure, its motor driven by a scripted owner.
    AnimationController& Hero(const Vector3& at = {0, 0, 0})
    {
        const HeroFigure figure(at);
        motor = figure.motor;
        body = figure.body;
        sensor = figure.sensor;
        player = figure.player;
        owner = motor->gameObject().AddComponent<ScriptedOwner>();
        owner->motor = motor;
        return *motor;
    }
    void Drive(const MotorInput& next) { owner->input = next; }
    Vector3 At() const { return motor->transform().Position(); }
    Animator& Anim() const { return *motor->GetComponent<Animator>(); }
    float Heading() const { return motor->transform().EulerAngles().y; }

    AttackState attack;
    MotorInput input;
    AnimationController* motor = nullptr;
    Rigidbody* body = nullptr;
    SurfaceSensor* sensor = nullptr;
    Player* player = nullptr;
    ScriptedOwner* owner = nullptr;
};

} // namespace motor_test
