/*
 * Keeps the sound and music volumes with three mutes, and passes each change to the listeners, the
 * profile and the engine's audio groups. A mute setter flips its flag and then goes through the
 * matching volume setter, so both kinds of change take one path. That path ends in ApplyVolumes,
 * which pushes all three group volumes; a one-shot sound first makes sure this has happened in the
 * current run.
 */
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
// Passes a function rather than the object, so the manager is built by the first call to
// instance(). The comma expression yields a bool, so the registration runs as this constant is
// initialised.
const bool provided = (IGameSound::Provide([]() -> IGameSound& { return SoundManager::instance(); }), true);

engine::AudioGroup GroupOf(SoundType type)
{
    return type == SoundType::Music       ? engine::AudioGroup::Music
           : type == SoundType::GameSound ? engine::AudioGroup::Effects
                                          : engine::AudioGroup::Interface;
}
} // namespace

float SoundManager::GetEffectiveValueByType(SoundType type)
{
    switch (type) {
    case SoundType::Music:
        return musicMuted.Get() ? 0.0f : musicValue;
    case SoundType::GameSound:
        return gameSoundMuted.Get() ? 0.0f : soundValue;
    case SoundType::Sound:
        break;
    }
    return soundMuted.Get() ? 0.0f : soundValue;
}

void SoundManager::SetSoundValue(float value)
{
    // Listeners run before the value is stored: during the call GetSoundValue() still returns the
    // old volume, and the new one is the argument.
    SoundChanged(soundMuted.Get() ? 0.0f : value);
    GameSoundChanged(gameSoundMuted.Get() ? 0.0f : value);
    soundValue = value;
    BaseProfile::SoundVolume(value);
    ApplyVolumes();
}

void SoundManager::SetMusicValue(float value)
{
    MusicChanged(musicMuted.Get() ? 0.0f : value);
    musicValue = value;
    BaseProfile::MusicVolume(value);
    ApplyVolumes();
}

void SoundManager::SetValueByType(float value, SoundType type)
{
    if (type == SoundType::Music)
        SetMusicValue(value);
    else
        SetSoundValue(value);
}

void SoundManager::SoundMuted(bool muted)
{
    // The stored volume is left alone: at 0.7, muting sends the listeners 0 and unmuting sends 0.7
    // again.
    soundMuted.Get() = muted;
    SetSoundValue(soundValue);
}

void SoundManager::GameSoundMuted(bool muted)
{
    gameSoundMuted.Get() = muted;
    SetSoundValue(soundValue);
}

void SoundManager::MusicMuted(bool muted)
{
    musicMuted.Get() = muted;
    SetMusicValue(musicValue);
}

SoundManager::ValueChangedList& SoundManager::ListByType(SoundType type)
{
    switch (type) {
    case SoundType::Music:
        return MusicChanged;
    case SoundType::GameSound:
        return GameSoundChanged;
    case SoundType::Sound:
        break;
    }
    return SoundChanged;
}

SoundManager::ValueChangedList& SoundManager::AddValueChangeByType(SoundType type, ValueChanged listener)
{
    ValueChangedList& list = ListByType(type);
    list += std::move(listener);
    return list;
}

void SoundManager::PlaySoundAtPosition(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position,
                                       SoundType soundType)
{
    instance().ApplyOncePerRun();
    // Full volume, because the group already carries the type's volume and mute; a factor here
    // would count twice.
    engine::AudioSource::PlayClipAtPoint(std::move(clip), position, 1.0f, GroupOf(soundType));
}

void SoundManager::ApplyVolumes()
{
    // A volume or mute change also sets this, so ApplyOncePerRun then has nothing left to do.
    applied.Get() = true;
    for (SoundType type : {SoundType::Sound, SoundType::Music, SoundType::GameSound})
        engine::Audio::SetVolume(GroupOf(type), GetEffectiveValueByType(type));
}

void SoundManager::ApplyOncePerRun()
{
    if (!applied.Get())
        ApplyVolumes();
}

} // namespace Game::Audio
