#include "src/weapons/WeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include "src/camera/effects/EffectManager.h"
#include "src/camera/effects/FireKick.h"
#include "src/character/Player.h"
#include "src/core/PoolManager.h"
#include "src/progress/GameItem.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/shop/ShopManager.h"
#include "src/ui/UIGame.h"
#include "src/weapons/HeroWeapons.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponManager.h"

namespace Game::Weapons {

bool WeaponSlot::Available() const
{
    const GameItem* item = BuyToUnlock.Get();
    return !item || ShopManager::BoughtAlredy(*item);
}

void WeaponSlot::DeclareFields(engine::RecordFields<WeaponSlot>& f)
{
    f.Field("WeaponSlotType", &WeaponSlot::WeaponSlotType)
        .Field("WeaponPrefab", &WeaponSlot::WeaponPrefab)
        .Field("WeaponInstance", &WeaponSlot::WeaponInstance)
        .Field("Placeholder", &WeaponSlot::Placeholder)
        .Field("BuyToUnlock", &WeaponSlot::BuyToUnlock);
}

Weapon* WeaponSet::WeaponInSlot(int slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= static_cast<int>(Slots.size()))
        return nullptr;
    return Slots[static_cast<std::size_t>(slotIndex)].WeaponPrefab.Get();
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes wantedType) const
{
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].WeaponSlotType == wantedType)
            return static_cast<int>(i);
    return -1;
}

WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes wantedType)
{
    const int index = FirstSlotOfType(wantedType);
    return index < 0 ? nullptr : &Slots[static_cast<std::size_t>(index)];
}

WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes wantedType)
{
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == wantedType && !slot.WeaponPrefab)
            return &slot;
    return nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const
{
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlot& slot = Slots[i];
        const bool fits = slot.WeaponSlotType == wantedType || slot.WeaponSlotType == WeaponSlotTypes::Universal;
        if (fits && !slot.WeaponPrefab && slot.Available())
            return static_cast<int>(i);
    }
    return -1;
}

void WeaponSet::DeclareFields(engine::RecordFields<WeaponSet>& f)
{
    f.Field("Slots", &WeaponSet::Slots).Field("Locked", &WeaponSet::Locked);
}

// Requests.

void WeaponController::Attack()
{
    if (!CurrentWeapon())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(Character::HitEntity* entity)
{
    if (!CurrentWeapon())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

void WeaponController::Attack(const engine::Vector3& direction)
{
    if (!CurrentWeapon())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::AttackWithWeapon()
{
    Weapon* weapon = CurrentWeapon();
    if (!weapon)
        return;
    Character::HitEntity* owner = Owner.Get();
    switch (attackTargetParameters.AttackMethod) {
    case AttackMethod::Attack:
        weapon->Attack(owner);
        break;
    case AttackMethod::AttackByDirection:
        weapon->Attack(owner, attackTargetParameters.Direction);
        break;
    case AttackMethod::AttackEntity:
        weapon->Attack(owner, attackTargetParameters.Victim.Get());
        break;
    default:
        engine::Log::Error("Unsupported attack method!");
        break;
    }
}

void WeaponController::MeleeWeaponAttack(int attackState)
{
    if (auto* melee = dynamic_cast<MeleeWeapon*>(CurrentWeapon()))
        melee->MeleeAttack(attackState);
}

// The weapon's events.

void WeaponController::PerformAttackEvent(Weapon* weapon)
{
    weapon->PlayAttackSound(AudioSource.Get());
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon)) {
        MakeShotFlash(ranged->Muzzle.Get(), ranged->ShotSfx);
        MakeShotFireKick(ranged->FireKickPower);
    }
}

void WeaponController::InflictDamageEvent(Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                                          engine::Vector3 hitPos, engine::Vector3 hitVector, float defenceReduction)
{
    if (!victim)
        return;
    const float multiplier = player && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.0f;
    victim->OnHit(weapon->WeaponDamageType, owner, multiplier * weapon->Damage, hitPos, hitVector, defenceReduction);
}

void WeaponController::AmmoChanged(Weapon* weapon)
{
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon))
        UpdateAmmoText(*ranged);
}

void WeaponController::RechargeStarted(Weapon* weapon)
{
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon))
        ranged->PlayRechargeSound(AudioSource.Get());
}

void WeaponController::MakeShotFlash(const engine::Transform* muzzle, ShotSFXType type) const
{
    if (WeaponManager* manager = WeaponManager::Instance(); manager && muzzle)
        manager->StartShootSFX(*muzzle, type);
}

void WeaponController::MakeShotFireKick(float kickPower) const
{
    if (!player)
        return;
    using Character::CameraEffects::EffectManager;
    if (EffectManager* effects = EffectManager::Instance())
        if (auto* kick = effects->Create<Character::CameraEffects::FireKick>()) {
            kick->KickAngle = kickPower;
            kick->Play();
        }
}

void WeaponController::UpdateAmmoText(const RangedWeapon& rangedWeapon) const
{
    if (!player)
        return;
    if (engine::ui::Text* text = AmmoText.Get())
        text->SetText(rangedWeapon.AmmoCountText());
}

void WeaponController::UpdateAmmoText() const
{
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(CurrentWeapon()))
        UpdateAmmoText(*ranged);
}

void WeaponController::SetAmmoTextEnabled(bool enabled) const
{
    if (engine::ui::Text* text = AmmoText.Get())
        text->SetEnabled(enabled);
}

// Slots.

void WeaponController::SetCurrentWeapon(Weapon* weapon) { currentWeapon = weapon; }

void WeaponController::ChooseSlot(int slotIndex)
{
    if (WeaponSet.Locked || !SlotIndexInRange(slotIndex))
        return;
    if (Weapon* inHand = CurrentWeapon())
        DeInitWeapon(*inHand);
    SetCurrentWeapon(WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance.Get());
    InitWeapon();
    currentSlotIndex = slotIndex;
}

void WeaponController::ActivateFists()
{
    if (WeaponSet.Locked) {
        const Weapon* inHand = CurrentWeapon();
        const engine::ui::Image* icon = WeaponImage.Get();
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
    return slot >= 0 && CurrentWeapon() && CurrentWeapon() == WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance.Get();
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon& incWeapon)
{
    switch (incWeapon.Type) {
    case WeaponTypes::None:
        return WeaponSlotTypes::None;
    case WeaponTypes::Melee:
        return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG:
        return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun:
        return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy:
        return WeaponSlotTypes::Heavy;
    }
    return WeaponSlotTypes::Universal;
}

int WeaponController::EquipWeapon(const GameItemWeapon& weaponItem, int slotIndex, bool temporary)
{
    if (WeaponSet.Locked || !SlotIndexInRange(slotIndex))
        return -1;
    std::map<std::string, int>& loadout = PlayerStoreProfile::CurrentLoadout.Weapons;
    const std::string key = Shop::Loadout::KeyFromWeaponSlot(slotIndex);
    if (slotIndex == currentSlotIndex)
        ActivateFists();
    const auto previous = loadout.find(key);
    const int result = previous == loadout.end() ? 0 : previous->second;
    loadout[key] = weaponItem.ID;
    WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponPrefab = weaponItem.Weapon;
    UpdateWeaponSlotPlaceholder(slotIndex);
    Weapon* instance = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance.Get();
    if (auto* ranged = dynamic_cast<RangedWeapon*>(instance))
        ranged->IsFiniteAmmo = !temporary;
    if (dynamic_cast<MeleeWeapon*>(instance))
        UpdatePlayerStats();
    if (!temporary)
        PlayerStoreProfile::SaveLoadout();
    return result;
}

void WeaponController::UnEquipWeapon(int slotIndex)
{
    if (WeaponSet.Locked || !SlotIndexInRange(slotIndex))
        return;
    if (slotIndex == currentSlotIndex)
        ActivateFists();
    PlayerStoreProfile::CurrentLoadout.Weapons[Shop::Loadout::KeyFromWeaponSlot(slotIndex)] = 0;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    slot.WeaponPrefab = nullptr;
    if (Weapon* instance = slot.WeaponInstance.Get())
        GlobalComponent::PoolManager::Instance().ReturnToPool(instance);
    slot.WeaponInstance = nullptr;
    PlayerStoreProfile::SaveLoadout();
}

void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex)
{
    if (!SlotIndexInRange(slotIndex))
        return;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    auto& pool = GlobalComponent::PoolManager::Instance();
    if (Weapon* old = slot.WeaponInstance.Get())
        pool.ReturnToPool(old);
    slot.WeaponInstance = nullptr;
    Weapon* prefab = slot.WeaponPrefab.Get();
    if (!prefab)
        return;
    Weapon* instance = pool.GetFromPool<Weapon>(*prefab);
    engine::Transform& t = instance->transform();
    t.SetParent(slot.Placeholder ? &slot.Placeholder->transform() : &transform(), false);
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(engine::Vector3::One());
    slot.WeaponInstance = instance;
    instance->gameObject().SetActive(false);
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

void WeaponController::DeInitWeapon(Weapon& weapon)
{
    weapon.PerformAttackEvent.Clear();
    weapon.InflictDamageEvent.Clear();
    weapon.DeInit();
    SetAmmoTextEnabled(false);
    weapon.gameObject().SetActive(false);
}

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
    while (index < 0)
        index += count;
    InitWeapon(index % count);
}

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
    if (const engine::Delegate<> exit{this, &WeaponController::OnExitToMenu}; !UI::UIGame::OnExitInMenu.Contains(exit))
        UI::UIGame::OnExitInMenu.Add(exit);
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

void WeaponController::Deinitialization()
{
    if (Weapon* weapon = CurrentWeapon())
        weapon->DeInit();
}

void WeaponController::OnExitToMenu()
{
    if (DefaultHeroWeaponController() == this)
        Deinitialization();
}

void WeaponController::OnDestroy()
{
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
