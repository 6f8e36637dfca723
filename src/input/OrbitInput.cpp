/*
 * Fills the pan, zoom, rotate, reset and move slots from one of two paths, chosen each frame by
 * the hub's MobileInput. The touch path ranks its gestures and may stop early, whereas the pointer
 * path checks every source in turn. Both share the mouse filter, which is fed before the choice.
 */
#include "src/input/OrbitInput.h"

#include "src/input/InputManager.h"
#include "src/input/InputWrapper.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"

#include <cmath>
#include <string>

namespace Game::Character::Input {
namespace {
using engine::Mathf;
using engine::Vector2;

Vector2 StickLook() { return {InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R")}; }
} // namespace

void OrbitInput::UpdateInput(std::span<Input> inputs)
{
    // Sampled every frame, even when the filtered value goes unused, so the filter holds recent
    // positions when a pan starts.
    mouseFilter.AddSample(Vector2(engine::Input::MousePosition()));
    if (InputManager::Instance().MobileInput)
        UpdateTouch(inputs);
    else
        UpdatePointer(inputs);
}

void OrbitInput::UpdateTouch(std::span<Input> inputs)
{
    // A pan gesture takes the whole frame.
    const Vector2 pan = InputWrapper::GetPan("Pan");
    if (pan.SqrMagnitude() > Mathf::Epsilon) {
        SetInput(inputs, InputType::Pan, pan);
        return;
    }
    // Zoom and rotation can both happen in one frame; the stick is asked only when no touch
    // rotation was found.
    ZoomByTouch(inputs);
    if (RotateByTouch(inputs))
        return;
    if (const Vector2 look = StickLook(); look.SqrMagnitude() > Mathf::Epsilon)
        SetInput(inputs, InputType::Rotate, look);
}

void OrbitInput::UpdatePointer(std::span<Input> inputs)
{
    const Vector2 pointer =
        InputManager::Instance().FilterInput ? mouseFilter.GetValue() : Vector2(engine::Input::MousePosition());
    if (InputWrapper::GetButton("Pan"))
        SetInput(inputs, InputType::Pan, pointer);
    const float scroll = InputWrapper::GetAxis("Mouse ScrollWheel");
    if (std::abs(scroll) > Mathf::Epsilon)
        SetInput(inputs, InputType::Zoom, scroll);
    if (const Vector2 look = StickLook(); look.SqrMagnitude() > Mathf::Epsilon)
        SetInput(inputs, InputType::Rotate, look);
    // Comes after the stick because both write Rotate: while the right button is held, the mouse
    // movement is the later write, even when it is zero.
    if (engine::Input::GetMouseButton(1))
        SetInput(inputs, InputType::Rotate, Vector2(InputWrapper::GetAxis("Mouse X"), InputWrapper::GetAxis("Mouse Y")));
    SetInput(inputs, InputType::Reset, engine::Input::GetKey(engine::KeyCode::R));
    // The clock counts the time since the last middle press and restarts at each one. Presses 0.2
    // s apart request a reset, presses 0.3 s apart do not. This follows the R key line, which
    // writes Reset every frame and would otherwise overwrite the request.
    doubleClickTimeout += engine::Time::DeltaTime();
    if (engine::Input::GetMouseButtonDown(2)) {
        if (doubleClickTimeout < InputManager::DoubleClickTimeout)
            SetInput(inputs, InputType::Reset, true);
        doubleClickTimeout = 0.0f;
    }
    auto axis = [](const std::string& name) { return InputWrapper::GetAxis(name); };
    SetInput(inputs, InputType::Move, FilteredMove(axis));
}

} // namespace Game::Character::Input

ENGINE_REGISTER_TYPE(Game::Character::Input::OrbitInput);
