/*
 * Fills the input slots for a camera that pans by a held press or a touch gesture. The pointer
 * position is taken first, before any branch, so a smoothing filter in use keeps following the
 * pointer between pans. On touch, a pan gesture takes precedence over zooming and rotating.
 */
#include "src/input/RTSInput.h"

#include "src/input/InputManager.h"
#include "src/input/InputWrapper.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"

#include <cmath>
#include <string>

namespace Game::Character::Input {

engine::Vector2 RTSInput::PanPosition()
{
    if (TouchInput())
        return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : Pointer();
    // With filtering off, no sample is added and the raw pointer is returned.
    if (!InputManager::Instance().FilterInput)
        return Pointer();
    mouseFilter.AddSample(Pointer());
    return mouseFilter.GetValue();
}

void RTSInput::UpdateInput(std::span<Input> inputs)
{
    const engine::Vector2 position = PanPosition();
    RotateByMouse(inputs);
    ZoomByWheelOrKeys(inputs);
    if (!TouchInput()) {
        if (InputWrapper::GetButton("Pan")) {
            panTimeout += engine::Time::DeltaTime();
            // At 0.004 s a frame the sum passes 0.01 on the third frame (0.012), while a single
            // 0.016 s frame passes at once.
            if (panTimeout > PanDelay)
                SetInput(inputs, InputType::Pan, position);
        } else {
            // Each new press must serve the whole delay again.
            panTimeout = 0.0f;
        }
        RotateByStickOrKeys(inputs);
    } else if (const engine::Vector2 pan = InputWrapper::GetPan("Pan"); pan.SqrMagnitude() > engine::Mathf::Epsilon) {
        SetInput(inputs, InputType::Pan, pan);
    } else {
        ZoomAndRotateByTouch(inputs);
    }
    ResetByKey(inputs);
    auto axis = [](const std::string& name) { return InputWrapper::GetAxis(name); };
    SetInput(inputs, InputType::Move, FilteredMove(axis));
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    if (InputWrapper::GetButtonUp("Waypoint"))
        PickWaypoint(inputs);
}

void RTSInput::Declare(engine::Declaration<RTSInput>& d) { d.Inherit<OverheadCameraInput>(); }

} // namespace Game::Character::Input

ENGINE_REGISTER_TYPE(Game::Character::Input::RTSInput);
