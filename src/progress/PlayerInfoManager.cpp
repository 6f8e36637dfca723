#include "src/progress/PlayerInfoManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/NotInitializedException.h"
#include "src/core/ProgressReset.h"

#include <algorithm>
#include <cstdint>

namespace Game {

namespace {

// The limits, VIP bonus, save step and start value of the values that differ from the default record.
PlayerInfoManager::InfoItem DefaultItem(PlayerInfoType type)
{
    auto item = [](int start, int min, int max, float vip, int save) {
        PlayerInfoManager::InfoItem i;
        i.minValue = min;
        i.maxValue = max;
        i.vipMultipler = vip;
        i.changeToSave = save;
        i.Value = start;
        i.lastSavedValue = start;
        return i;
    };
    switch (type) {
    case PlayerInfoType::Money: return item(0, 0, PlayerInfoManager::MoneyMaxValue, 10.0f, 1000);
    case PlayerInfoType::Experience: return item(0, 0, PlayerInfoManager::UniversalMaxValue, 20.0f, 1000);
    case PlayerInfoType::LvL: return item(1, 1, 50, 1.0f, 1);
    case PlayerInfoType::VipLvL: return item(0, 0, 5, 1.0f, 1);
    case PlayerInfoType::TotalSpentMoney: return item(0, -1000000, 1000000, 0.0f, 1000);
    case PlayerInfoType::TotalSpentGems:
    case PlayerInfoType::TotalExchangedGems: return item(0, -1000000, 1000000, 0.0f, 1);
    default: return PlayerInfoManager::InfoItem{};
    }
}

} // namespace

PlayerInfoManager& PlayerInfoManager::Instance()
{
    if (!instance)
        throw NotInitializedException("PlayerInfoManager");
    return *instance;
}

void PlayerInfoManager::Awake()
{
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    InitInfoDictionary();
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value)
{
    InfoItem& item = Item(type);
    ChangeCurrentValue(item, static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} - item.Value, INT32_MIN, INT32_MAX)),
                       false);
    AfterChange(type);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler)
{
    ChangeCurrentValue(Item(type), amount, useVipMultipler);
    AfterChange(type);
}

void PlayerInfoManager::ChangeCurrentValue(InfoItem& item, int amount, bool useVipMultipler) const
{
    if (useVipMultipler) {
        const float bonus = item.vipMultipler * static_cast<float>(GetInfoValue(PlayerInfoType::VipLvL));
        amount = static_cast<int>(static_cast<float>(amount) + bonus * static_cast<float>(amount) / 100.0f);
    }
    item.Value = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{item.Value} + amount, item.minValue, item.maxValue));
    item.lastValueChange = amount;
}

void PlayerInfoManager::AfterChange(PlayerInfoType type)
{
    InfoItem& item = Item(type);
    if (std::int64_t{item.Value} - item.lastSavedValue >= item.changeToSave) {
        BaseProfile::StoreValue(item.Value, SavedKey(type));
        item.lastSavedValue = item.Value;
    }
    infoEvents[static_cast<std::size_t>(type)].Invoke(item.Value);
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged::Handler listener)
{
    infoEvents[static_cast<std::size_t>(type)].Add(std::move(listener));
}

void PlayerInfoManager::RemoveOnValueChangedEvent(PlayerInfoType type, const OnInfoValueChanged::Handler& listener)
{
    infoEvents[static_cast<std::size_t>(type)].Remove(listener);
}

void PlayerInfoManager::InitInfoDictionary()
{
    for (const engine::EnumNameTable::Entry& member : engine::EnumNames<PlayerInfoType>().Entries()) {
        const auto type = static_cast<PlayerInfoType>(member.value);
        const InfoItem defaults = DefaultItem(type);
        InfoItem& item = Item(type);
        item = defaults;
        item.Value = std::clamp(BaseProfile::ResolveValue(SavedKey(type), defaults.Value), item.minValue, item.maxValue);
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
    const int receivedGems = BaseProfile::ResolveValue(SavedKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(receivedGems, SavedKey(PlayerInfoType::Gems));
    if (instance)
        instance->InitInfoDictionary();
}

std::string PlayerInfoManager::SavedKey(PlayerInfoType type)
{
    return std::string(engine::EnumName(type)) + std::string(SavedInfoSubstring);
}

ENGINE_REGISTER_TYPE(Game::PlayerInfoManager);

namespace {
const ProgressReset::Registration playerInfoReset{ProgressResetStep::PlayerInfo, &PlayerInfoManager::ClearPlayerInfo};
} // namespace

} // namespace Game
