/*
 * Shows or dismisses a one-time panel from two stored flags. Awake hides it, then Start either
 * mutes the music and shows it or deactivates the whole object. Confirm stores the answer and
 * hands over to the Accept routine, which ends by unmuting and deactivating.
 */
#include "src/core/privacy/PrivacyViewController.h"

#include "src/core/BaseProfile.h"
#include "src/core/IGameSound.h"
#include "src/core/SystemSettingsList.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/Device.h"

namespace Game {

void PrivacyViewController::Declare(engine::Declaration<PrivacyViewController>& d)
{
    d.Field("m_Link", &PrivacyViewController::m_Link)
        .Field("m_CanvasGroup", &PrivacyViewController::m_CanvasGroup)
        .Field("m_AcceptSound", &PrivacyViewController::m_AcceptSound)
        .Operation("Confirm", &PrivacyViewController::Confirm)
        .Operation("OpenLink", &PrivacyViewController::OpenLink);
}

void PrivacyViewController::Awake() { ShowPanel(false); }

void PrivacyViewController::Start()
{
    // Both flags default to false, so a profile holding neither goes to the else branch and sees
    // no panel.
    const bool benchmarked =
        BaseProfile::ResolveValue(engine::EnumName(SystemSettingsList::PerformanceDetected), false);
    const bool confirmed = BaseProfile::ResolveValue(ConfirmedKey, false);
    if (benchmarked && !confirmed) {
        MuteMusic();
        ShowPanel(true);
    } else {
        gameObject().SetActive(false);
    }
}

void PrivacyViewController::OnDestroy()
{
    // Stopping the routines can cut Accept off during its wait, before it unmutes, so the mute is
    // lifted here.
    StopAllRoutines();
    if (IGameSound::Get().MusicMuted())
        UnmuteMusic();
}

void PrivacyViewController::Confirm()
{
    // Stored before the routine starts, so quitting during the sound does not lose the answer.
    BaseProfile::StoreValue(true, ConfirmedKey);
    ShowPanel(false);
    StartRoutine(Accept());
}

engine::Routine PrivacyViewController::Accept()
{
    IGameSound::Get().PlayInterfaceSound(m_AcceptSound, transform().Position());
    // Without a clip the wait is zero seconds.
    co_await engine::WaitForSecondsRealtime(m_AcceptSound ? m_AcceptSound->Length() : 0.0f);
    UnmuteMusic();
    gameObject().SetActive(false);
}

void PrivacyViewController::OpenLink() { engine::Device::OpenURL(m_Link); }

void PrivacyViewController::ShowPanel(bool show)
{
    if (!m_CanvasGroup)
        return;
    m_CanvasGroup->SetAlpha(show ? 1.0f : 0.0f);
    m_CanvasGroup->SetInteractable(show);
}

void PrivacyViewController::MuteMusic() { IGameSound::Get().MusicMuted(true); }
void PrivacyViewController::UnmuteMusic() { IGameSound::Get().MusicMuted(false); }

} // namespace Game

ENGINE_REGISTER_TYPE(Game::PrivacyViewController);
