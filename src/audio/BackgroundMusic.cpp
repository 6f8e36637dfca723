/*
 * Runs the single audio source that menu clips, the quest clip and the radio share. The static
 * `instance` is claimed in Awake by the first object to get there. `playClips` is worked out in
 * Awake and again at scene loads, and FixedUpdate reads it to start another clip whenever the
 * source falls silent. The quest methods take the source over and hand it back, so the order in
 * which they touch the radio and the source matters.
 */
#include "src/audio/BackgroundMusic.h"

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "src/audio/RadioManager.h"
#include "src/audio/RadioSeat.h"
#include "src/core/BaseProfile.h"
#include "src/core/SystemSettingsList.h"

namespace Game::Audio {

engine::AudioSource* BackgroundMusic::GetAudioSource()
{
    // `_thisAudio` is empty until Awake has taken the source, so an earlier call falls back to
    // looking on the object itself.
    if (_thisAudio)
        return _thisAudio.Get();
    return gameObject().GetComponent<engine::AudioSource>();
}

bool BackgroundMusic::ComputePlayClips()
{
    return engine::SceneManager::GetActiveScene().Name() == "Menu" &&
           BaseProfile::ResolveValue(engine::EnumName(SystemSettingsList::PerformanceDetected), false);
}

void BackgroundMusic::Awake()
{
    playClips = ComputePlayClips();
    // A second player, such as one in a scene loaded again, removes its whole object and leaves
    // before it touches `instance` or a source.
    if (instance) {
        Destroy(&gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    _thisAudio = gameObject().GetComponent<engine::AudioSource>();
    if (_thisAudio) {
        // The music group carries the music volume and mute of the sound settings.
        _thisAudio->SetGroup(engine::AudioGroup::Music);
        _thisAudio->SetVolume(MusicVolumeFactor);
    }
    instance = this;
}

void BackgroundMusic::OnEnable() { engine::SceneManager::SceneLoaded() += {this, &BackgroundMusic::OnSceneLoaded}; }

void BackgroundMusic::OnDisable() { engine::SceneManager::SceneLoaded() -= {this, &BackgroundMusic::OnSceneLoaded}; }

void BackgroundMusic::OnDestroy()
{
    // A duplicate destroyed by Awake comes through here too; without the check it would clear the
    // reference to the player that was kept.
    if (instance.Get() == this)
        instance = nullptr;
}

void BackgroundMusic::OnSceneLoaded(engine::Scene, engine::LoadSceneMode)
{
    playClips = ComputePlayClips();
    // The object outlives the scene, so its clip would play on into the next one. If the new scene
    // allows clips, FixedUpdate starts one afterwards.
    if (engine::AudioSource* source = GetAudioSource())
        source->Stop();
}

void BackgroundMusic::FixedUpdate()
{
    engine::AudioSource* source = playClips ? GetAudioSource() : nullptr;
    if (!source || source->IsPlaying() || Clips.empty())
        return;
    const int count = static_cast<int>(Clips.size());
    int index = engine::Random::Range(0, count);
    // Avoids playing the same clip twice in a row: with three clips and clip 2 just ended, a draw
    // of 2 becomes (2 + 1) % 3 = 0. A single clip gives (0 + 1) % 1 = 0 and simply repeats.
    if (Clips[static_cast<std::size_t>(index)] == source->Clip())
        index = (index + 1) % count;
    source->SetClip(Clips[static_cast<std::size_t>(index)]);
    source->Play();
}

void BackgroundMusic::PlayTimeQuestClip()
{
    if (RadioManager* radio = RadioManager::Instance()) {
        // Comes before the quest clip starts, because DisableRadio stops the source that both use
        // and would cut the clip off.
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    engine::AudioSource* source = GetAudioSource();
    if (!source)
        return;
    source->SetClip(TimeQuestClip);
    source->SetLoop(true);
    if (!source->IsPlaying())
        source->Play();
}

void BackgroundMusic::StopTimeQuestClip()
{
    RadioManager* radio = RadioManager::Instance();
    // The block has to go before EnableRadio below, which returns at once while it is set.
    if (radio)
        radio->BlockRadio = false;
    if (engine::AudioSource* source = GetAudioSource()) {
        source->Stop();
        // With looping left on, the next clip would never end, and neither FixedUpdate here nor
        // the radio's would move on to another.
        source->SetLoop(false);
    }
    const IRadioSeat* seat = engine::FindObjectOfType<IRadioSeat>();
    if (radio && seat && seat->SeatedWithRadio())
        radio->EnableRadio();
}

void BackgroundMusic::Declare(engine::Declaration<BackgroundMusic>& d)
{
    d.Field("Clips", &BackgroundMusic::Clips)
        .Field("TimeQuestClip", &BackgroundMusic::TimeQuestClip)
        .Field("MusicVolumeFactor", &BackgroundMusic::MusicVolumeFactor);
}

ENGINE_REGISTER_TYPE(Game::Audio::BackgroundMusic);

} // namespace Game::Audio
