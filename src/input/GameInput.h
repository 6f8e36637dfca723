#pragma once

#include "src/input/Input.h"
#include "src/input/InputFilter.h"
#include "src/input/InputType.h"

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Cursor.h"

#include <limits>
#include <span>

namespace Game::Character::Input {

// An input preset: a component on the input hub's object that fills the slots once per frame.
class GameInput : public engine::Component {
public:
    virtual InputPreset PresetType() const = 0;
    virtual void UpdateInput(std::span<Input> inputs) = 0;
    // Whether the hub clears every slot's Valid before each fill.
    bool ResetInputArray() const { return resetInputArray; }

    // Writes the slot when it is enabled; a disabled slot is left alone.
    static void SetInput(std::span<Input> inputs, InputType type, InputValue value);
    // The nearest point under the screen point (pixels) on a collider the view collision counts as blocking.
    // False, with pos (0, 0, 0), when the ray meets no such collider, or without a rig camera or view collision.
    static bool FindWaypointPosition(const engine::Vector2& mousePos, engine::Vector3& pos);

    // The look vector from the right stick's axes; with those idle and the cursor locked, the mouse axes.
    template <typename AxisReader>
    static engine::Vector2 LookInput(AxisReader axis)
    {
        engine::Vector2 look{axis("Horizontal_R"), axis("Vertical_R")};
        if (look.SqrMagnitude() < engine::Mathf::Epsilon && engine::Cursor::LockState() == engine::CursorLockMode::Locked)
            look = {axis("Mouse X"), axis("Mouse Y")};
        return look;
    }

protected:
    explicit GameInput(bool clearsSlotsEachFrame = true) : resetInputArray(clearsSlotsEachFrame) {}

    // The touch layer's zoom gesture, when there is one, into Zoom.
    static void ZoomByTouch(std::span<Input> inputs);
    // The touch layer's rotation gesture, when there is one, into Rotate; whether there was one.
    static bool RotateByTouch(std::span<Input> inputs);
    // Feeds the movement axes to padFilter and returns its smoothed value.
    template <typename AxisReader>
    engine::Vector2 FilteredMove(AxisReader axis)
    {
        padFilter.AddSample({axis("Horizontal"), axis("Vertical")});
        return padFilter.GetValue();
    }

    InputFilter mouseFilter{10, 0.5f};
    InputFilter padFilter{10, 0.6f};
    // Seconds since the last middle-button press; endless before the first one, which is never a double click.
    float doubleClickTimeout = std::numeric_limits<float>::infinity();

private:
    bool resetInputArray;
};

} // namespace Game::Character::Input
