/*
 * Connects the combo counts of ComboManager to the effects set up for them. Start subscribes to
 * one combo event, to the hero's death and to his vehicle changes, and OnDestroy takes the
 * subscriptions back. Every combo passes through OnCombo, which checks the gate and the weapon,
 * updates the meter and starts the effects whose count is reached. A finisher closes the gate
 * through DisallowCombo, and Update polls AutoAllowCombo to open it again when the time is up.
 */
#include "src/weapons/combos/ComboTriggers.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/combat/PlayerDieManager.h"
#include "src/weapons/Weapon.h"

namespace Game::Combat {

void SpecialWeaponComboController::ComboEffectTrigger::DeclareFields(engine::RecordFields<ComboEffectTrigger>& f)
{
    f.Field("ComboTriggerMultiplier", &ComboEffectTrigger::ComboTriggerMultiplier)
        .Field("ComboEffects", &ComboEffectTrigger::ComboEffects);
}

void SpecialWeaponComboController::Start()
{
    manager = ComboManager::Instance();
    if (ComboManager* combos = manager.Get()) {
        // The event is chosen once, so changing WeaponDependent after the start doesn't move the
        // subscription.
        ComboManager::ComboDelegate& event = WeaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
        event.Add({this, &SpecialWeaponComboController::OnCombo});
    }
    if (WeaponDependent) {
        // A weapon set in the data wins; the component lookup is only the fallback.
        if (!LinkedWeapon)
            LinkedWeapon = GetComponent<Weapons::Weapon>();
        if (!LinkedWeapon) {
            // stopCDTime is still 0 here, which AutoAllowCombo reads as no cooldown, so Update
            // doesn't open this gate again.
            comboAllowed = false;
            if (DebugLog)
                engine::Log::Error("Не выставленно комбо-оружие! Комбо заблокированно!");
        }
    }
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
        dieManager->PlayerDiedEvent.Add({this, &SpecialWeaponComboController::OnPlayerDie});
    hero = Character::PlayerInteractionsManager::Player();
    if (auto* player = hero.Get())
        player->PlayerGetInOutVehicleEvent.Add({this, &SpecialWeaponComboController::OnPlayerGetInOutVehicle});
}

void SpecialWeaponComboController::OnDestroy()
{
    // Special weapons come and go with the hero's loadout; the managers stay.
    if (ComboManager* combos = manager.Get()) {
        // Start joined just one of these two events. Leaving both makes the clean-up independent
        // of what WeaponDependent says by now.
        combos->WeaponComboEvent.Remove({this, &SpecialWeaponComboController::OnCombo});
        combos->OverallComboEvent.Remove({this, &SpecialWeaponComboController::OnCombo});
    }
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
        dieManager->PlayerDiedEvent.Remove({this, &SpecialWeaponComboController::OnPlayerDie});
    if (auto* player = hero.Get())
        player->PlayerGetInOutVehicleEvent.Remove({this, &SpecialWeaponComboController::OnPlayerGetInOutVehicle});
}

void SpecialWeaponComboController::OnPlayerDie(float) { StopAllEffects(); }

void SpecialWeaponComboController::OnPlayerGetInOutVehicle(bool) { StopAllEffects(); }

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& comboInfo)
{
    ComboManager* combos = manager.Get();
    const Weapons::Weapon* weapon = LinkedWeapon.Get();
    // The null test has to come before the name comparison. It also means that weapon is valid
    // further down wherever WeaponDependent is true. A rejected combo still sends a zero count to
    // the meter.
    if (!comboAllowed || (WeaponDependent && (!weapon || comboInfo.WeaponNameInList != weapon->WeaponNameInList))) {
        if (combos)
            combos->UpdateComboMeter(0, {}, true);
        return;
    }
    const std::string infoWeapon{engine::EnumName(comboInfo.WeaponNameInList)};
    if (DebugLog)
        engine::Log::Info("X{} COMBO with {}!", comboInfo.ComboMultiplier, infoWeapon);
    if (combos) {
        std::string shown = infoWeapon;
        if (WeaponDependent)
            shown = weapon->Name.empty() ? std::string(engine::EnumName(weapon->WeaponNameInList)) : weapon->Name;
        combos->UpdateComboMeter(comboInfo.ComboMultiplier, shown, false);
    }
    // Thresholds are minimums, not exact matches: with triggers at 3 and 5, a combo of 4 starts
    // the first one's effects and a combo of 5 starts those of both.
    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        if (trigger.ComboTriggerMultiplier > comboInfo.ComboMultiplier)
            continue;
        for (const engine::Ref<ComboManager::BaseComboEffect>& effectRef : trigger.ComboEffects) {
            ComboManager::BaseComboEffect* effect = effectRef.Get();
            if (!effect)
                continue;
            // Stopping comes before StartEffect because StopAllEffects reaches the finisher too
            // and would end it at once. The closed gate holds back later OnCombo calls, not this
            // loop, so effects listed after the finisher still start in the same pass.
            if (effect->IsFinisher) {
                StopAllEffects();
                DisallowCombo(effect->EffectDuration);
            }
            effect->StartEffect(comboInfo);
        }
    }
}

void SpecialWeaponComboController::DisallowCombo(float cooldown)
{
    // An absolute time: a cooldown of 5 set at 100 ends at 105. A second call replaces the end
    // time and doesn't add to it.
    stopCDTime = engine::Time::Now() + cooldown;
    comboAllowed = false;
}

void SpecialWeaponComboController::AutoAllowCombo()
{
    // Zero marks that no cooldown is running. It is set back below, so the reset of the combo and
    // the meter happens once per cooldown and not at every update.
    if (stopCDTime == 0.0f || engine::Time::Now() < stopCDTime)
        return;
    stopCDTime = 0.0f;
    comboAllowed = true;
    if (ComboManager* combos = manager.Get()) {
        combos->ResetWeaponCombo();
        combos->UpdateComboMeter(0, {}, true);
    }
}

void SpecialWeaponComboController::Update() { AutoAllowCombo(); }

// Goes through all triggers whether or not their effects were started, and an effect listed under
// several triggers is stopped once for each, so StopEffect has to cope with an idle effect.
void SpecialWeaponComboController::StopAllEffects()
{
    for (const ComboEffectTrigger& trigger : comboEffectTriggers)
        for (const engine::Ref<ComboManager::BaseComboEffect>& effect : trigger.ComboEffects)
            if (effect)
                effect->StopEffect();
}

void SpecialWeaponComboController::Declare(engine::Declaration<SpecialWeaponComboController>& d)
{
    d.Field("DebugLog", &SpecialWeaponComboController::DebugLog)
        .Field("WeaponDependent", &SpecialWeaponComboController::WeaponDependent)
        .Field("LinkedWeapon", &SpecialWeaponComboController::LinkedWeapon)
        .Field("comboEffectTriggers", &SpecialWeaponComboController::comboEffectTriggers);
}

void CombosPlaceholder::Start()
{
    // Without a manager the holder keeps the parent it was placed under.
    if (ComboManager* combos = ComboManager::Instance())
        transform().SetParent(&combos->transform(), true);
}

ENGINE_REGISTER_TYPE(Game::Combat::SpecialWeaponComboController);
ENGINE_REGISTER_TYPE(Game::Combat::CombosPlaceholder);

} // namespace Game::Combat
