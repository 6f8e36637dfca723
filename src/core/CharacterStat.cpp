/*
 * Keeps an amount between zero and its maximum, adds regeneration each physics step and mirrors
 * the amount to an optional display. The setters clamp and push at once, while DoFixedUpdate
 * leaves the push to a timer made on the first step with a nonzero rate. A nonzero regenStore is
 * reused until UpdateRegenModifier runs or the stat is assigned over.
 */
#include "src/core/CharacterStat.h"

#include "engine/core/Time.h"
#include "src/core/CharacterStatDisplay.h"

#include <algorithm>

namespace Game::Character {

CharacterStat::CharacterStat(std::string name, float max, float regenPerSecond)
    : Name(std::move(name)), Max(max), RegenPerSecond(regenPerSecond)
{
}

CharacterStat::CharacterStat(const CharacterStat& other)
    : Name(other.Name), Max(other.Max), Current(other.Current), RegenPerSecond(other.RegenPerSecond),
      StatDisplay(other.StatDisplay)
{
}

CharacterStat& CharacterStat::operator=(const CharacterStat& other)
{
    if (this != &other) {
        Name = other.Name;
        Max = other.Max;
        Current = other.Current;
        RegenPerSecond = other.RegenPerSecond;
        StatDisplay = other.StatDisplay;
        regenStore = 0.0f;
        // The timer's callback captures the stat that made it, so each stat has to build its own.
        slowUpdateProc.reset();
    }
    return *this;
}

void CharacterStat::DeclareFields(engine::RecordFields<CharacterStat>& f)
{
    f.Field("Name", &CharacterStat::Name)
        .Field("Max", &CharacterStat::Max)
        .Field("Current", &CharacterStat::Current)
        .Field("RegenPerSecond", &CharacterStat::RegenPerSecond)
        .Field("StatDisplay", &CharacterStat::StatDisplay);
}

float CharacterStat::RegenModifier()
{
    // Zero means not computed yet, so a stat without regeneration recomputes it on each call.
    if (regenStore == 0.0f)
        UpdateRegenModifier();
    return regenStore;
}

void CharacterStat::UpdateRegenModifier() { regenStore = RegenPerSecond * engine::Time::FixedDeltaTime(); }

void CharacterStat::Setup(float current, float max)
{
    if (max > 0.0f && max != Max)
        Max = max;
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max.
    Current = std::clamp(current, 0.0f, std::max(Max, 0.0f));
    if (Combat::CharacterStatDisplay* display = StatDisplay.Get()) {
        if (Max > 0.0f)
            display->SetMax(Max);
        display->SetCurrent(Current);
    }
}

void CharacterStat::SetAmount(float amount)
{
    // The amount is a difference: with Current 90 and Max 100, 20 gives 100 and -95 gives 0.
    Current = std::clamp(Current + amount, 0.0f, std::max(Max, 0.0f));
    PushToDisplay();
}

void CharacterStat::Change(float amount)
{
    SetAmount(amount);
    if (Combat::CharacterStatDisplay* display = StatDisplay.Get())
        display->OnChanged(amount);
}

void CharacterStat::Set(float value)
{
    Current = std::clamp(value, 0.0f, std::max(Max, 0.0f));
    PushToDisplay();
}

void CharacterStat::DoFixedUpdate()
{
    if (RegenModifier() == 0.0f)
        return;
    if (!slowUpdateProc)
        slowUpdateProc.emplace([this] { PushToDisplay(); }, SlowUpdatePeriod);
    if (Current >= Max) {
        Current = Max;
        return;
    }
    Current += regenStore;
    slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterStat::PushToDisplay()
{
    if (Combat::CharacterStatDisplay* display = StatDisplay.Get())
        display->SetCurrent(Current);
}

} // namespace Game::Character
