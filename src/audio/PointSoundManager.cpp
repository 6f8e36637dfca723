#include "src/audio/PointSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "src/core/PoolManager.h"

namespace Game::Audio {

void PointSoundManager::AudioClipConfig::DeclareFields(engine::RecordFields<AudioClipConfig>& f)
{
    f.Field("name", &AudioClipConfig::name)
        .Field("specificPointSound", &AudioClipConfig::specificPointSound)
        .Field("clip", &AudioClipConfig::clip)
        .Field("volume", &AudioClipConfig::volume)
        .Field("type", &AudioClipConfig::type);
}

PointSoundManager* PointSoundManager::Instance()
{
    if (!instance)
        engine::Log::Error("PointSoundManager is no initialized");
    return instance.Get();
}

void PointSoundManager::Awake()
{
    if (!instance)
        instance = this;
    // The game-sound volume of the sound settings multiplies this once they exist; until then it is full.
    currentVolume = Volume;
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, TypeOfSound type)
{
    candidates.clear();
    for (const AudioClipConfig& config : AudioClips)
        if (config.type == type)
            candidates.push_back(&config);
    if (candidates.empty()) {
        engine::Log::Error("Wrong type");
        return;
    }
    const AudioClipConfig& chosen = *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    PlaySound(chosen.clip, position, currentVolume * chosen.volume, chosen.specificPointSound.Get());
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip, float soundVolume)
{
    PlaySound(std::move(clip), position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position, float volume,
                                  engine::GameObject* specificPointSound)
{
    engine::GameObject* prefab = specificPointSound ? specificPointSound : pointSound.Get();
    if (!clip || !prefab)
        return;
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    engine::GameObject* sound = pool.GetFromPool(*prefab, position);
    const float length = clip->Length();
    if (auto* source = sound->GetComponent<engine::AudioSource>()) {
        source->SetClip(std::move(clip));
        source->SetVolume(volume);
        source->Play();
    }
    pool.ReturnToPoolWithDelay(sound, length);
}

void PointSoundManager::Declare(engine::Declaration<PointSoundManager>& d)
{
    d.Field("pointSound", &PointSoundManager::pointSound).Field("Volume", &PointSoundManager::Volume).Field("AudioClips", &PointSoundManager::AudioClips);
}

ENGINE_REGISTER_TYPE(Game::Audio::PointSoundManager);

} // namespace Game::Audio
