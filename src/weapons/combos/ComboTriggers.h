#pragma once

#include "engine/core/GameObject.h"
#include "src/combat/combos/ComboManager.h"

#include <vector>

namespace Game::Weapons {
class Weapon;
}

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Combat {

// Turns combo counts into timed effects for one special weapon (or for every kill): from each trigger's count
// up, its effects start again at every further kill; a finisher stops them all and blocks combos for its
// duration.
class SpecialWeaponComboController : public engine::Component {
public:
    struct ComboEffectTrigger {
        int ComboTriggerMultiplier = 0;
        std::vector<engine::Ref<ComboManager::BaseComboEffect>> ComboEffects;

        static void DeclareFields(engine::RecordFields<ComboEffectTrigger>& f);
    };

    bool DebugLog = false;
    // Listen to the weapon combo of LinkedWeapon; false: to the overall combo.
    bool WeaponDependent = true;
    engine::Ref<Weapons::Weapon> LinkedWeapon;
    std::vector<ComboEffectTrigger> comboEffectTriggers;

    bool ComboAllowed() const { return comboAllowed; }

    void OnCombo(const ComboManager::ComboInfo& comboInfo);
    void DisallowCombo(float cooldown);
    void AutoAllowCombo();
    void StopAllEffects();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<SpecialWeaponComboController>& d);

private:
    void OnPlayerDie(float deathTime);
    void OnPlayerGetInOutVehicle(bool isIn);

    bool comboAllowed = true;
    float stopCDTime = 0.0f;
    engine::Ref<ComboManager> manager;
    // The hero whose vehicle changes stop the effects (entering and leaving alike).
    engine::Ref<Character::CharacterController::Player> hero;
};

// A holder of combo effects placed in the scene: it moves under the combo manager when it starts.
class CombosPlaceholder : public engine::Component {
public:
    void Start() override;

    static void Declare(engine::Declaration<CombosPlaceholder>&) {}
};

} // namespace Game::Combat
