/*
 * Counts kills that follow one another within a time window and announces them as an overall combo
 * and a same-weapon combo. Start subscribes to the kill and death events and fixes the window;
 * ComboCount then handles the kills. Update watches the clock, resets the counts once the window
 * has passed and drives the slider. previousKillTime and previousWeapon link the two: the first
 * dates the combo, the second tells whether one is running and with which weapon.
 */
#include "src/combat/combos/ComboManager.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/combat/EntityManager.h"
#include "src/combat/IWeaponInHand.h"
#include "src/combat/PlayerDieManager.h"
#include "src/quality/QualityManager.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/ui/localization/LocalizationUtils.h"
#include "src/vehicles/VehicleStatus.h"

#include <algorithm>

namespace Game::Combat {

void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& comboInfo)
{
    // The multiplier replaces the count before the base start, so at or above MaxStacks the base
    // start adds no stack and only re-arms the timer.
    if (MultAsStackCount)
        currStacks = comboInfo.ComboMultiplier;
    BaseBuff::StartEffect();
}

void ComboManager::BaseComboEffect::StopEffect(const ComboInfo&) { BaseBuff::StopEffect(); }

void ComboManager::BaseComboEffect::Declare(engine::Declaration<BaseComboEffect>& d)
{
    d.Inherit<BaseBuff>()
        .Field("MultAsStackCount", &BaseComboEffect::MultAsStackCount)
        .Field("IsFinisher", &BaseComboEffect::IsFinisher);
}

ComboManager* ComboManager::Instance()
{
    // Covers callers that run before Awake has set the instance; the result is still null when the
    // search finds no manager.
    if (!instance)
        instance = engine::FindObjectOfType<ComboManager>();
    return instance.Get();
}

// Installed during static initialisation, before a manager exists, so what is handed over is a
// function that looks the manager up when called.
const bool combosInstalled = GlobalComponent::Qwest::IKillCombos::Install(
    []() -> GlobalComponent::Qwest::IKillCombos* { return ComboManager::Instance(); });

void ComboManager::Awake() { instance = this; }

void ComboManager::Start()
{
    if (DebugLog)
        engine::Log::Info("Combo manager started");
    EntityManager::Instance().PlayerKillEvent.Add({this, &ComboManager::ComboCount});
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
        dieManager->PlayerDiedEvent.Add({this, &ComboManager::OnPlayerDie});
    // Lets OnDestroy skip the removal when Start never ran.
    subscribed = true;
    if (auto* hero = Character::PlayerInteractionsManager::Player())
        weaponInHand = hero->gameObject().GetComponentInChildren<IWeaponInHand>(true);

    if (AutoСalculateMaxTime) {
        // At least one pedestrian is assumed, which keeps the division valid. More pedestrians
        // shorten the window: 30 of them with a multiplier of 1 give 90 / 30 = 3 seconds.
        const int pedestrians = std::max(1, Audio::QualityManager::CountPedestrians());
        MaxTimeBetweenKills = 90.0f / static_cast<float>(pedestrians) * AutoCalculateMult;
    }
    // The timing below uses this copy, so it has to be taken after the automatic value is worked
    // out.
    maxTimeBetweenKills = MaxTimeBetweenKills;

    if (MeterComplete())
        ShowMeter(false);
    else
        engine::Log::Warning("Some components of ComboManager was NOT be seted. It's may cause some problems.");
}

void ComboManager::OnDestroy()
{
    // The registry outlives scenes: a kill after this manager is gone must not reach it.
    if (subscribed) {
        EntityManager::Instance().PlayerKillEvent.Remove({this, &ComboManager::ComboCount});
        if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
            dieManager->PlayerDiedEvent.Remove({this, &ComboManager::OnPlayerDie});
    }
    // Another manager may have registered itself in the meantime; its entry must stay.
    if (instance.Get() == this)
        instance = nullptr;
}

WeaponNameList ComboManager::WeaponInHand() const
{
    const IWeaponInHand* inHand = weaponInHand.Get();
    return inHand ? inHand->WeaponNameInHand() : WeaponNameList::None;
}

// Destroyed vehicles do not count. Both counts go up together while the weapon stays the same, and
// a change of weapon restarts only the weapon count. From a reset, kills with weapons A, A, B give
// overall 1, 2, 3 and weapon 1, 2, 1.
void ComboManager::ComboCount(Character::HitEntity* enemy)
{
    if (!enemy || dynamic_cast<Vehicle::VehicleStatus*>(enemy))
        return;
    const float now = engine::Time::Now();
    // A kill outside the window while a weapon is still recorded only restarts the timing: nothing is counted
    // or announced.
    if (now - previousKillTime > maxTimeBetweenKills && previousWeapon != WeaponNameList::None) {
        // Update clears previousWeapon once the window has passed, so a kill gets here when it
        // lands after the expiry but before that reset. With the weapon now None, the next kill is
        // counted however late it comes.
        previousKillTime = now;
        previousWeapon = WeaponNameList::None;
        return;
    }
    // An ability recorded on the victim takes precedence over the weapon the hero is holding.
    const WeaponNameList weapon = enemy->KilledByAbillity != WeaponNameList::None ? enemy->KilledByAbillity : WeaponInHand();
    ++overallComboInfo.ComboMultiplier;
    overallComboInfo.WeaponNameInList = weapon;
    overallComboInfo.LastVictim = enemy;
    weaponComboInfo.ComboMultiplier = weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
    weaponComboInfo.WeaponNameInList = weapon;
    weaponComboInfo.LastVictim = enemy;
    previousKillTime = now;
    previousWeapon = weapon;

    // The new state is complete before listeners run, so a listener that resets the combos is not
    // overwritten afterwards.
    OverallComboEvent(overallComboInfo);
    const auto* interactions = Character::PlayerInteractionsManager::Instance();
    // Inside a vehicle the weapon count has still advanced above; only its announcement is held
    // back.
    if (!interactions || !interactions->inVehicle)
        WeaponComboEvent(weaponComboInfo);

    if (DebugLog) {
        const std::string name{engine::EnumName(weapon)};
        engine::Log::Info(enemy->gameObject().Name() + " killed. X" + std::to_string(overallComboInfo.ComboMultiplier) +
                          " overallCOMBO by " + name);
        engine::Log::Info(enemy->gameObject().Name() + " killed. X" + std::to_string(weaponComboInfo.ComboMultiplier) +
                          " weaponCOMBO by " + name);
    }
}

// Clearing previousWeapon also affects the overall combo's timing test in ComboCount, as both
// combos share that field.
void ComboManager::ResetWeaponCombo()
{
    previousWeapon = WeaponNameList::None;
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    weaponComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetOverallCombo()
{
    previousWeapon = WeaponNameList::None;
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboMultiplier = 0;
    overallComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetAllCombos()
{
    // Hides the meter and blanks its text; the turn-off flag makes this work even during the
    // meter's cooldown.
    UpdateComboMeter(0, {}, true);
    ResetWeaponCombo();
    ResetOverallCombo();
}

void ComboManager::OnPlayerDie(float) { ResetAllCombos(); }

float ComboManager::TimeLeft() const
{
    // Clamped at zero for the slider: with the last kill at 10 and a window of 3, time 12 gives 1
    // and time 14 gives 0.
    return std::max(0.0f, previousKillTime + maxTimeBetweenKills - engine::Time::Now());
}

float ComboManager::KillingDellay() const { return engine::Time::Now() - previousKillTime; }

void ComboManager::Update()
{
    // Repeats on later frames too while no new kill arrives, so the resets must stay harmless when
    // nothing is running.
    if (KillingDellay() > maxTimeBetweenKills)
        ResetAllCombos();
    const float timeLeft = TimeLeft();
    // A previousKillTime of 0 marks that no kill is being timed, so the meter is hidden here once
    // per expiry.
    if (timeLeft <= 0.001f && previousKillTime != 0.0f) {
        ShowMeter(false);
        previousKillTime = 0.0f;
    }
    engine::ui::Slider* slider = ComboMeterSlider.Get();
    // A hidden slider is left alone, and a window of 0 would divide by zero.
    if (slider && slider->gameObject().ActiveInHierarchy() && maxTimeBetweenKills > 0.0f)
        slider->SetValue(timeLeft / maxTimeBetweenKills);
}

bool ComboManager::MeterComplete() const { return ComboPanel && ComboMeterText && ComboMeterSlider; }

void ComboManager::ShowMeter(bool show)
{
    // A scene may hold the manager without its meter on the HUD.
    if (!MeterComplete())
        return;
    ComboPanel->gameObject().SetActive(show);
    ComboMeterText->gameObject().SetActive(show);
    ComboMeterSlider->gameObject().SetActive(show);
}

// "X2 COMBO with Fists", in the current language when there is one.
std::string ComboManager::MeterText(int comboMult, const std::string& weaponName)
{
    std::string format = "X{0} COMBO with {1}";
    std::string weapon = weaponName;
    if (Localization::LocalizationManager* localization = Localization::LocalizationManager::Instance()) {
        // The template is translated before the values go in, so the lookup key stays constant and
        // a translation can reorder the placeholders.
        format = localization->Translate(format);
        weapon = localization->Translate(weaponName);
    }
    return Localization::LocalizationUtils::Format(format, {std::to_string(comboMult), weapon});
}

void ComboManager::UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff)
{
    if (!MeterComplete())
        return;
    if (DebugLog)
        engine::Log::Info("Обновляю стату на экране.");
    const float now = engine::Time::Now();
    // Hiding ignores the cooldown but restarts it. A show request that comes within the cooldown
    // is dropped, not queued, so the meter keeps its old text until a later request.
    if (turnOff) {
        ShowMeter(false);
        ComboMeterText->SetText(weaponName);
        previousComboMeterUpdateTime = now;
    } else if (now - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown) {
        ShowMeter(true);
        ComboMeterText->SetText(MeterText(comboMult, weaponName));
        previousComboMeterUpdateTime = now;
    }
}

void ComboManager::Declare(engine::Declaration<ComboManager>& d)
{
    // The C in AutoСalculateMaxTime is the Cyrillic letter, in the member and in the string alike.
    // Typed with a Latin C, the member is not found, and the string registers the field under a
    // different name.
    d.Field("DebugLog", &ComboManager::DebugLog)
        .Field("MaxTimeBetweenKills", &ComboManager::MaxTimeBetweenKills)
        .Field("AutoСalculateMaxTime", &ComboManager::AutoСalculateMaxTime)
        .Field("AutoCalculateMult", &ComboManager::AutoCalculateMult)
        .Field("ComboPanel", &ComboManager::ComboPanel)
        .Field("ComboMeterText", &ComboManager::ComboMeterText)
        .Field("ComboMeterSlider", &ComboManager::ComboMeterSlider)
        .Field("ComboMeterUpdateCooldown", &ComboManager::ComboMeterUpdateCooldown);
}

ENGINE_REGISTER_TYPE(Game::Combat::ComboManager);
ENGINE_REGISTER_TYPE(Game::Combat::ComboManager::BaseComboEffect);

} // namespace Game::Combat
