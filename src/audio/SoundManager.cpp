#include "src/audio/SoundManager.h"

#include "src/core/BaseProfile.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace Game::Audio {

SoundManager::SoundManager() : soundValue(BaseProfile::SoundVolume()), musicValue(BaseProfile::MusicVolume()) {}

SoundManager& SoundManager::instance()
{
    static SoundManager manager;
    return manager;
}

namespace {
const bool provided = (IGameSound::Provide([]() -> IGameSound& { return SoundManager::instance(); }), true);
} // namespace

void SoundManager::GameSoundMuted(bool muted)
{
    gameSoundMuted.Get() = muted;
    ApplyVolumes();
}

void SoundManager::MusicMuted(bool muted)
{
    musicMuted.Get() = muted;
    ApplyVolumes();
}

void SoundManager::PlaySoundAtPosition(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position,
                                       SoundType soundType)
{
    instance().ApplyOncePerRun();
    const engine::AudioGroup group = soundType == SoundType::Music       ? engine::AudioGroup::Music
                                     : soundType == SoundType::GameSound ? engine::AudioGroup::Effects
                                                                         : engine::AudioGroup::Interface;
    engine::AudioSource::PlayClipAtPoint(std::move(clip), position, 1.0f, group);
}

void SoundManager::ApplyVolumes()
{
    applied.Get() = true;
    engine::Audio::SetVolume(engine::AudioGroup::Effects, gameSoundMuted.Get() ? 0.0f : soundValue);
    engine::Audio::SetVolume(engine::AudioGroup::Interface, soundValue);
    engine::Audio::SetVolume(engine::AudioGroup::Music, musicMuted.Get() ? 0.0f : musicValue);
}

void SoundManager::ApplyOncePerRun()
{
    if (!applied.Get())
        ApplyVolumes();
}

} // namespace Game::Audio
