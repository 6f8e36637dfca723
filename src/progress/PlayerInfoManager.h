#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "src/progress/PlayerInfoType.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Game {

// Keeper of the player's numeric progress (money, gems, experience, levels and lifetime totals), each value
// stored as an int under its type's name followed by "PlayerInfo". The one place where these numbers change.
// Lives for the whole run: the first manager made keeps its own object across scene loads.
class PlayerInfoManager : public engine::Component {
public:
    static constexpr std::string_view SavedInfoSubstring = "PlayerInfo";
    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;
    static constexpr int VipLvLmaxValue = 5;
    static constexpr int LevelMaxValue = 50;
    static constexpr float MoneyVipMultipler = 10.0f;
    static constexpr float ExpVipMultipler = 20.0f;

    // The values a new game keeps: the lifetime totals and times. TotalExchangedGems is not among them.
    static constexpr std::array<PlayerInfoType, 8> NotClearedInfo = {
        PlayerInfoType::AllReceivedGems,      PlayerInfoType::TotalReceivedMoney,   PlayerInfoType::TotalSpentMoney,
        PlayerInfoType::TotalTimeInGame,      PlayerInfoType::TotalSpentGems,       PlayerInfoType::TotalTimeOnGameScene,
        PlayerInfoType::TotalTimeOnMenuScene, PlayerInfoType::TotalTimeOnShopScene,
    };

    using OnInfoValueChanged = engine::Event<int>;

    // One value with its limits, VIP bonus (percent per VIP level) and save step. Copies keep everything.
    class InfoItem {
    public:
        int minValue = 0;
        int maxValue = UniversalMaxValue;
        float vipMultipler = 1.0f;
        int changeToSave = 1;
        int lastSavedValue = 0;  // the value at the last immediate store
        int lastValueChange = 0; // the last change after the VIP bonus, before clamping (held within an int)

        InfoItem() = default;
        // Starts at `startValue`, counted as stored there.
        InfoItem(int startValue, int minValue, int maxValue, float vipMultipler, int changeToSave);

        int Value() const { return value; }
        // A change by (new - current) without the bonus, so it clamps the same way.
        void SetValue(int newValue) { ChangeCurrentValue(std::int64_t{newValue} - value, false, 0); }
        // Adds `amount`, enlarged by vipMultipler x vipLevel percent when asked, then clamps. The enlarged
        // amount is formed in 64 bits, so no amount overflows the value.
        void ChangeCurrentValue(std::int64_t amount, bool useVipMultipler, int vipLevel);

    private:
        int value = 0;
    };

    // The records that differ from the default one (0 ... 1,000,000, bonus 1 %, save step 1, start 0).
    static const std::unordered_map<PlayerInfoType, InfoItem>& ItemDefaultValues();

    // The registered manager; throws "PlayerInfoManager is not initialized" when there is none.
    static PlayerInfoManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    int GetInfoValue(PlayerInfoType type) const { return Item(type).Value(); }
    // Sets within the limits, no VIP bonus; then the value is saved when it has grown by its save step or has
    // gone down, and its listeners hear it.
    void SetInfoValue(PlayerInfoType type, int value);
    // Adds (negative takes away), with the VIP bonus when asked; then as SetInfoValue.
    void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler);
    int GetMaxValue(PlayerInfoType type) const { return Item(type).maxValue; }
    // The bonus in percent at the current VIP level, or at `vipLevel`.
    float GetVipMult(PlayerInfoType type) const { return GetVipMult(type, VipLevel()); }
    float GetVipMult(PlayerInfoType type, int vipLevel) const;
    // The bonus part alone of `amount`, truncated toward zero.
    int GetVipAmount(PlayerInfoType type, int amount) const;
    // The same listener added twice is called twice.
    void AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged::Handler listener);
    void RemoveOnValueChangedEvent(PlayerInfoType type, const OnInfoValueChanged::Handler& listener);

    // Spending is passed as a negative amount, so the spent totals run down from 0.
    void AddSpendMoney(int amount) { SetTotalSpentMoney(TotalSpentMoney() + amount); }
    void AddSpendGems(int amount) { SetTotalSpentGems(TotalSpentGems() + amount); }
    void AddExchangedGems(int amount) { SetTotalExchangedGems(TotalExchangedGems() + amount); }

    // Stores every value; only the registered manager saves.
    void SaveAllInfoValues();

    // One value of the registered manager each: Name() reads it, SetName(value) sets it.
#define CITY_PLAYER_INFO_PROPERTY(Name, Type)                                                                  \
    static int Name() { return Instance().GetInfoValue(PlayerInfoType::Type); }                                \
    static void Set##Name(int value) { Instance().SetInfoValue(PlayerInfoType::Type, value); }
    CITY_PLAYER_INFO_PROPERTY(Money, Money)
    CITY_PLAYER_INFO_PROPERTY(Gems, Gems)
    CITY_PLAYER_INFO_PROPERTY(AllRecievedGems, AllReceivedGems)
    CITY_PLAYER_INFO_PROPERTY(Experience, Experience)
    CITY_PLAYER_INFO_PROPERTY(Level, LvL)
    CITY_PLAYER_INFO_PROPERTY(VipLevel, VipLvL)
    CITY_PLAYER_INFO_PROPERTY(UpgradePoints, UpgradePoints)
    CITY_PLAYER_INFO_PROPERTY(TotalReceivedMoney, TotalReceivedMoney)
    CITY_PLAYER_INFO_PROPERTY(TotalSpentMoney, TotalSpentMoney)
    CITY_PLAYER_INFO_PROPERTY(TotalTimeInGame, TotalTimeInGame)
    CITY_PLAYER_INFO_PROPERTY(TotalTimeOnGameScene, TotalTimeOnGameScene)
    CITY_PLAYER_INFO_PROPERTY(TotalTimeOnMenuScene, TotalTimeOnMenuScene)
    CITY_PLAYER_INFO_PROPERTY(TotalTimeOnShopScene, TotalTimeOnShopScene)
    CITY_PLAYER_INFO_PROPERTY(TotalSpentGems, TotalSpentGems)
    CITY_PLAYER_INFO_PROPERTY(TotalExchangedGems, TotalExchangedGems)
#undef CITY_PLAYER_INFO_PROPERTY

    // The first manager registers, keeps its object across scene loads and loads every value; a later one
    // destroys its object.
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // De-initialises the default hero's current weapon first, then saves.
    void OnApplicationQuit() override;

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
    void AfterChange(PlayerInfoType type, int previous);
    void InitInfoDictionary();
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene scene);
    void OnGemsChanged(int value);
    void OnMoneyChanged(int value);
    void OnPausePanelOpen() { SaveAllInfoValues(); }

    std::array<InfoItem, TypeCount> InfoItems;
    std::array<OnInfoValueChanged, TypeCount> infoEvents;
    static inline engine::Ref<PlayerInfoManager> instance;
};

} // namespace Game
