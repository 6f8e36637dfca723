#pragma once

#include "engine/core/GameObject.h"

namespace engine::ui {
class Text;
}

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The countdown of the one timed quest, shown as mm:ss on the HUD while it runs: it fails the quest when the
// time is out, and in the last five seconds offers more time for watching an advert.
class QwestTimerManager : public engine::Component {
public:
    static constexpr float AssistanceOfferTime = 5.0f;

    engine::Ref<engine::ui::Text> TimerText;

    // The registered manager; throws "Qwest Timer Manager not found!" when there is none.
    static QwestTimerManager& Instance();
    // The registered manager; none when there is none.
    static QwestTimerManager* Find() { return instance.Get(); }

    void StartCountdown(float timerValue, Qwest* qwest);
    void AddAdditionalTime(float value) { currentTimerValue += value; }
    // A share of the full time more, with a feed line of the whole seconds.
    void AddAdditionalTimeOfProcentMaxTime(float procent);
    void EndCountdown();
    void QwestCanceled(const Qwest* qwest);

    bool Countdown() const { return countdown; }
    float CurrentTimerValue() const { return currentTimerValue; }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<QwestTimerManager>& d);

private:
    void UpdateDisplayedTime();
    void ShowText(bool show) const;

    static inline engine::Ref<QwestTimerManager> instance;

    bool countdown = false;
    float currentTimerValue = 0.0f;
    float maxTimerValue = 0.0f;
    Qwest* currentQwest = nullptr;
    float displayedMin = -1.0f;
    float displayedSec = -1.0f;
};

} // namespace Game::GlobalComponent::Qwest
