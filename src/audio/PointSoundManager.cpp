/*
 * Turns a request for a sound into a pooled object that plays one clip and goes back to the pool.
 * Awake drops unusable configurations and begins following the game-sound volume, and Start fills
 * the pools. The public play methods only settle the clip, level and template; they all end in
 * PlaySound, which does the work. `AudioClips` is the shared table they search, and `candidates`
 * is scratch space for the choice by kind.
 */
#include "src/audio/PointSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "src/audio/SoundManager.h"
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
    // The error does not stop the call: null is still returned, so callers have to check the
    // result.
    if (!instance)
        engine::Log::Error("PointSoundManager is no initialized");
    return instance.Get();
}

void PointSoundManager::Awake()
{
    // The first manager stays the shared one; a later one still goes through the rest of Awake for
    // its own clips.
    if (!instance)
        instance = this;
    // A configuration without a clip could only ever play silence: it is left out, with the place it held.
    for (std::size_t i = 0; i < AudioClips.size(); ++i)
        if (!AudioClips[i].clip)
            engine::Log::Warning("Point sound " + std::to_string(i) + " (\"" + AudioClips[i].name +
                                 "\") has no clip and is skipped");
    // Done after the warnings, so the number each one prints is the place in the list as
    // configured. Erasing within that loop would shift the entries behind.
    std::erase_if(AudioClips, [](const AudioClipConfig& config) { return !config.clip; });
    // One pointer per configuration is the most a choice can collect, so with this list
    // PlaySoundAtPoint never has to grow the vector.
    candidates.reserve(AudioClips.size());
    SoundManager& settings = SoundManager::instance();
    settings.ApplyOncePerRun();
    // Sets `currentVolume` from the present setting, so it does not wait at its default of 1 for
    // the first change.
    GameSoundChanged(settings.GetEffectiveValueByType(SoundType::GameSound));
    settings.GameSoundChanged += {this, &PointSoundManager::GameSoundChanged};
}

void PointSoundManager::Start()
{
    // Horns of a queue, shots and hits overlapping: more than this at once may take a new object.
    constexpr int SoundsAtOnce = 16;
    // Filling ahead is optional, so a scene without a pool manager just skips it.
    if (!GlobalComponent::PoolManager::InstanceExists())
        return;
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    for (engine::GameObject* prefab : {pointSound.Get(), SamplePointSound3D.Get()})
        if (prefab)
            pool.FillPool(*prefab, SoundsAtOnce);
    for (const AudioClipConfig& config : AudioClips)
        if (engine::GameObject* prefab = config.specificPointSound.Get())
            pool.FillPool(*prefab, SoundsAtOnce);
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, TypeOfSound type)
{
    // The pointers lead into `AudioClips` and are good only for the current call, so each choice
    // starts by dropping the old ones.
    candidates.clear();
    for (const AudioClipConfig& config : AudioClips)
        if (config.type == type)
            candidates.push_back(&config);
    if (candidates.empty()) {
        engine::Log::Error("Wrong type");
        return;
    }
    // Each match is equally likely: if entries 1, 4 and 5 have the kind, a draw of 2 picks entry
    // 5.
    const AudioClipConfig& chosen = *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    PlaySound(chosen.clip, position, chosen.volume, chosen.specificPointSound.Get());
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip, float soundVolume)
{
    PlaySound(std::move(clip), position, soundVolume, nullptr);
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, const std::string& soundName)
{
    const AudioClipConfig* found = nullptr;
    // The search runs on after a match, so of two entries with one name the later is played.
    for (const AudioClipConfig& config : AudioClips)
        if (config.name == soundName)
            found = &config;
    if (!found) {
        engine::Log::Error("Wrong sound name");
        return;
    }
    PlaySound(found->clip, position, found->volume, found->specificPointSound.Get());
}

void PointSoundManager::PlayCustomClipAtPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip,
                                              engine::GameObject* specificPointSound)
{
    PlaySound(std::move(clip), position, 1.0f, specificPointSound);
}

void PointSoundManager::Play3DSoundOnPoint(const engine::Vector3& position, std::shared_ptr<engine::AudioClip> clip)
{
    // When the 3D template is not set this passes null, and PlaySound falls back to `pointSound`.
    PlaySound(std::move(clip), position, 1.0f, SamplePointSound3D.Get());
}

// `volume` is the sound's own level: the game-sound group adds the settings, so the source is at `Volume` times
// it and is heard at `currentVolume` times it.
void PointSoundManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position, float volume,
                                  engine::GameObject* specificPointSound)
{
    engine::GameObject* prefab = specificPointSound ? specificPointSound : pointSound.Get();
    // A missing clip or template ends the call without a log message, before an object is taken
    // from the pool.
    if (!clip || !prefab)
        return;
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    engine::GameObject* sound = pool.GetFromPool(*prefab, position);
    // Read before the clip is moved into the source below; after that move `clip` is empty and
    // could not be asked.
    const float length = clip->Length();
    if (auto* source = sound->GetComponent<engine::AudioSource>()) {
        source->SetClip(std::move(clip));
        // Group and level are set on every play, since a pooled object may still carry those of
        // its last sound.
        source->SetGroup(engine::AudioGroup::Effects);
        // With `Volume` 0.8 and a clip level of 0.5 the source is set to 0.4; at an effective
        // game-sound volume of 0.5 it is heard at 0.2.
        source->SetVolume(Volume * volume);
        source->Play();
    }
    // Outside the check for a source, so an object without one also goes back to the pool.
    pool.ReturnToPoolWithDelay(sound, length);
}

void PointSoundManager::Declare(engine::Declaration<PointSoundManager>& d)
{
    d.Field("pointSound", &PointSoundManager::pointSound)
        .Field("SamplePointSound3D", &PointSoundManager::SamplePointSound3D)
        .Field("Volume", &PointSoundManager::Volume).Field("AudioClips", &PointSoundManager::AudioClips);
}

ENGINE_REGISTER_TYPE(Game::Audio::PointSoundManager);

} // namespace Game::Audio
