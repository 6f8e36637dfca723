/*
 * Plays an explosion's sound and then shows its picture at a point, either as a pooled copy of the
 * given template or through the scene object's own emitters.
 */
#include "src/combat/ExplosionSFX.h"

#include "src/audio/PointSoundManager.h"

namespace Game::Combat {

void ExplosionSFX::Emit(const engine::Vector3& pos, engine::GameObject* prefub, std::shared_ptr<engine::AudioClip> customSound,
                        float customVolume)
{
    // Each call overwrites the field, so a null template clears the previous one and leads to the
    // emitters below.
    ExplosionPrefab = prefub;
    // A scene without a sound manager still gets the picture.
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance()) {
        if (customSound)
            sounds->PlaySoundAtPoint(pos, std::move(customSound), customVolume);
        else
            sounds->PlaySoundAtPoint(pos, Audio::TypeOfSound::Explosion);
    }
    engine::GameObject* prefab = ExplosionPrefab.Get();
    if (!prefab) {
        EmitAllAt(pos);
        return;
    }
    ShowPooledCopy(*prefab, pos, PrefabDestructTime);
}

void ExplosionSFX::Declare(engine::Declaration<ExplosionSFX>& d)
{
    d.Inherit<SceneEmitter>().Field("PrefabDestructTime", &ExplosionSFX::PrefabDestructTime).Field("ExplosionPrefab", &ExplosionSFX::ExplosionPrefab);
}

ENGINE_REGISTER_TYPE(Game::Combat::ExplosionSFX);

} // namespace Game::Combat
