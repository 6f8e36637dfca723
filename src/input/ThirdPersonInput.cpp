/*
 * Copies the controls into the input slots, reading axes and buttons through Controls. Looking and
 * moving share one axis reader, handed to helpers that combine the axes.
 */
#include "src/input/ThirdPersonInput.h"

#include "src/input/Controls.h"

#include "engine/core/TypeInfo.h"

#include <string>
#include <utility>

namespace Game::Character::Input {

using GlobalComponent::Controls;

void ThirdPersonInput::UpdateInput(std::span<Input> inputs)
{
    auto axis = [](const std::string& name) { return Controls::GetAxis(name); };
    SetInput(inputs, InputType::Rotate, LookInput(axis));
    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));
    SetInput(inputs, InputType::Move, FilteredMove(axis));

    // Each row ties a slot to the control that feeds it; the names can differ, as MeleeArm reads
    // Jab and MeleeFoot reads Cross.
    static constexpr std::pair<InputType, const char*> buttons[] = {
        {InputType::Aim, AimName},
        {InputType::Fire, FireName},
        {InputType::Crouch, CrouchName},
        {InputType::Walk, WalkName},
        {InputType::Jump, JumpName},
        {InputType::Sprint, SprintName},
        {InputType::MeleeArm, JabName},
        {InputType::MeleeFoot, CrossName},
        {InputType::ShootRope, ShootRopeName},
        {InputType::Fly, FlyName},
        {InputType::Action, ActionName},
    };
    // Each slot is set whether or not its button is down, so a release is passed on too.
    for (const auto& [slot, name] : buttons)
        SetInput(inputs, slot, Controls::GetButton(name));
}

} // namespace Game::Character::Input

ENGINE_REGISTER_TYPE(Game::Character::Input::ThirdPersonInput);
