/*
 * Turns the input slots into one motor command per fixed step. Start takes the motor from its own
 * object and initialises it; FixedUpdate builds a move relative to the view and hands it over, or
 * does nothing without a motor. The attack state lives in this component, and the motor gets a
 * pointer to it with each command.
 */
#include "src/tools/LocomotionDemoDriver.h"

#include "engine/core/GameObject.h"
#include "src/input/InputManager.h"

namespace Game::Tools {

using Character::Input::InputType;
using engine::Vector3;

ENGINE_REGISTER_TYPE(Game::Tools::LocomotionDemoDriver);

void LocomotionDemoDriver::Declare(engine::Declaration<LocomotionDemoDriver>& d)
{
    d.Field("View", &LocomotionDemoDriver::View);
}

void LocomotionDemoDriver::Start()
{
    motor = GetComponent<Character::CharacterController::AnimationController>();
    if (motor)
        motor->Initialization();
}

void LocomotionDemoDriver::FixedUpdate()
{
    if (!motor)
        return;
    auto& slots = Character::Input::InputManager::Instance();
    engine::Vector2 stick = slots.GetInput<engine::Vector2>(InputType::Move, {});
    if (slots.GetInput<bool>(InputType::Walk, false))
        stick = stick * 0.5f;
    const engine::Transform& view = View ? *View : transform();
    // Without a View the object's own axes steer. The forward axis is flattened, so a tilted view
    // neither shortens the move nor aims it at the ground.
    Vector3 forward = view.Forward();
    forward.y = 0.0f;
    forward = forward.Normalized();
    const Vector3 right = Vector3::Cross(Vector3::Up(), forward);

    Character::CharacterController::Input input;
    // A full diagonal stick (1, 1) has length 1.41 and is clamped to 1.
    input.camMove = Vector3::ClampMagnitude(forward * stick.y + right * stick.x, 1.0f);
    input.inputMove = Vector3(stick.x, stick.y, 0);
    input.lookPos = transform().Position() + forward * 10.0f;
    input.crouch = slots.GetInput<bool>(InputType::Crouch, false);
    input.jump = slots.GetInput<bool>(InputType::Jump, false);
    input.sprint = slots.GetInput<bool>(InputType::Sprint, false);
    input.AttackState = &attackState;
    motor->Move(input);
}

} // namespace Game::Tools
