/*
 * Remembers a pointer by its id and asks the current event system for the position on each call.
 */
#include "src/input/HeldPointer.h"

#include "engine/ui/EventSystem.h"

namespace Game::GlobalComponent {

void HeldPointer::Hold(const engine::ui::PointerEventData& eventData)
{
    pointerId = eventData.pointerId;
    held = true;
}

bool HeldPointer::Position(engine::Vector3& out) const
{
    if (!held)
        return false;
    const engine::ui::EventSystem* system = engine::ui::EventSystem::Current();
    const engine::ui::PointerEventData* data = system ? system->GetPointer(pointerId) : nullptr;
    // The hold itself stays set and `out` is left unchanged; only Clear() ends the hold.
    if (!data)
        return false;
    out = engine::Vector3(data->position);
    return true;
}

} // namespace Game::GlobalComponent
