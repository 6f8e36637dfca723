/*
 * Puts one weapon at a time in a character's hand, through body slots or through a plain list.
 * Both routes end in the same pair: DeInitWeapon detaches and hides the old weapon, the hand is
 * changed, and InitWeapon shows the new one, connects its events to this controller and sets the
 * icon and ammunition text. Initialization has to come first, since it finds the player and owner,
 * fills slots that have only a template and draws the fists. It also subscribes to the menu exit
 * and the owner's death, which OnDestroy undoes.
 */
#include "src/weapons/WeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "src/character/Player.h"
#include "src/core/PoolManager.h"
#include "src/ui/UIGame.h"
#include "src/weapons/HeroWeapons.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"

namespace Game::Weapons {

// Slots.

void WeaponController::SetCurrentWeapon(Weapon* weapon) { currentWeapon = weapon; }

// A slot without an instance is accepted too: the old weapon is put away, InitWeapon returns at
// once and the hand stays empty.
void WeaponController::ChooseSlot(int slotIndex)
{
    if (WeaponSet.Locked || !SlotIndexInRange(slotIndex))
        return;
    if (Weapon* inHand = CurrentWeapon())
        DeInitWeapon(*inHand);
    SetCurrentWeapon(WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance.Get());
    InitWeapon();
    // ActivateFists leaves this index alone, so it names the last slot chosen here, not
    // necessarily the one in hand.
    currentSlotIndex = slotIndex;
}

void WeaponController::ActivateFists()
{
    if (WeaponSet.Locked) {
        const Weapon* inHand = CurrentWeapon();
        const engine::ui::Image* icon = WeaponImage.Get();
        // A locked set keeps its weapon in hand; it is set up again only when the icon shows
        // another sprite, which puts its own image back.
        if (inHand && icon && icon->Sprite() != inHand->image)
            InitWeapon();
        return;
    }
    if (Weapon* inHand = CurrentWeapon())
        DeInitWeapon(*inHand);
    const WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    SetCurrentWeapon(fists ? fists->WeaponInstance.Get() : nullptr);
    InitWeapon();
}

bool WeaponController::HoldsFists() const
{
    const int slot = WeaponSet.FirstSlotOfType(WeaponSlotTypes::None);
    // Without the test for a weapon in hand, an empty hand would match a fists' slot that has no
    // instance, null against null.
    return slot >= 0 && CurrentWeapon() && CurrentWeapon() == WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance.Get();
}

// The weapon in hand.

void WeaponController::InitWeapon()
{
    Weapon* weapon = CurrentWeapon();
    if (!weapon)
        return;
    if (engine::ui::Image* icon = WeaponImage.Get())
        icon->SetSprite(weapon->image);
    weapon->gameObject().SetActive(true);
    weapon->Init();
    weapon->PerformAttackEvent.Set({this, &WeaponController::PerformAttackEvent});
    weapon->InflictDamageEvent.Set({this, &WeaponController::InflictDamageEvent});
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (ranged && ranged->EnergyCost == 0.0f) {
        ranged->AmmoChangedEvent.Set({this, &WeaponController::AmmoChanged});
        ranged->RechargeStartedEvent.Set({this, &WeaponController::RechargeStarted});
        SetAmmoTextEnabled(true);
        UpdateAmmoText(*ranged);
    } else {
        SetAmmoTextEnabled(false);
    }
}

// The handlers go first, so no attack or damage event raised during DeInit reaches this
// controller. The weapon stays the current one until the caller sets another.
void WeaponController::DeInitWeapon(Weapon& weapon)
{
    weapon.PerformAttackEvent.Clear();
    weapon.InflictDamageEvent.Clear();
    weapon.DeInit();
    SetAmmoTextEnabled(false);
    weapon.gameObject().SetActive(false);
}

// Only the object is switched off: the weapon stays current with its handlers attached, so
// ShowWeapon needs no InitWeapon.
void WeaponController::HideWeapon()
{
    if (Weapon* weapon = CurrentWeapon())
        weapon->gameObject().SetActive(false);
}

void WeaponController::ShowWeapon()
{
    if (Weapon* weapon = CurrentWeapon())
        weapon->gameObject().SetActive(true);
}

void WeaponController::CheckReloadOnWakeUp()
{
    if (auto* ranged = dynamic_cast<RangedWeapon*>(CurrentWeapon()); ranged && ranged->AmmoInCartridgeCount() <= 0)
        ranged->RechargeFinish();
}

void WeaponController::UpdatePlayerStats()
{
    if (!player || player->IsTransformer)
        return;
    meleeWeaponDamageMultipler = HeroStat(StatsList::MeleeWeaponDamage);
    // The fists as well as the melee slot: the fists are taken in hand before the hero's stats are read.
    for (const WeaponSlot& slot : WeaponSet.Slots)
        if (auto* melee = dynamic_cast<MeleeWeapon*>(slot.WeaponInstance.Get()))
            melee->UpdateStats(HeroStat(StatsList::MeleeWeaponAttackSpeed));
}

// List-based switching.

void WeaponController::GetWeapon(int index)
{
    if (Weapons.empty())
        return;
    if (index < 0 || index >= static_cast<int>(Weapons.size())) {
        // currentWeaponIndex keeps its last value here, and SwitchWeapon goes on from it.
        SetCurrentWeapon(nullptr);
        return;
    }
    currentWeaponIndex = index;
    SetCurrentWeapon(Weapons[static_cast<std::size_t>(index)].Get());
}

void WeaponController::GetWeapon(const std::string& name)
{
    for (std::size_t i = 0; i < Weapons.size(); ++i)
        if (const Weapon* weapon = Weapons[i].Get(); weapon && weapon->gameObject().Name() == name) {
            GetWeapon(static_cast<int>(i));
            return;
        }
    GetWeapon(0);
}

void WeaponController::InitWeapon(int index)
{
    if (Weapon* inHand = CurrentWeapon())
        DeInitWeapon(*inHand);
    GetWeapon(index);
    InitWeapon();
}

void WeaponController::SwitchWeapon(bool right)
{
    const int count = static_cast<int>(Weapons.size());
    if (count < 2)
        return;
    int index = currentWeaponIndex + (right ? 1 : -1);
    // The remainder of a negative number is negative in C++, so a step below zero is lifted first:
    // with 3 weapons, left from 0 gives -1, then 2. Right from 2 gives 3, and 3 % 3 is 0.
    while (index < 0)
        index += count;
    InitWeapon(index % count);
}

// Takes the first match in list order, passing over a Ranged weapon without ammunition; false
// means the hand was not touched.
bool WeaponController::ActivateWeaponByType(WeaponArchetype weapArchetype)
{
    if (Weapons.size() < 2)
        return false;
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        const Weapon* weapon = Weapons[i].Get();
        if (!weapon || weapon->Archetype != weapArchetype)
            continue;
        const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
        if (weapArchetype == WeaponArchetype::Ranged && (!ranged || ranged->AmmoCount() <= 0))
            continue;
        InitWeapon(static_cast<int>(i));
        return true;
    }
    return false;
}

void WeaponController::AddWeaponInList(Weapon* newWeapon)
{
    if (newWeapon && std::find(Weapons.begin(), Weapons.end(), newWeapon) == Weapons.end())
        Weapons.emplace_back(newWeapon);
}

void WeaponController::RemoveWeaponFromList(Weapon* oldWeapon)
{
    const auto it = std::find(Weapons.begin(), Weapons.end(), oldWeapon);
    if (it == Weapons.end())
        return;
    // The switch comes before the erase because ActivateWeaponByType refuses a list shorter than
    // two: with one melee weapon and the old one, it still sees two entries.
    ActivateWeaponByType(WeaponArchetype::Melee);
    Weapons.erase(std::find(Weapons.begin(), Weapons.end(), oldWeapon));
}

// Set-up.

void WeaponController::Initialization()
{
    player = GetComponent<Character::CharacterController::Player>();
    // A slot configured with its template alone gets its instance once, before anything is taken in hand.
    if (GlobalComponent::PoolManager::InstanceExists())
        for (std::size_t i = 0; i < WeaponSet.Slots.size(); ++i)
            if (WeaponSet.Slots[i].WeaponPrefab && !WeaponSet.Slots[i].WeaponInstance)
                UpdateWeaponSlotPlaceholder(static_cast<int>(i));
    ActivateFists();
    Owner = GetComponent<Character::HitEntity>();
    if (!Owner)
        engine::Log::Error("Can't find owner!");
    if (player && !AmmoText)
        engine::Log::Error("AmmoText is not set");
    attackTargetParameters.AttackMethod = AttackMethod::None;
    // The check keeps a repeated Initialization from subscribing twice.
    if (const engine::Delegate<> exit{this, &WeaponController::OnExitToMenu}; !UI::UIGame::OnExitInMenu.Contains(exit))
        UI::UIGame::OnExitInMenu.Add(exit);
    // watchedOwner remembers whose event holds the handler, so a changed owner is released before
    // the new one is joined, and an unchanged one is not joined again.
    if (watchedOwner.Get() != Owner.Get()) {
        if (Character::HitEntity* old = watchedOwner.Get())
            old->DiedEvent.Remove({this, &WeaponController::OnOwnerDied});
        watchedOwner = Owner;
        if (Character::HitEntity* owner = Owner.Get())
            owner->DiedEvent.Add({this, &WeaponController::OnOwnerDied});
    }
}

void WeaponController::OnOwnerDied()
{
    if (auto* melee = dynamic_cast<MeleeWeapon*>(CurrentWeapon()))
        melee->CancelHitWindows();
}

WeaponNameList WeaponController::WeaponNameInHand() const
{
    const Weapon* weapon = CurrentWeapon();
    // An empty hand gives None (-1), which is distinct from Fists (0).
    return weapon ? weapon->WeaponNameInList : WeaponNameList::None;
}

const Combat::IAimedFirearm* WeaponController::FirearmInHand() const
{
    return dynamic_cast<const RangedWeapon*>(CurrentWeapon());
}

// Does less than DeInitWeapon: the handlers, the ammunition text and the active object stay as
// they are.
void WeaponController::Deinitialization()
{
    if (Weapon* weapon = CurrentWeapon())
        weapon->DeInit();
}

void WeaponController::OnExitToMenu()
{
    // Other initialized controllers hear the same event and drop out here.
    if (DefaultHeroWeaponController() == this)
        Deinitialization();
}

void WeaponController::OnDestroy()
{
    // Both subscriptions point at this object and must not outlive it. The owner comes from
    // watchedOwner, since the public Owner may have changed after the subscription.
    UI::UIGame::OnExitInMenu.Remove({this, &WeaponController::OnExitToMenu});
    if (Character::HitEntity* owner = watchedOwner.Get())
        owner->DiedEvent.Remove({this, &WeaponController::OnOwnerDied});
}

void WeaponController::Declare(engine::Declaration<WeaponController>& d)
{
    d.Field("DebugLog", &WeaponController::DebugLog)
        .Field("AudioSource", &WeaponController::AudioSource)
        .Field("Owner", &WeaponController::Owner)
        .Field("AmmoText", &WeaponController::AmmoText)
        .Field("WeaponImage", &WeaponController::WeaponImage)
        .Field("Weapons", &WeaponController::Weapons)
        .Field("StartWeapon", &WeaponController::StartWeapon)
        .Field("WeaponSet", &WeaponController::WeaponSet);
}

ENGINE_REGISTER_TYPE(Game::Weapons::WeaponController);

} // namespace Game::Weapons
