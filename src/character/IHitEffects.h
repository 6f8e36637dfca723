#pragma once

#include "engine/math/Vector3.h"
#include "src/character/DamageType.h"
#include "src/core/InstalledProvider.h"

namespace Game::Character {

// The scene's hit effects, played where something is hit. Combat's hit effects answer.
class IHitEffects : public InstalledProvider<IHitEffects> {
public:
    // The scene's effect of that kind emits at `pos`; nothing when the scene has none.
    virtual void EmitHitEffect(HitEffectType kind, const engine::Vector3& pos) = 0;

protected:
    ~IHitEffects() = default;
};

} // namespace Game::Character
