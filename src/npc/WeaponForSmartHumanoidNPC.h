#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace Game::Weapons {
class Weapon;
}

namespace Game::NPC {

class SmartHumanoidWeaponController;
class SpecificNPCLinks;

// A pooled case of an NPC's weapons: while in use its placeholders sit in the NPC's hands and its weapons are
// the weapon controller's. Each use starts with the firearms' ammunition of the first.
class WeaponForSmartHumanoidNPC : public engine::Component {
public:
    engine::Ref<engine::GameObject> RightHandWeaponPlaceholder;
    engine::Ref<engine::GameObject> LeftHandWeaponPlaceholder;

    // Hands the weapons to `controller` and the placeholders to the hands of `links` (left in the case
    // without them).
    void Init(SmartHumanoidWeaponController& controller, const SpecificNPCLinks* links);
    void DeInit();

    void Awake() override;

    static void Declare(engine::Declaration<WeaponForSmartHumanoidNPC>& d);

private:
    void WeaponsInitialize();
    void MovePlaceholder(engine::GameObject* placeholder, engine::GameObject* to);

    std::vector<engine::Ref<Weapons::Weapon>> weaponsInCase;
    std::vector<int> weaponsStartAmmo;
    bool collected = false; // the start ammunition recorded, at the first use
    engine::Ref<SmartHumanoidWeaponController> currentWeaponController;
};

} // namespace Game::NPC
