/*
 * Turns the upgrade points stored in the profile into the hero's stat values and sizes the stamina
 * from them. Init copies the points into the stat table first and then sets up the stamina, which
 * reads its maximum back through that table. A value is looked up by points spent, with the bonus
 * of worn items added on top. The static readers and SaveStat go through the first manager that
 * ran Init, held in a shared static reference until it is destroyed.
 */
#include "src/progress/StatsManager.h"

#include "engine/core/EnumNames.h"
#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"
#include "src/progress/StatsList.h"

#include <algorithm>

namespace Game {

float StatsMas::ActualValue() const
{
    if (values.empty())
        return bonusvalue;
    // The points are the index itself: with six values, 0 points read entry 0, and 9 points are
    // held to entry 5. A negative count reads entry 0.
    const auto index = static_cast<std::size_t>(std::clamp(SpentPoints, 0, static_cast<int>(values.size()) - 1));
    return values[index] + bonusvalue;
}

void StatsMas::DeclareFields(engine::RecordFields<StatsMas>& f)
{
    // SpentPoints is not declared, because UpdateSpentPoints fills it from the profile.
    f.Field("name", &StatsMas::name)
        .Field("stat", &StatsMas::stat)
        .Field("values", &StatsMas::values)
        .Field("bonusvalue", &StatsMas::bonusvalue);
}

StatsMas* UpgradeList::GetStatMas(StatsList stat)
{
    for (StatsMas& entry : m_Details)
        if (entry.stat == stat)
            return &entry;
    return nullptr;
}

void UpgradeList::ResetBonusValues()
{
    for (StatsMas& entry : m_Details)
        entry.bonusvalue = 0.0f;
}

void StatsManager::Init()
{
    if (!instance)
        instance = this;
    // The points must be read first, since the stamina maximum is taken from the entry they
    // select.
    UpdateSpentPoints();
    UpdateStats(true);
}

void StatsManager::UpdateSpentPoints()
{
    if (UpgradeList* table = upgradeValues.Get())
        for (int i = 0; i < table->Count(); ++i)
            (*table)[i].SpentPoints = GetStat((*table)[i].stat);
}

void StatsManager::UpdateStats(bool resetCurrent)
{
    const float max = Stat(StatsList::Stamina);
    stamina.Setup(resetCurrent ? max : stamina.Current, max);
    // With a maximum of 120 and 60 seconds this gives 2 per second. A time of zero or less means
    // no regeneration and avoids dividing by zero.
    stamina.RegenPerSecond = TimeForFullStaminaRegeneration > 0 ? max / static_cast<float>(TimeForFullStaminaRegeneration) : 0.0f;
    stamina.UpdateRegenModifier();
}

float StatsManager::Stat(StatsList stat) const
{
    UpgradeList* table = upgradeValues.Get();
    const StatsMas* entry = table ? table->GetStatMas(stat) : nullptr;
    return entry ? entry->ActualValue() : 0.0f;
}

float StatsManager::GetPlayerStat(StatsList stat)
{
    const StatsManager* manager = instance.Get();
    return manager ? manager->Stat(stat) : 0.0f;
}

int StatsManager::GetStat(StatsList stat) { return BaseProfile::ResolveValue(engine::EnumName(stat), 0); }

void StatsManager::SaveStat(StatsList stat, int value)
{
    BaseProfile::StoreValue(value, engine::EnumName(stat));
    // Running Init again also refills the stamina to its new maximum.
    if (StatsManager* manager = instance.Get())
        manager->Init();
}

void StatsManager::OnDestroy()
{
    // A manager that was not the registered one leaves the reference alone when it goes.
    if (instance.Get() == this)
        instance = nullptr;
}

void StatsManager::Declare(engine::Declaration<StatsManager>& d)
{
    d.Field("TimeForFullStaminaRegeneration", &StatsManager::TimeForFullStaminaRegeneration)
        .Field("stamina", &StatsManager::stamina)
        .Field("upgradeValues", &StatsManager::upgradeValues);
}

ENGINE_REGISTER_TYPE(Game::StatsManager);
ENGINE_REGISTER_TYPE(Game::UpgradeList);

namespace {
const ProgressReset::Registration statKeysReset{ProgressResetStep::StatKeys, &BaseProfile::ClearMemberKeys<StatsList>};
} // namespace

} // namespace Game
