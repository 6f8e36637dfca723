#include "src/weapons/WeaponSlotKeys.h"

#include "engine/core/GameObject.h"
#include "src/input/Controls.h"
#include "src/weapons/WeaponController.h"

namespace Game::Weapons {

void WeaponSlotKeys::Start()
{
    controller = GetComponent<WeaponController>();
    buttons.clear();
    if (controller)
        for (std::size_t i = 0; i < controller->WeaponSet.Slots.size(); ++i)
            buttons.push_back(ButtonPrefix + std::to_string(i + 1));
}

void WeaponSlotKeys::Update()
{
    if (!controller)
        return;
    const auto& slots = controller->WeaponSet.Slots;
    for (std::size_t i = 0; i < buttons.size() && i < slots.size(); ++i) {
        if (!GlobalComponent::Controls::GetButtonDown(buttons[i]))
            continue;
        const int index = static_cast<int>(i);
        if (slots[i].WeaponInstance && slots[i].Available() && controller->CurrentWeapon() != slots[i].WeaponInstance.Get())
            controller->ChooseSlot(index);
        return;
    }
}

void WeaponSlotKeys::Declare(engine::Declaration<WeaponSlotKeys>& d) { d.Field("ButtonPrefix", &WeaponSlotKeys::ButtonPrefix); }

} // namespace Game::Weapons

ENGINE_REGISTER_TYPE(Game::Weapons::WeaponSlotKeys);
