#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "src/core/ComboInfo.h"
#include "src/core/CurrentProvider.h"

#include <string>

namespace Game::Character {
class HitEntity;
}

namespace Game::GlobalComponent::Qwest {

// The hero's kills as the massacre task counts them, and the clearing of the ragdolls after it. The entity
// registry, made for the run as the program starts, sets itself as the current one.
class IPlayerKills {
public:
    static IPlayerKills* Current() { return current; }
    static void SetCurrent(IPlayerKills* registry) { current = registry; }

    virtual engine::Event<Character::HitEntity*>& PlayerKills() = 0;
    virtual void ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius) = 0;

protected:
    ~IPlayerKills() = default;

private:
    static inline IPlayerKills* current = nullptr;
};

// The hero's kill combos as the combo task follows them, and the HUD's combo meter it drives meanwhile. The
// combo manager sets itself as the current one when it wakes.
class IKillCombos : public CurrentProvider<IKillCombos> {
public:
    virtual engine::Event<const Combat::ComboInfo&>& WeaponCombos() = 0;
    virtual engine::Event<const Combat::ComboInfo&>& OverallCombos() = 0;
    virtual void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) = 0;

protected:
    ~IKillCombos() = default;
};

} // namespace Game::GlobalComponent::Qwest
