/*
 * Lends a reusable set of weapons to one controller at a time. Awake lists the weapons once, Init
 * resets them, moves the placeholders to the hands and fills the controller's list, and DeInit
 * takes everything back so that the case can return to the pool.
 */
#include "src/npc/WeaponForSmartHumanoidNPC.h"

#include "engine/core/Transform.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/weapons/RangedWeapon.h"

namespace Game::NPC {

void WeaponForSmartHumanoidNPC::Init(SmartHumanoidWeaponController& controller, const SpecificNPCLinks* links)
{
    // Runs before the weapons are handed over, so the controller's ammunition checks see the
    // restored counts.
    WeaponsInitialize();
    currentWeaponController = &controller;
    if (links) {
        MovePlaceholder(RightHandWeaponPlaceholder.Get(), links->RightHand.Get());
        MovePlaceholder(LeftHandWeaponPlaceholder.Get(), links->LeftHand.Get());
    }
    for (const auto& weapon : weaponsInCase)
        if (weapon)
            controller.Weapons.push_back(weapon.Get());
}

void WeaponForSmartHumanoidNPC::DeInit()
{
    if (SmartHumanoidWeaponController* controller = currentWeaponController.Get())
        controller->Weapons.clear();
    currentWeaponController = nullptr;
    // Without this the placeholders would stay parented to the NPC's hands when the case goes back
    // to the pool.
    MovePlaceholder(RightHandWeaponPlaceholder.Get(), &gameObject());
    MovePlaceholder(LeftHandWeaponPlaceholder.Get(), &gameObject());
}

void WeaponForSmartHumanoidNPC::Awake()
{
    // Listed when the case is made (a pool's fill), so that its first use in a fight lists nothing.
    std::vector<Weapons::Weapon*> found;
    gameObject().GetComponentsInChildren<Weapons::Weapon>(found, true);
    // Listed before any Init moves the placeholders out of the case, so weapons beneath them are
    // found too.
    weaponsInCase.assign(found.begin(), found.end());
    weaponsStartAmmo.reserve(weaponsInCase.size());
}

void WeaponForSmartHumanoidNPC::WeaponsInitialize()
{
    if (!collected) {
        collected = true;
        for (const auto& weapon : weaponsInCase) {
            const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(weapon.Get());
            // Other weapons get a 0 entry to keep both lists aligned by index, which the restore
            // below relies on.
            weaponsStartAmmo.push_back(ranged ? ranged->AmmoCount() : 0);
        }
    } else {
        for (std::size_t i = 0; i < weaponsInCase.size(); ++i)
            if (auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(weaponsInCase[i].Get())) {
                // The whole recorded count goes outside the cartridge: a firearm recorded with 30
                // comes back with 0 loaded and 30 in reserve.
                ranged->SetAmmoInCartridgeCount(0);
                ranged->AmmoOutOfCartridgeCount = weaponsStartAmmo[i];
            }
    }
    // All start switched off; the controller activates the one it takes up.
    for (const auto& weapon : weaponsInCase)
        if (weapon)
            weapon->gameObject().SetActive(false);
}

// Does nothing when either object is null, so a case with one placeholder or a body with one hand
// link still works. Position and rotation are reset to sit exactly on the new parent.
void WeaponForSmartHumanoidNPC::MovePlaceholder(engine::GameObject* placeholder, engine::GameObject* to)
{
    if (!placeholder || !to)
        return;
    placeholder->transform().SetParent(&to->transform(), false);
    placeholder->transform().SetLocalPosition(engine::Vector3::Zero());
    placeholder->transform().SetLocalRotation(engine::Quaternion::Identity());
}

void WeaponForSmartHumanoidNPC::Declare(engine::Declaration<WeaponForSmartHumanoidNPC>& d)
{
    d.Field("RightHandWeaponPlaceholder", &WeaponForSmartHumanoidNPC::RightHandWeaponPlaceholder)
        .Field("LeftHandWeaponPlaceholder", &WeaponForSmartHumanoidNPC::LeftHandWeaponPlaceholder);
}

ENGINE_REGISTER_TYPE(Game::NPC::WeaponForSmartHumanoidNPC);

} // namespace Game::NPC
