/*
 * Holds the player's numbers as records indexed by type, clamps each change to the record's limits
 * and decides when a number goes to the profile. Setting and changing a value both end in
 * AfterChange, which stores it if needed and then calls that value's listeners. Two of these
 * listeners feed gains in gems and money into the lifetime totals; they are added when Game or
 * Menu loads and dropped when it unloads. Rises too small to be stored at once are written on
 * pause, on leaving those scenes and on quitting. Awake has to register a manager before the
 * static accessors can be used.
 */
#include "src/progress/PlayerInfoManager.h"

#include "engine/core/Log.h"
#include "src/core/BaseProfile.h"
#include "src/core/Constants.h"
#include "src/core/NotInitializedException.h"
#include "src/core/ProgressReset.h"
#include "src/progress/IHeroEquipment.h"
#include "src/ui/UIGame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

namespace {

bool IsScene(const engine::Scene& scene, Constants::Scenes named) { return scene.Name() == engine::EnumName(named); }

// "Game" and "Menu" are where the lifetime totals are counted and where the values are saved on leaving.
bool CountsTotals(const engine::Scene& scene)
{
    return IsScene(scene, Constants::Scenes::Game) || IsScene(scene, Constants::Scenes::Menu);
}

// The stored value, or `fallback` when none is stored; a value that is not a whole number is named in one line.
int StoredOrDefault(const std::string& key, int fallback)
{
    // Checked first, so a value that was never stored gives the fallback without a warning.
    if (!BaseProfile::HasKey(key))
        return fallback;
    try {
        return BaseProfile::GetValue<int>(key);
    } catch (const BaseProfile::NullValueStoredExeption&) {
        engine::Log::Warning("PlayerInfoManager: the stored {} is not a whole number; {} is used", key, fallback);
        return fallback;
    }
}

// Truncated toward zero into 64 bits (NaN as 0), far beyond any value's limits.
std::int64_t Truncate(float value)
{
    // Just below 2^63 (about 9.22e18): converting a float outside the 64-bit range, or a NaN, is
    // undefined in C++.
    constexpr float Limit = 9.0e18f;
    return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::clamp(value, -Limit, Limit));
}

int ToInt(std::int64_t value)
{
    // Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

PlayerInfoManager::InfoItem::InfoItem(int startValue, int minValue, int maxValue, float vipMultipler, int changeToSave)
    : minValue(minValue), maxValue(maxValue), vipMultipler(vipMultipler), changeToSave(changeToSave),
      lastSavedValue(startValue), value(startValue)
{
}

void PlayerInfoManager::InfoItem::ChangeCurrentValue(std::int64_t amount, bool useVipMultipler, int vipLevel)
{
    if (useVipMultipler) {
        // Single precision in this order: multiplier x level, x amount, / 100, added to the amount.
        const float bonus = vipMultipler * static_cast<float>(vipLevel);
        // For 1000 money at VIP level 3 the bonus is 10 x 3 = 30 percent, so the amount becomes
        // 1000 + 300 = 1300. A float holds every whole number only up to 16,777,216, so larger
        // amounts may be rounded here.
        amount = Truncate(static_cast<float>(amount) + bonus * static_cast<float>(amount) / 100.0f);
    }
    // The limits apply to the sum, not to the recorded change: 500 added to 2,146,999,900 money
    // stops at 2,147,000,000, while lastValueChange says 500.
    value = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + amount, minValue, maxValue));
    lastValueChange = ToInt(amount);
}

const std::unordered_map<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues()
{
    // A type without an entry gets the default record in InitInfoDictionary. The spent totals need
    // a negative minimum because spending arrives as negative amounts; with a minimum of 0 they
    // would never move.
    static const std::unordered_map<PlayerInfoType, InfoItem> defaults = {
        {PlayerInfoType::Money, InfoItem(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000)},
        {PlayerInfoType::Experience, InfoItem(0, 0, UniversalMaxValue, ExpVipMultipler, 1000)},
        {PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1.0f, 1)},
        {PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1.0f, 1)},
        {PlayerInfoType::TotalSpentMoney, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0.0f, 1000)},
        {PlayerInfoType::TotalSpentGems, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0.0f, 1)},
        {PlayerInfoType::TotalExchangedGems, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0.0f, 1)},
    };
    return defaults;
}

PlayerInfoManager& PlayerInfoManager::Instance()
{
    if (!instance)
        throw NotInitializedException("PlayerInfoManager");
    return *instance;
}

void PlayerInfoManager::Awake()
{
    // A second manager leaves before it subscribes or loads anything, so its records stay at their
    // defaults.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::SceneLoaded() += {this, &PlayerInfoManager::OnSceneLoaded};
    engine::SceneManager::SceneUnloaded() += {this, &PlayerInfoManager::OnSceneUnloaded};
    InitInfoDictionary();
    // Detached first, so that the object kept across scene loads does not hang on a parent in the
    // scene.
    transform().SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PlayerInfoManager::OnDestroy()
{
    // A surplus manager destroyed by Awake also gets here and must not unregister the real one.
    if (instance.Get() != this)
        return;
    engine::SceneManager::SceneLoaded() -= {this, &PlayerInfoManager::OnSceneLoaded};
    engine::SceneManager::SceneUnloaded() -= {this, &PlayerInfoManager::OnSceneUnloaded};
    UI::UIGame::OnPausePanelOpen -= {this, &PlayerInfoManager::OnPausePanelOpen};
    instance = nullptr;
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value)
{
    InfoItem& item = Item(type);
    const int previous = item.Value();
    item.SetValue(value);
    AfterChange(type, previous);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler)
{
    InfoItem& item = Item(type);
    const int previous = item.Value();
    // VipLevel() goes through Instance(), so this throws without a registered manager even when no
    // bonus is asked for.
    item.ChangeCurrentValue(amount, useVipMultipler, VipLevel());
    AfterChange(type, previous);
}

float PlayerInfoManager::GetVipMult(PlayerInfoType type, int vipLevel) const
{
    return static_cast<float>(vipLevel) * Item(type).vipMultipler;
}

int PlayerInfoManager::GetVipAmount(PlayerInfoType type, int amount) const
{
    // Truncation drops the fraction: 99 money at VIP level 1 gives 9.9 and so 9.
    return ToInt(Truncate(static_cast<float>(amount) * GetVipMult(type) / 100.0f));
}

// A rise by the save step is stored at once, and so is every fall: a purchase reaches the store with the
// item it paid for, so a crash between two save points never leaves the player both.
void PlayerInfoManager::AfterChange(PlayerInfoType type, int previous)
{
    InfoItem& item = Item(type);
    // Small rises add up, since the step is measured from the last immediate store: with money
    // stored at 0 and a step of 1000, a rise to 400 waits and a further 700 stores 1100. The
    // subtraction is done in 64 bits so that it cannot overflow.
    if (item.Value() < previous || std::int64_t{item.Value()} - item.lastSavedValue >= item.changeToSave) {
        BaseProfile::StoreValue(item.Value(), SavedKey(type));
        item.lastSavedValue = item.Value();
    }
    // Runs even when clamping left the value unchanged. A listener may change another value from
    // here, as the two total counters do.
    infoEvents[static_cast<std::size_t>(type)].Invoke(item.Value());
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged::Handler listener)
{
    infoEvents[static_cast<std::size_t>(type)].Add(std::move(listener));
}

void PlayerInfoManager::RemoveOnValueChangedEvent(PlayerInfoType type, const OnInfoValueChanged::Handler& listener)
{
    infoEvents[static_cast<std::size_t>(type)].Remove(listener);
}

void PlayerInfoManager::SaveAllInfoValues()
{
    // A surplus manager holds only default records, and saving them would overwrite the real
    // progress.
    if (instance.Get() != this)
        return;
    for (const engine::EnumNameTable::Entry& member : engine::EnumNames<PlayerInfoType>().Entries()) {
        const auto type = static_cast<PlayerInfoType>(member.value);
        // lastSavedValue stays as it is, so AfterChange goes on measuring from its own last store.
        BaseProfile::StoreValue(GetInfoValue(type), SavedKey(type));
    }
}

void PlayerInfoManager::OnApplicationPause(bool paused)
{
    if (paused)
        SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationQuit()
{
    if (const IHeroEquipment* heroes = IHeroEquipment::Current())
        if (IWeaponLoadout* weapons = heroes->DefaultWeaponLoadout())
            weapons->Deinitialization();
    SaveAllInfoValues();
}

void PlayerInfoManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode)
{
    if (!CountsTotals(scene))
        return;
    // The clearing in OnSceneUnloaded keeps these two from piling up; a listener added twice would
    // count each gain twice.
    AddOnValueChangedEvent(PlayerInfoType::Gems, {this, &PlayerInfoManager::OnGemsChanged});
    AddOnValueChangedEvent(PlayerInfoType::Money, {this, &PlayerInfoManager::OnMoneyChanged});
    if (IsScene(scene, Constants::Scenes::Game)) {
        // Removed before it is added, so repeated loads of Game leave one subscription.
        UI::UIGame::OnPausePanelOpen -= {this, &PlayerInfoManager::OnPausePanelOpen};
        UI::UIGame::OnPausePanelOpen += {this, &PlayerInfoManager::OnPausePanelOpen};
    }
}

// Screens add their listeners again when they are enabled in the next scene.
void PlayerInfoManager::OnSceneUnloaded(engine::Scene scene)
{
    if (!CountsTotals(scene))
        return;
    for (OnInfoValueChanged& listeners : infoEvents)
        listeners.Clear();
    if (IsScene(scene, Constants::Scenes::Game))
        UI::UIGame::OnPausePanelOpen -= {this, &PlayerInfoManager::OnPausePanelOpen};
    SaveAllInfoValues();
}

void PlayerInfoManager::OnGemsChanged(int)
{
    // The event carries the new value, not the difference, so the gain is read from the record.
    // Spending is negative and is not counted.
    if (const int gained = Item(PlayerInfoType::Gems).lastValueChange; gained >= 1)
        ChangeInfoValue(PlayerInfoType::AllReceivedGems, gained, false);
}

void PlayerInfoManager::OnMoneyChanged(int)
{
    // The change includes the VIP bonus, so 1000 money raised to 1300 adds 1300 to the total.
    if (const int gained = Item(PlayerInfoType::Money).lastValueChange; gained >= 0)
        ChangeInfoValue(PlayerInfoType::TotalReceivedMoney, gained, false);
}

void PlayerInfoManager::InitInfoDictionary()
{
    for (const engine::EnumNameTable::Entry& member : engine::EnumNames<PlayerInfoType>().Entries()) {
        const auto type = static_cast<PlayerInfoType>(member.value);
        const auto found = ItemDefaultValues().find(type);
        InfoItem& item = Item(type);
        item = found != ItemDefaultValues().end() ? found->second : InfoItem();
        // The record stays counted as stored at its start value: the first rise is measured from there.
        const int saved = item.lastSavedValue;
        // SetValue clamps, so a stored level of 80 loads as 50.
        item.SetValue(StoredOrDefault(SavedKey(type), item.Value()));
        item.lastSavedValue = saved;
        // SetValue recorded the step from the start value as a change; loading is no gain, so it
        // is wiped.
        item.lastValueChange = 0;
    }
}

void PlayerInfoManager::ClearPlayerInfo()
{
    for (const engine::EnumNameTable::Entry& member : engine::EnumNames<PlayerInfoType>().Entries()) {
        const auto type = static_cast<PlayerInfoType>(member.value);
        if (std::find(NotClearedInfo.begin(), NotClearedInfo.end(), type) == NotClearedInfo.end()) {
            BaseProfile::ClearValue(SavedKey(type));
        }
    }
    // Read after the loop, which keeps this total but deletes the gems. With 120 received and 40
    // left, the new game starts with 120.
    const int receivedGems = StoredOrDefault(SavedKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(receivedGems, SavedKey(PlayerInfoType::Gems));
    // Without the reload, the next save would write the old numbers back over the reset.
    if (instance)
        instance->InitInfoDictionary();
}

std::string PlayerInfoManager::SavedKey(PlayerInfoType type)
{
    // LvL gives "LvLPlayerInfo"; renaming an enum member would therefore lose touch with values
    // already stored.
    return std::string(engine::EnumName(type)) + std::string(SavedInfoSubstring);
}

ENGINE_REGISTER_TYPE(Game::PlayerInfoManager);

namespace {
const ProgressReset::Registration playerInfoReset{ProgressResetStep::PlayerInfo, &PlayerInfoManager::ClearPlayerInfo};
} // namespace

} // namespace Game
