#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/combat/combos/BaseBuff.h"
#include "src/core/WeaponNameList.h"
#include "src/quests/CombatFeeds.h"

#include <string>

namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace Game::Character {
class HitEntity;
}

namespace Game::Combat {

class IWeaponInHand;

// Counts the hero's kills into an overall combo and a combo of consecutive kills with one weapon; both break
// when the next kill comes too late, and on the hero's death. Shows the combo meter on the HUD.
class ComboManager : public engine::Component, public GlobalComponent::Qwest::IKillCombos {
public:
    using ComboInfo = Combat::ComboInfo;
    using ComboDelegate = engine::Event<const ComboInfo&>;

    // A buff that a combo starts: the combo count may set its stacks, and a finisher ends the combo.
    class BaseComboEffect : public BaseBuff {
    public:
        bool MultAsStackCount = false;
        bool IsFinisher = false;

        virtual void StartEffect(const ComboInfo& comboInfo);
        virtual void StopEffect(const ComboInfo& comboInfo);
        using BaseBuff::StartEffect;
        using BaseBuff::StopEffect;

        static void Declare(engine::Declaration<BaseComboEffect>& d);
    };

    bool DebugLog = false;
    float MaxTimeBetweenKills = 3.0f;
    // The window follows the pedestrian density. The fifth letter is a Cyrillic capital Es, as stored scenes
    // name the field.
    bool AutoСalculateMaxTime = true;
    float AutoCalculateMult = 1.0f;
    engine::Ref<engine::Transform> ComboPanel;
    engine::Ref<engine::ui::Text> ComboMeterText;
    engine::Ref<engine::ui::Slider> ComboMeterSlider;
    float ComboMeterUpdateCooldown = 0.01f;
    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;

    // The registered manager, else the first in the scene; none when there is none.
    static ComboManager* Instance();

    const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
    float MaxTimeBetweenKillsInForce() const { return maxTimeBetweenKills; }

    void ComboCount(Character::HitEntity* enemy);
    void ResetWeaponCombo();
    void ResetOverallCombo();
    void ResetAllCombos();
    void OnPlayerDie(float deathTime);
    float TimeLeft() const;
    float KillingDellay() const;
    void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) override;
    ComboDelegate& WeaponCombos() override { return WeaponComboEvent; }
    ComboDelegate& OverallCombos() override { return OverallComboEvent; }
    // The meter's line for a multiplier and a weapon name, translated when a translator runs.
    static std::string MeterText(int comboMult, const std::string& weaponName);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ComboManager>& d);

private:
    bool MeterComplete() const;
    void ShowMeter(bool show);
    WeaponNameList WeaponInHand() const;

    static inline engine::Ref<ComboManager> instance;

    engine::Ref<IWeaponInHand> weaponInHand;
    WeaponNameList previousWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 3.0f;
    float previousKillTime = 0.0f;
    float previousComboMeterUpdateTime = 0.0f;
    int overallComboMultiplier = 0;
    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;
    bool subscribed = false;
};

} // namespace Game::Combat
