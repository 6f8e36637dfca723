/*
 * Keeps audio sources in the right group and at the right level as the sound settings change. Both
 * controllers apply the current value themselves and then listen for changes, and both pass the
 * value to SoundFollowing::Apply. They differ in lifetime: one subscribes once in Awake, the other
 * for as long as it is enabled.
 */
#include "src/audio/BaseSoundController.h"

#include "engine/audio/AudioSource.h"

namespace Game::Audio {

void SoundFollowing::Apply(engine::AudioSource& source, float soundVolume) const
{
    // Music wins when both flags are set, though Kind() still picks the listener list by
    // `IsInGameSound` alone.
    source.SetGroup(IsMusicPlayer   ? engine::AudioGroup::Music
                    : IsInGameSound ? engine::AudioGroup::Effects
                                    : engine::AudioGroup::Interface);
    // At a `VolumeEffect` of 0.5 and a sound volume of 0.4, a music source is set to 0.2 and other
    // sources stay at 0.5.
    source.SetVolume(IsMusicPlayer ? VolumeEffect * soundVolume : VolumeEffect);
}

void BaseSoundController::Awake()
{
    SoundManager& settings = SoundManager::instance();
    settings.ApplyOncePerRun();
    SoundValueChanged(settings.GetEffectiveValueByType(Kind()));
    // Never removed: the list skips it once this controller is gone.
    settings.AddValueChangeByType(Kind(), {this, &BaseSoundController::SoundValueChanged});
}

void BaseSoundController::SoundValueChanged(float soundVolume)
{
    // The source is looked up at each change, so an object without one is left alone.
    if (auto* source = GetComponent<engine::AudioSource>())
        Apply(*source, soundVolume);
}

void BaseDinamicSoundController::OnEnable()
{
    SoundManager& settings = SoundManager::instance();
    settings.ApplyOncePerRun();
    // Also catches up with changes made while the controller was disabled and off the list.
    SoundValueChanged(settings.GetEffectiveValueByType(Kind()));
    settings.AddValueChangeByType(Kind(), {this, &BaseDinamicSoundController::SoundValueChanged});
}

void BaseDinamicSoundController::OnDisable()
{
    SoundManager::instance().ListByType(Kind()).Remove({this, &BaseDinamicSoundController::SoundValueChanged});
}

void BaseDinamicSoundController::SoundValueChanged(float soundVolume)
{
    // Empty entries are skipped, so the list may have gaps.
    for (const engine::Ref<engine::AudioSource>& source : sources)
        if (source)
            Apply(*source.Get(), soundVolume);
}

void BaseDinamicSoundController::Declare(engine::Declaration<BaseDinamicSoundController>& d)
{
    DeclareFollowing(d);
    d.Field("sources", &BaseDinamicSoundController::sources);
}

void LocalSoundManager::Start()
{
    SoundManager& settings = SoundManager::instance();
    // Writes back the value just read: the volume stays the same, and the point is to go through
    // the setter.
    settings.SetSoundValue(settings.GetSoundValue());
    settings.SetMusicValue(settings.GetMusicValue());
}

ENGINE_REGISTER_TYPE(Game::Audio::BaseSoundController);
ENGINE_REGISTER_TYPE(Game::Audio::BaseDinamicSoundController);
ENGINE_REGISTER_TYPE(Game::Audio::LocalSoundManager);

} // namespace Game::Audio
