#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class Transform;
}

namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {
class RangedWeapon;
class Weapon;
} // namespace Game::Weapons

// What the vehicle guns do alike with the weapons they hang on their vehicles.
namespace Game::Vehicle::Guns {

// A weapon from the pool under `parent` with zero local position and rotation, initialised, in `owner`'s
// name; none when the template carries no such weapon.
template <typename W>
W* TakeWeapon(engine::GameObject& prefab, engine::Transform& parent, Character::HitEntity* owner);
// Takes the hooks off, puts the weapon away and back to its pool; nothing for none.
void ReturnWeapon(Weapons::Weapon* weapon);
// The shot's sound at the weapon's place and its muzzle effect.
void PlayShotAtPoint(const Weapons::RangedWeapon& weapon);
// The damage event of a gun whose shots reach the victim as bullets.
void InflictDamage(Weapons::Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                   engine::Vector3 hitPos, engine::Vector3 hitVector, float defenceReduction);
// One line naming the gun controller's template and what it lacks.
void ReportSilent(const engine::GameObject& gun, std::string_view missing);

} // namespace Game::Vehicle::Guns
