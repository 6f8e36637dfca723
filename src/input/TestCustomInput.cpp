/*
 * Pushes polled mouse state into the custom preset through its On methods. The slots are cleared
 * before the preset is checked, so they are emptied even when another preset is current.
 */
#include "src/input/TestCustomInput.h"

#include "src/input/CustomInput.h"
#include "src/input/InputManager.h"

#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"

namespace Game::Character::Examples {

void TestCustomInput::Update()
{
    using namespace Game::Character::Input;
    InputManager& hub = InputManager::Instance();
    hub.ResetInputArray();
    // The cast gives null for another preset type as well as for no preset.
    auto* custom = dynamic_cast<CustomInput*>(hub.GetInputPresetCurrent());
    if (!custom)
        return;
    custom->OnZoom(engine::VirtualInput::GetAxis("Mouse ScrollWheel"));
    const engine::Vector2 pointer(engine::Input::MousePosition());
    engine::Vector3 point;
    // The world is searched only on the release frame, and the point is used only if one was
    // found.
    if (engine::Input::GetMouseButtonUp(0) && GameInput::FindWaypointPosition(pointer, point))
        custom->OnWaypoint(point);
    if (engine::Input::GetMouseButton(0))
        custom->OnPan(pointer);
}

} // namespace Game::Character::Examples

ENGINE_REGISTER_TYPE(Game::Character::Examples::TestCustomInput);
