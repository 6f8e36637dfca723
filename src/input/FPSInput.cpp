/*
 * Fills eight slots per update from the virtual axes and buttons plus the C key. A released button
 * is written as a valid false, not left unwritten, and slots such as Zoom are not touched.
 */
#include "src/input/FPSInput.h"

#include "src/input/InputWrapper.h"

#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"

#include <string>

namespace Game::Character::Input {

void FPSInput::UpdateInput(std::span<Input> inputs)
{
    auto axis = [](const std::string& name) { return InputWrapper::GetAxis(name); };
    SetInput(inputs, InputType::Rotate, LookInput(axis));
    // The sample is added before SetInput checks the slot, so the filter's history stays current
    // even while Move is disabled.
    SetInput(inputs, InputType::Move, FilteredMove(axis));
    // Controller triggers arrive as the axes "Aim" and "Fire".
    SetInput(inputs, InputType::Aim, AlwaysAim || axis("Aim") > 0.5f || InputWrapper::GetButton("Aim"));
    // The threshold is strict: a trigger at 0.5 does not fire, one at 0.6 does.
    SetInput(inputs, InputType::Fire, axis("Fire") > 0.5f || InputWrapper::GetButton("Fire"));
    SetInput(inputs, InputType::Crouch, engine::Input::GetKey(engine::KeyCode::C) || InputWrapper::GetButton("Crouch"));
    SetInput(inputs, InputType::Walk, InputWrapper::GetButton("Walk"));
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    SetInput(inputs, InputType::Sprint, InputWrapper::GetButton("Sprint"));
}

void FPSInput::Declare(engine::Declaration<FPSInput>& d) { d.Field("AlwaysAim", &FPSInput::AlwaysAim); }

} // namespace Game::Character::Input

ENGINE_REGISTER_TYPE(Game::Character::Input::FPSInput);
