#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/progress/PlayerInfoType.h"

#include <array>
#include <string>
#include <string_view>

namespace Game {

// Keeper of the player's numeric progress (money, gems, experience, levels and lifetime totals), each value
// stored as an int under its type's name followed by "PlayerInfo". The one place where these numbers change.
class PlayerInfoManager : public engine::Component {
public:
    static constexpr std::string_view SavedInfoSubstring = "PlayerInfo";
    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;

    // The values a new game keeps: the lifetime totals and times. TotalExchangedGems is not among them.
    static constexpr std::array<PlayerInfoType, 8> NotClearedInfo = {
        PlayerInfoType::AllReceivedGems,      PlayerInfoType::TotalReceivedMoney,   PlayerInfoType::TotalSpentMoney,
        PlayerInfoType::TotalTimeInGame,      PlayerInfoType::TotalSpentGems,       PlayerInfoType::TotalTimeOnGameScene,
        PlayerInfoType::TotalTimeOnMenuScene, PlayerInfoType::TotalTimeOnShopScene,
    };

    using OnInfoValueChanged = engine::Event<int>;

    // One value with its limits, VIP bonus (percent per VIP level) and save step.
    struct InfoItem {
        int minValue = 0;
        int maxValue = UniversalMaxValue;
        float vipMultipler = 1.0f;
        int changeToSave = 1;
        int Value = 0;
        int lastSavedValue = 0;
        int lastValueChange = 0;
    };

    // The registered manager; throws "PlayerInfoManager is not initialized" when there is none.
    static PlayerInfoManager& Instance();

    int GetInfoValue(PlayerInfoType type) const { return Item(type).Value; }
    // Sets within the limits, no VIP bonus; then the value is saved when it has grown by its save step and
    // its listeners hear it.
    void SetInfoValue(PlayerInfoType type, int value);
    // Adds (negative takes away), with the VIP bonus when asked; then as SetInfoValue.
    void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler);
    void AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged::Handler listener);
    void RemoveOnValueChangedEvent(PlayerInfoType type, const OnInfoValueChanged::Handler& listener);

    static int Experience() { return Instance().GetInfoValue(PlayerInfoType::Experience); }
    static void SetExperience(int value) { Instance().SetInfoValue(PlayerInfoType::Experience, value); }
    static int Level() { return Instance().GetInfoValue(PlayerInfoType::LvL); }
    static void SetLevel(int value) { Instance().SetInfoValue(PlayerInfoType::LvL, value); }
    static int VipLevel() { return Instance().GetInfoValue(PlayerInfoType::VipLvL); }
    static int UpgradePoints() { return Instance().GetInfoValue(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int value) { Instance().SetInfoValue(PlayerInfoType::UpgradePoints, value); }

    // The first manager registers and loads every value; a later one destroys its object.
    void Awake() override;

    // The new-game reset: deletes every value not kept (no save), then gives the player as many gems as were
    // ever received, and reloads the values of a registered manager.
    static void ClearPlayerInfo();

    // The profile key of a value.
    static std::string SavedKey(PlayerInfoType type);

    static void Declare(engine::Declaration<PlayerInfoManager>&) {}

private:
    static constexpr std::size_t TypeCount = 15;

    InfoItem& Item(PlayerInfoType type) { return InfoItems[static_cast<std::size_t>(type)]; }
    const InfoItem& Item(PlayerInfoType type) const { return InfoItems[static_cast<std::size_t>(type)]; }
    void ChangeCurrentValue(InfoItem& item, int amount, bool useVipMultipler) const;
    void AfterChange(PlayerInfoType type);
    void InitInfoDictionary();

    std::array<InfoItem, TypeCount> InfoItems;
    std::array<OnInfoValueChanged, TypeCount> infoEvents;
    static inline engine::Ref<PlayerInfoManager> instance;
};

} // namespace Game
