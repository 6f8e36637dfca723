/*
 * Building blocks that a derived preset calls from its own update; nothing here runs by itself.
 * Each helper reads one kind of control and writes its slot, in most cases only when there is
 * something to report. Helpers that share a slot, such as the two that turn the camera, depend on
 * the order in which the preset calls them.
 */
#include "src/input/OverheadCameraInput.h"

#include "src/input/InputManager.h"
#include "src/input/InputWrapper.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cmath>
#include <cstdlib>

namespace Game::Character::Input {
namespace {
using engine::Mathf;
using engine::Vector2;
} // namespace

void OverheadCameraInput::RotateByMouse(std::span<Input> inputs) const
{
    if (!InputWrapper::GetButton("RotatePan"))
        return;
    // The enum's magnitude picks the mouse axis and its sign the way. Vertical_D is -2, so a
    // "Mouse Y" of 0.5 becomes a rotation of (-0.5, 0); the result goes into x for either axis.
    const int direction = static_cast<int>(MouseRotateDirection);
    const float amount = InputWrapper::GetAxis(std::abs(direction) == 1 ? "Mouse X" : "Mouse Y");
    SetInput(inputs, InputType::Rotate, Vector2(Mathf::Sign(static_cast<float>(direction)) * amount, 0.0f));
}

void OverheadCameraInput::ZoomByWheelOrKeys(std::span<Input> inputs)
{
    float zoom = InputWrapper::GetAxis("Mouse ScrollWheel");
    // The keys count only while the wheel is still. ZoomIn at 1 gives a step of 0.1, and both keys
    // held equally cancel out, leaving the slot unwritten.
    if (std::abs(zoom) <= Mathf::Epsilon)
        zoom = 0.1f * InputWrapper::GetAxis("ZoomIn") - 0.1f * InputWrapper::GetAxis("ZoomOut");
    if (std::abs(zoom) > Mathf::Epsilon)
        SetInput(inputs, InputType::Zoom, zoom);
}

void OverheadCameraInput::RotateByStickOrKeys(std::span<Input> inputs)
{
    const Vector2 look{InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R")};
    if (look.SqrMagnitude() > Mathf::Epsilon) {
        // A deflected stick wins over the buttons.
        SetInput(inputs, InputType::Rotate, look);
        return;
    }
    // Left counts +1 and right -1, so holding both gives 0 and writes nothing.
    const float turn = (InputWrapper::GetButton("RotateLeft") ? 1.0f : 0.0f) - (InputWrapper::GetButton("RotateRight") ? 1.0f : 0.0f);
    if (std::abs(turn) > Mathf::Epsilon)
        SetInput(inputs, InputType::Rotate, Vector2(turn, 0.0f));
}

void OverheadCameraInput::ZoomAndRotateByTouch(std::span<Input> inputs)
{
    ZoomByTouch(inputs);
    RotateByTouch(inputs);
}

void OverheadCameraInput::ResetByKey(std::span<Input> inputs)
{
    // Written every frame, false included, so a double-click reset must be written after this
    // call.
    SetInput(inputs, InputType::Reset, engine::Input::GetKey(engine::KeyCode::R));
    // Only advances the clock; this helper neither compares it with the timeout nor restarts it.
    doubleClickTimeout += engine::Time::DeltaTime();
}

bool OverheadCameraInput::TouchInput() { return InputManager::Instance().MobileInput; }

Vector2 OverheadCameraInput::Pointer() { return Vector2(engine::Input::MousePosition()); }

void OverheadCameraInput::PickWaypoint(std::span<Input> inputs)
{
    // Filled in by FindWaypointPosition and used only when that reports success.
    engine::Vector3 point;
    if (FindWaypointPosition(Pointer(), point))
        SetInput(inputs, InputType::WaypointPos, point);
}

void OverheadCameraInput::Declare(engine::Declaration<OverheadCameraInput>& d)
{
    d.Field("MouseRotateDirection", &OverheadCameraInput::MouseRotateDirection);
}

} // namespace Game::Character::Input
