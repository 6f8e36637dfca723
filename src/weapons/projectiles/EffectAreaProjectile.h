#pragma once

#include "src/weapons/projectiles/BallisticProjectile.h"

namespace Game::Combat {
class EffectArea;
}

namespace Game::Weapons {

// A ballistic projectile that leaves an effect area where it lands (burning ground, a toxic cloud); the area
// goes back to its pool once it has run out and ReturnToPoolDelay more seconds have passed.
class EffectAreaProjectile : public BallisticProjectile {
public:
    engine::Ref<engine::GameObject> AreaEffectPrefab;
    float ReturnToPoolDelay = 5.0f;

    void DeInit() override;

    static void Declare(engine::Declaration<EffectAreaProjectile>& d);

protected:
    void OnContact(const engine::Collision& collision) override;

private:
    engine::Ref<engine::GameObject> effectArea;
    engine::Ref<Combat::EffectArea> effectAreaScript;
};

} // namespace Game::Weapons
