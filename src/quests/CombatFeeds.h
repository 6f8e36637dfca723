#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "src/core/ComboInfo.h"
#include "src/core/InstalledProvider.h"

#include <string>

namespace Game::GlobalComponent::Qwest {

class IQuestDamageable;

// The hero's kills as the massacre task counts them, and the clearing of the ragdolls after it. The entity
// registry (made on first use) installs itself as the provider.
class IPlayerKills : public InstalledProvider<IPlayerKills> {
public:
    // Each kill the hero makes, with its victim.
    virtual engine::Event<IQuestDamageable*>& PlayerKills() = 0;
    virtual void ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius) = 0;

protected:
    ~IPlayerKills() = default;
};

// The hero's kill combos as the combo task follows them, and the HUD's combo meter it drives meanwhile. The
// combo manager (the registered one, else the first in the scene) installs itself as the provider.
class IKillCombos : public InstalledProvider<IKillCombos> {
public:
    virtual engine::Event<const Combat::ComboInfo&>& WeaponCombos() = 0;
    virtual engine::Event<const Combat::ComboInfo&>& OverallCombos() = 0;
    virtual void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) = 0;

protected:
    ~IKillCombos() = default;
};

} // namespace Game::GlobalComponent::Qwest
