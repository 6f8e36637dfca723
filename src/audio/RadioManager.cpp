/*
 * Plays stations through a borrowed source and makes each seem to run on while another is heard.
 * EnableRadio borrows the source and tunes a station, Update changes station from the control, and
 * FixedUpdate follows a finished clip with another. A change first stores the old station's time
 * and clip position in DisableStation, then EnableStation uses the new station's own record to
 * work out where to resume. `isPlay` gates both update methods, and `currentRadioIndex` always
 * goes through Tune.
 */
#include "src/audio/RadioManager.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/audio/BackgroundMusic.h"
#include "src/input/Controls.h"
#include "src/ui/InGameLogManager.h"
#include "src/ui/localization/LocalizationManager.h"

#include <algorithm>
#include <string>

namespace Game::Audio {

void RadioStation::DeclareFields(engine::RecordFields<RadioStation>& f)
{
    f.Field("Name", &RadioStation::Name)
        .Field("LogoSprite", &RadioStation::LogoSprite)
        .Field("AudioClips", &RadioStation::AudioClips)
        .Field("Licenses", &RadioStation::Licenses);
}

void RadioManager::Awake()
{
    if (!instance)
        instance = this;
    ShowPanel(false);
}

void RadioManager::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void RadioManager::ShowPanel(bool shown)
{
    if (RadioPanel)
        RadioPanel->SetActive(shown);
}

RadioStation* RadioManager::CurrentStation()
{
    MusicList* stations = m_Stations.Get();
    // The index is checked against the list as it is now, so an empty or shortened list gives null
    // rather than a bad reference.
    if (!stations || currentRadioIndex < 0 || currentRadioIndex >= stations->Count())
        return nullptr;
    return &(*stations)[currentRadioIndex];
}

void RadioManager::EnableRadio()
{
    if (BlockRadio)
        return;
    ShowPanel(true);
    isPlay = true;
    BackgroundMusic* music = BackgroundMusic::Instance();
    // Fetched on each entry; without a music player the radio still turns on and shows its
    // station, but silently.
    audioSource = music ? music->GetAudioSource() : nullptr;
    const int count = m_Stations ? m_Stations->Count() : 0;
    if (count > 0)
        Tune(engine::Random::Range(0, count));
}

void RadioManager::DisableRadio()
{
    // The source is shared, so a radio that is off must not reach the stop below, or it would cut
    // off menu or quest music.
    if (!isPlay)
        return;
    ShowPanel(false);
    isPlay = false;
    // A control held while leaving must not switch the station on the next entry.
    prevRadioInput = 0.0f;
    if (audioSource && audioSource->IsPlaying())
        audioSource->Stop();
}

void RadioManager::DisableStation()
{
    RadioStation* station = CurrentStation();
    if (!station)
        return;
    // Has to run before Tune: afterwards `currentRadioIndex` names the new station and the source
    // has the new clip's position.
    station->LastTime = engine::Time::FixedTime();
    station->LastClipTime = audioSource ? audioSource->Time() : 0.0f;
}

void RadioManager::NextStation()
{
    const int count = m_Stations ? m_Stations->Count() : 0;
    if (count == 0)
        return;
    DisableStation();
    Tune((currentRadioIndex + 1) % count);
}

void RadioManager::PrevStation()
{
    const int count = m_Stations ? m_Stations->Count() : 0;
    if (count == 0)
        return;
    DisableStation();
    // Adding `count` keeps the left side from going negative: from station 0 of 3 this gives (0 +
    // 3 - 1) % 3 = 2, while -1 % 3 would be -1 in C++.
    Tune((currentRadioIndex + count - 1) % count);
}

void RadioManager::Tune(int index)
{
    currentRadioIndex = index;
    EnableStation((*m_Stations)[index]);
}

void RadioManager::EnableStation(RadioStation& station)
{
    if (RadioLogoImage)
        RadioLogoImage->SetSprite(station.LogoSprite);
    if (RadioNameText) {
        Localization::LocalizationManager* localization = Localization::LocalizationManager::Instance();
        RadioNameText->SetText(localization ? localization->Translate(station.Name) : station.Name);
    }
    if (UI::InGameLogManager::InstanceExists())
        UI::InGameLogManager::Instance().RegisterNewMessage(UI::MessageType::RadioName, station.Name);

    const int clipCount = static_cast<int>(station.AudioClips.size());
    if (clipCount == 0) {
        // Without this, the previous station's clip would play on under the new station's name.
        if (audioSource)
            audioSource->Stop();
        return;
    }
    // The stored index may not fit the clip list, and it is used as a subscript right below.
    station.CurrentClipIndex = std::clamp(station.CurrentClipIndex, 0, clipCount - 1);
    const std::shared_ptr<engine::AudioClip>& current = station.AudioClips[static_cast<std::size_t>(station.CurrentClipIndex)];
    const float elapsed = engine::Time::FixedTime() - station.LastTime;
    float offset = 0.0f;
    // Would the clip left behind still be playing now?
    if (current && elapsed + ClipOffset < current->Length() - station.LastClipTime) {
        offset = elapsed + station.LastClipTime;
        // A station not tuned before keeps the offset but changes clip. With its records still 0
        // and the physics time at 30 s, a 200 s clip gives an offset of 30, and the newly drawn
        // clip starts there.
        if (station.StationEnabled) {
            TurnClipFromPlace(current, offset);
            return;
        }
    }
    station.CurrentClipIndex = GetRandomIndex(0, clipCount, station.CurrentClipIndex);
    // `offset` is still 0 if the old clip would have ended by now, which makes the new one start
    // at a random place.
    TurnClipFromPlace(station.AudioClips[static_cast<std::size_t>(station.CurrentClipIndex)], offset);
    station.StationEnabled = true;
}

void RadioManager::TurnClipFromPlace(const std::shared_ptr<engine::AudioClip>& clip, float offset)
{
    if (!clip || !audioSource)
        return;
    // A 200 s clip may start at 198.5 s at the latest. For one shorter than ClipOffset the
    // difference is negative, and the floor of 0 makes it start at its beginning.
    const float latest = std::max(0.0f, clip->Length() - ClipOffset);
    const float position = offset != 0.0f ? std::clamp(offset, 0.0f, latest) : engine::Random::Range(0.0f, latest);
    audioSource->SetClip(clip);
    // The source seeks only a clip it plays, so it starts first.
    if (!audioSource->IsPlaying())
        audioSource->Play();
    audioSource->SetTime(position);
}

int RadioManager::GetRandomIndex(int start, int end, int exclusion)
{
    // Gives 0 rather than `start`, which suits callers whose range begins at 0, as both here do.
    if (end - start <= 1)
        return 0;
    // Starting from the excluded value forces at least one draw. The loop can end because the
    // range holds two or more values here, so one differs from `exclusion`.
    int index = exclusion;
    while (index == exclusion)
        index = engine::Random::Range(start, end);
    return index;
}

void RadioManager::Update()
{
    if (!isPlay)
        return;
    static const std::string radioAxis = "Radio";
    const float input = GlobalComponent::Controls::GetAxis(radioAxis);
    // Switches on release, by the direction held in the frame before: inputs of 0, 1, 1, 0 call
    // NextStation once, on the last. Swinging straight from 1 to -1 does nothing until the control
    // returns to 0.
    if (input == 0.0f) {
        if (prevRadioInput > 0.0f)
            NextStation();
        else if (prevRadioInput < 0.0f)
            PrevStation();
    }
    prevRadioInput = input;
}

void RadioManager::FixedUpdate()
{
    // Reached past this check only when the radio is on and its clip has ended.
    if (!isPlay || !audioSource || audioSource->IsPlaying())
        return;
    RadioStation* station = CurrentStation();
    if (!station || station->AudioClips.empty())
        return;
    const int count = static_cast<int>(station->AudioClips.size());
    station->CurrentClipIndex = GetRandomIndex(0, count, station->CurrentClipIndex);
    audioSource->SetClip(station->AudioClips[static_cast<std::size_t>(station->CurrentClipIndex)]);
    // A follow-on clip is not sent to a random or resumed place, unlike one chosen by tuning.
    audioSource->Play();
}

void RadioManager::Declare(engine::Declaration<RadioManager>& d)
{
    d.Field("RadioPanel", &RadioManager::RadioPanel)
        .Field("RadioLogoImage", &RadioManager::RadioLogoImage)
        .Field("RadioNameText", &RadioManager::RadioNameText)
        .Field("m_Stations", &RadioManager::m_Stations)
        .Field("BlockRadio", &RadioManager::BlockRadio);
}

ENGINE_REGISTER_TYPE(Game::Audio::RadioManager);
ENGINE_REGISTER_TYPE(Game::Audio::MusicList);

} // namespace Game::Audio
