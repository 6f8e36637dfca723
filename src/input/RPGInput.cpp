/*
 * Fills the input slots for a camera turned and zoomed by mouse, touch, stick or keys. The pointer
 * sample goes into the filter first, before the rotation helpers run. MoveOption then decides how
 * the character is steered.
 */
#include "src/input/RPGInput.h"

#include "src/input/InputWrapper.h"

#include "engine/core/TypeInfo.h"

#include <string>

namespace Game::Character::Input {

void RPGInput::UpdateInput(std::span<Input> inputs)
{
    mouseFilter.AddSample(Pointer());
    RotateByMouse(inputs);
    ZoomByWheelOrKeys(inputs);
    if (TouchInput())
        ZoomAndRotateByTouch(inputs);
    else
        RotateByStickOrKeys(inputs);
    ResetByKey(inputs);
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    if (MoveOption == MoveMethod::Waypoint) {
        // GetButton holds for as long as the press does, so picking repeats every frame.
        if (InputWrapper::GetButton("Waypoint"))
            PickWaypoint(inputs);
    } else {
        auto axis = [](const std::string& name) { return InputWrapper::GetAxis(name); };
        SetInput(inputs, InputType::Move, FilteredMove(axis));
    }
}

void RPGInput::Declare(engine::Declaration<RPGInput>& d)
{
    d.Inherit<OverheadCameraInput>().Field("MoveOption", &RPGInput::MoveOption);
}

} // namespace Game::Character::Input

ENGINE_REGISTER_TYPE(Game::Character::Input::RPGInput);
