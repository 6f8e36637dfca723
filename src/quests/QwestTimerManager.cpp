/*
 * Counts down the time of one timed quest and shows it as minutes and seconds. Awake attaches the
 * manager to QwestLinks, through which quests start, extend and end the countdown; FixedUpdate
 * does the counting and reports a quest whose time ran out to the hub. EndCountdown resets the
 * shared state on every way out.
 */
#include "src/quests/QwestTimerManager.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestFeed.h"
#include "src/services/HelpfullAdsManager.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Game::GlobalComponent::Qwest {

QwestTimerManager& QwestTimerManager::Instance()
{
    if (!instance)
        throw std::runtime_error("Qwest Timer Manager not found!");
    return *instance;
}

void QwestTimerManager::Awake()
{
    instance = this;
    QwestLinks::StartCountdown.Set({this, &QwestTimerManager::StartCountdown});
    QwestLinks::AddAdditionalTime.Set({this, &QwestTimerManager::AddAdditionalTime});
    QwestLinks::EndCountdown.Set({this, &QwestTimerManager::EndCountdown});
    ShowText(false);
}

void QwestTimerManager::OnDestroy()
{
    // A manager that has been replaced must not clear the links its successor attached.
    if (instance.Get() != this)
        return;
    QwestLinks::StartCountdown.Clear();
    QwestLinks::AddAdditionalTime.Clear();
    QwestLinks::EndCountdown.Clear();
    instance = nullptr;
}

void QwestTimerManager::StartCountdown(float timerValue, Qwest* qwest)
{
    countdown = true;
    // maxTimerValue keeps the starting time as the base for later percentage bonuses.
    currentTimerValue = maxTimerValue = timerValue;
    currentQwest = qwest;
    UpdateDisplayedTime();
    ShowText(true);
}

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float procent)
{
    // `procent` is a fraction: 0.5 on a 120-second quest adds 60 seconds. The maximum stays
    // unchanged, so a second bonus is worth the same.
    const float added = maxTimerValue * procent;
    currentTimerValue += added;
    QwestFeed(UI::MessageType::AddQuestTime, std::to_string(static_cast<int>(std::trunc(added))));
}

void QwestTimerManager::EndCountdown()
{
    countdown = false;
    if (engine::ui::Text* text = TimerText.Get())
        text->SetText("");
    currentTimerValue = 0.0f;
    // Nothing is displayed, so the next countdown writes its first value whatever it is.
    displayedMin = displayedSec = -1.0f;
    currentQwest = nullptr;
    ShowText(false);
}

void QwestTimerManager::QwestCanceled(const Qwest* qwest)
{
    // Cancelling some other quest leaves the running countdown alone.
    if (countdown && qwest == currentQwest)
        EndCountdown();
}

void QwestTimerManager::FixedUpdate()
{
    if (!countdown)
        return;
    // The step that reaches zero still returns here. With 0.01 left and a step of 0.02 the value
    // becomes -0.01 and 00:00 is shown; the quest fails on the next step unless time is added
    // before it.
    if (currentTimerValue > 0.0f) {
        currentTimerValue -= engine::Time::FixedDeltaTime();
        if (currentTimerValue < AssistanceOfferTime && Services::HelpfullAdsManager::InstanceExists())
            Services::HelpfullAdsManager::Instance()->OfferAssistance(Services::HelpfullAdsType::Time, nullptr);
        UpdateDisplayedTime();
        return;
    }
    if (currentQwest && GameEventManager::InstanceExists())
        GameEventManager::Instance().QwestFailed(currentQwest);
    EndCountdown();
}

void QwestTimerManager::UpdateDisplayedTime()
{
    // Clamped, since the last step can go below zero. 125.7 seconds gives 2 minutes and 5 seconds,
    // shown as 02:05.
    const float time = std::max(currentTimerValue, 0.0f);
    const float minutes = std::floor(time / 60.0f);
    const float seconds = std::floor(std::fmod(time, 60.0f));
    // The text is rewritten when a shown digit changes, not on each fixed step.
    if (minutes == displayedMin && seconds == displayedSec)
        return;
    displayedMin = minutes;
    displayedSec = seconds;
    if (engine::ui::Text* text = TimerText.Get())
        text->SetText(fmt::format("{:02}:{:02}", static_cast<int>(minutes), static_cast<int>(seconds)));
}

void QwestTimerManager::ShowText(bool show) const
{
    if (engine::ui::Text* text = TimerText.Get())
        text->gameObject().SetActive(show);
}

void QwestTimerManager::Declare(engine::Declaration<QwestTimerManager>& d)
{
    d.Field("TimerText", &QwestTimerManager::TimerText);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::QwestTimerManager);

} // namespace Game::GlobalComponent::Qwest
