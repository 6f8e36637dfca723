/*
 * Turns button presses into slot choices on the weapon controller of the same object. Start
 * prepares the button names, and Update handles at most one press per frame, a numbered button
 * before the next-slot button.
 */
#include "src/weapons/WeaponSlotKeys.h"

#include "engine/core/GameObject.h"
#include "src/input/Controls.h"
#include "src/weapons/WeaponController.h"

#include <algorithm>

namespace Game::Weapons {

void WeaponSlotKeys::Start()
{
    controller = GetComponent<WeaponController>();
    // Cleared so that a repeated Start does not double the names.
    buttons.clear();
    if (controller)
        for (std::size_t i = 0; i < controller->WeaponSet.Slots.size(); ++i)
            buttons.push_back(ButtonPrefix + std::to_string(i + 1));
}

bool WeaponSlotKeys::Usable(std::size_t slot) const
{
    const WeaponSlot& s = controller->WeaponSet.Slots[slot];
    return s.WeaponInstance && s.Available();
}

void WeaponSlotKeys::Take(std::size_t slot)
{
    if (controller->CurrentWeapon() != controller->WeaponSet.Slots[slot].WeaponInstance.Get())
        controller->ChooseSlot(static_cast<int>(slot));
}

void WeaponSlotKeys::Update()
{
    if (!controller)
        return;
    // The slots may have changed in number since Start; the smaller count keeps both lists in
    // range.
    const std::size_t count = std::min(buttons.size(), controller->WeaponSet.Slots.size());
    for (std::size_t i = 0; i < count; ++i)
        if (GlobalComponent::Controls::GetButtonDown(buttons[i])) {
            if (Usable(i))
                Take(i);
            return;
        }
    if (count == 0 || !GlobalComponent::Controls::GetButtonDown(NextSlotButton))
        return;
    // A negative index would become a huge number as size_t.
    const auto from = static_cast<std::size_t>(std::max(controller->CurrentSlotIndex(), 0));
    // With 4 slots and 2 last chosen, the order is 3, 0, 1 and finally 2 itself.
    for (std::size_t step = 1; step <= count; ++step)
        if (const std::size_t slot = (from + step) % count; Usable(slot)) {
            Take(slot);
            return;
        }
}

void WeaponSlotKeys::Declare(engine::Declaration<WeaponSlotKeys>& d)
{
    d.Field("ButtonPrefix", &WeaponSlotKeys::ButtonPrefix).Field("NextSlotButton", &WeaponSlotKeys::NextSlotButton);
}

} // namespace Game::Weapons

ENGINE_REGISTER_TYPE(Game::Weapons::WeaponSlotKeys);
