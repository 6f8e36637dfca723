#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/character/DamageType.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Tools {

// Readies its target at start (full health, registered), shoots it every Interval seconds at HitOffset from
// its position along HitDirection, and brings it back ReviveDelay seconds after it dies. A stand-in attacker
// for the damage demo.
class HitDemoDriver final : public engine::Component {
public:
    engine::Ref<Character::HitEntity> Target;
    Character::DamageType Type = Character::DamageType::Bullet;
    float Damage = 20.0f;
    float Interval = 0.5f;
    float ReviveDelay = 1.5f;
    engine::Vector3 HitOffset{0.0f, 0.0f, -0.5f};
    engine::Vector3 HitDirection{0.0f, 0.0f, 1.0f};

    int HitsDealt() const { return hitsDealt; }

    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<HitDemoDriver>& d);

private:
    float timer = 0.0f;
    int hitsDealt = 0;
};

} // namespace Game::Tools
