/*
 * Keeps the list of camera effects and drives the playing ones. Create maps an enumeration value
 * to a concrete class and leaves reuse, registration and Init to the template in the header;
 * effects that start by themselves come in through Register. PostUpdate walks the list and
 * advances the live entries that are playing.
 */
#include "src/camera/effects/EffectManager.h"

#include "src/camera/effects/Earthquake.h"
#include "src/camera/effects/ExplosionCFX.h"
#include "src/camera/effects/FireKick.h"
#include "src/camera/effects/No.h"
#include "src/camera/effects/SprintShake.h"
#include "src/camera/effects/Stomp.h"
#include "src/camera/effects/Yes.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

#include <algorithm>

namespace Game::Character::CameraEffects {

void EffectManager::Awake() { instance = this; }

// Duplicates are not filtered out: an effect registered twice would be advanced twice a frame,
// which is why CameraEffect::Start skips initialised ones.
void EffectManager::Register(CameraEffect* cameraEffect)
{
    if (cameraEffect)
        effects.emplace_back(cameraEffect);
}

// Only takes the effect off the list, so PostUpdate no longer reaches it; it is neither stopped
// nor destroyed here. An unknown effect is ignored.
void EffectManager::Delete(CameraEffect* cameraEffect)
{
    const auto found = std::ranges::find(effects, engine::Ref<CameraEffect>(cameraEffect));
    if (found != effects.end())
        effects.erase(found);
}

CameraEffect* EffectManager::Create(CameraEffects::Type effectType)
{
    switch (effectType) {
    case CameraEffects::Type::Explosion:
        return Create<ExplosionCFX>();
    case CameraEffects::Type::Stomp:
        return Create<Stomp>();
    case CameraEffects::Type::Earthquake:
        return Create<Earthquake>();
    case CameraEffects::Type::Yes:
        return Create<Yes>();
    case CameraEffects::Type::No:
        return Create<No>();
    case CameraEffects::Type::FireKick:
        return Create<FireKick>();
    case CameraEffects::Type::SprintShake:
        return Create<SprintShake>();
    }
    return nullptr;
}

// Idle effects get Stop as well, so OnStop must cope with an effect that is not playing.
void EffectManager::StopAll()
{
    for (const engine::Ref<CameraEffect>& effect : effects)
        if (effect)
            effect->Stop();
}

// Entries whose effect is gone are passed over. One appended during the loop is reached in the
// same frame if it is already playing.
void EffectManager::PostUpdate()
{
    // By index: an effect may register or delete others while it runs.
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (CameraEffect* effect = effects[i].Get(); effect && effect->Playing)
            effect->PostUpdate();
}

} // namespace Game::Character::CameraEffects

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::EffectManager);
