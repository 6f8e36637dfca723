/*
 * Helpers shared by the presets: a guarded slot write, a waypoint pick and two touch gestures. An
 * idle gesture writes nothing, so its slot keeps what it held.
 */
#include "src/input/GameInput.h"

#include "src/input/InputWrapper.h"
#include "src/input/WaypointPicker.h"

#include "engine/core/Log.h"

#include <cmath>

namespace Game::Character::Input {

void GameInput::SetInput(std::span<Input> inputs, InputType type, InputValue value)
{
    // The type's number is the index, so the span must hold the slots in enum order.
    Input& slot = inputs[static_cast<std::size_t>(type)];
    if (!slot.Enabled)
        return;
    slot.Value = std::move(value);
    slot.Valid = true;
}

bool GameInput::FindWaypointPosition(const engine::Vector2& mousePos, engine::Vector3& pos)
{
    pos = engine::Vector3::Zero();
    const IWaypointPicker* picker = IWaypointPicker::Current();
    if (!picker) {
        engine::Log::Warning("No rig camera or view collision to pick a waypoint with");
        return false;
    }
    return picker->PickWaypoint(mousePos, pos);
}

void GameInput::ZoomByTouch(std::span<Input> inputs)
{
    const float zoom = InputWrapper::GetZoom("Zoom");
    if (std::abs(zoom) > engine::Mathf::Epsilon)
        SetInput(inputs, InputType::Zoom, zoom);
}

bool GameInput::RotateByTouch(std::span<Input> inputs)
{
    const float rotation = InputWrapper::GetRotation("Rotate");
    if (std::abs(rotation) <= engine::Mathf::Epsilon)
        return false;
    // The gesture gives one number, stored as the horizontal part: 3 becomes (3, 0).
    SetInput(inputs, InputType::Rotate, engine::Vector2(rotation, 0.0f));
    // Reports the gesture even when the Rotate slot is disabled and nothing was written.
    return true;
}

} // namespace Game::Character::Input
