/*
 * Puts pushed values straight into the hub's slots, bypassing the per-frame fill.
 */
#include "src/input/CustomInput.h"

#include "src/input/InputManager.h"

#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"

namespace Game::Character::Input {

void CustomInput::OnWaypoint(const engine::Vector3&)
{
    const engine::Vector3 pointer = engine::Input::MousePosition();
    engine::Vector3 point;
    // On a miss nothing is pushed, so a waypoint pushed earlier stays in its slot.
    if (FindWaypointPosition({pointer.x, pointer.y}, point))
        Push(InputType::WaypointPos, point);
}

void CustomInput::Push(InputType type, InputValue value)
{
    // Takes the slot from the hub itself, without the Enabled check that SetInput makes.
    Input& slot = InputManager::Instance().GetInput(type);
    slot.Value = std::move(value);
    slot.Valid = true;
}

} // namespace Game::Character::Input

ENGINE_REGISTER_TYPE(Game::Character::Input::CustomInput);
