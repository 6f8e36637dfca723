/*
 * Spills blood at a point, either as a timed pooled copy of a randomly drawn template or through
 * the object's own particle systems, and registers the point effects with the engine.
 */
#include "src/combat/PointEffects.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Game::Combat {

void BloodSFX::Emit(const engine::Vector3& pos)
{
    if (BloodSFXPrefabs.empty()) {
        EmitAllAt(pos);
        return;
    }
    transform().SetPosition(pos);
    // An unset slot can be drawn too; that hit then shows nothing, without a second draw.
    engine::GameObject* prefab = BloodSFXPrefabs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(BloodSFXPrefabs.size())))].Get();
    if (!prefab)
        return;
    ShowPooledCopy(*prefab, pos, DestructPrefabTime);
}

void BloodSFX::Declare(engine::Declaration<BloodSFX>& d) { d.Inherit<SceneEmitter>().Field("BloodSFXPrefabs", &BloodSFX::BloodSFXPrefabs); }

ENGINE_REGISTER_TYPE(Game::Combat::BloodSFX);
ENGINE_REGISTER_TYPE(Game::Combat::SparksSFX);
ENGINE_REGISTER_TYPE(Game::Combat::WaterSpraySFX);
ENGINE_REGISTER_TYPE(Game::Combat::GunSFX);
ENGINE_REGISTER_TYPE(Game::Combat::TraceSFX);

} // namespace Game::Combat
