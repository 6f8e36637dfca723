#pragma once

#include "src/input/GameInput.h"

#include "engine/core/TypeOf.h"

namespace Game::Character::Input {

// Which mouse axis, and which way, turns the camera while "RotatePan" is held.
ENGINE_ENUM(MousePanRotDirection, Horizontal_R = 1, Horizontal_L = -1, Vertical_U = 2, Vertical_D = -2);

// What the strategy and role-play presets share: turning by mouse, zooming by wheel or keys, turning by stick
// or keys, and the touch zoom and rotation gestures. All reads go through InputWrapper.
class OverheadCameraInput : public GameInput {
public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;

    static void Declare(engine::Declaration<OverheadCameraInput>& d);

protected:
    void RotateByMouse(std::span<Input> inputs) const;
    static void ZoomByWheelOrKeys(std::span<Input> inputs);
    static void RotateByStickOrKeys(std::span<Input> inputs);
    static void ZoomAndRotateByTouch(std::span<Input> inputs);
    // Reset by key R, and the double-click clock.
    void ResetByKey(std::span<Input> inputs);
    static bool TouchInput();
    static engine::Vector2 Pointer();
    // The world point under the pointer, written to WaypointPos when there is one.
    static void PickWaypoint(std::span<Input> inputs);
};

} // namespace Game::Character::Input
