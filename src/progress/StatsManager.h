#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "src/core/BaseListScriptable.h"
#include "src/core/CharacterStat.h"
#include "src/progress/StatsList.h"

#include <string>
#include <vector>

namespace Game {

// One upgradable stat: its value after 0, 1, 2 ... spent upgrade points, plus the bonus of worn items.
struct StatsMas {
    std::string name;
    StatsList stat = StatsList::none;
    std::vector<float> values = std::vector<float>(6, 0.0f);
    int SpentPoints = 0;
    float bonusvalue = 0.0f;

    // The value for the points spent (held to the table's last entry) plus the bonus; the bonus alone for a
    // stat without values.
    float ActualValue() const;

    static void DeclareFields(engine::RecordFields<StatsMas>& f);
};

// The hero's stat table, a configuration asset.
class UpgradeList : public BaseListScriptable<StatsMas> {
public:
    // The first entry of that stat, or null.
    StatsMas* GetStatMas(StatsList stat);
    void ResetBonusValues();

    static void Declare(engine::Declaration<UpgradeList>& d) { d.Inherit<BaseListScriptable<StatsMas>>(); }
};

// The hero's stats: the upgradable values read through GetPlayerStat, and the stamina they size.
class StatsManager : public engine::Component {
public:
    int TimeForFullStaminaRegeneration = 60;
    Character::CharacterStat stamina{"Stamina", 100.0f, 0.0f};
    engine::Ref<UpgradeList> upgradeValues;

    // The first manager initialised; none before.
    static StatsManager* Instance() { return instance.Get(); }

    // Registers the first manager, reads the spent points and sets the stamina up full.
    void Init();
    void UpdateSpentPoints();
    // Stamina maximum from the stat Stamina; the current amount refilled when `resetCurrent`, else kept;
    // regeneration from empty to full in TimeForFullStaminaRegeneration seconds.
    void UpdateStats(bool resetCurrent);

    // The current value of a stat of the registered manager; 0 without a manager or without an entry.
    static float GetPlayerStat(StatsList stat);
    // The spent points stored under the stat's name, 0 when none are.
    static int GetStat(StatsList stat);
    // Stores the spent points, then the registered manager re-reads every stat.
    static void SaveStat(StatsList stat, int value);

    void OnDestroy() override;

    static void Declare(engine::Declaration<StatsManager>& d);

private:
    float Stat(StatsList stat) const;

    static inline engine::Ref<StatsManager> instance;
};

} // namespace Game
