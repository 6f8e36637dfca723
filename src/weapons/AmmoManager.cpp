/*
 * Keeps the hero's ammunition reserves in step with the shop's stored counts. Each container saves
 * its reserve plus the loaded rounds as one total under its item's ID, and gets the reserve back
 * by subtracting the loaded rounds. The manager scans its children for containers once, on first
 * use, and adds those it creates later to the same list. Lookups by type go through GetContainer,
 * which runs that scan first. Code elsewhere reaches the manager through the IAmmoReserves hook
 * installed at start-up.
 */
#include "src/weapons/AmmoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/StatsManager.h"
#include "src/shop/ShopManager.h"
#include "src/weapons/HeroWeapons.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

namespace Game {

namespace Weapons {

namespace {
// The hero's ammunition text shows what a change of this container did to the weapon in hand.
void RefreshHeroText(const JointAmmoContainer* container)
{
    RangedWeapon* weapon = DefaultHeroRangedWeapon();
    // A null container means any firearm in hand is refreshed. The controller needs no check,
    // since the weapon was found through it.
    if (weapon && (!container || weapon->AmmoContainer.Get() == container))
        DefaultHeroWeaponController()->UpdateAmmoText(*weapon);
}
} // namespace

void JointAmmoContainer::SetAmmoCount(int value)
{
    if (ammoCount == value)
        return;
    ammoCount = value;
    SaveAmmo();
}

void JointAmmoContainer::TakeStoredCountOr(int fresh)
{
    const Game::GameItemAmmo* item = GameItemAmmo.Get();
    // The test is whether a value exists, not whether it is above zero: a hero who has used up the
    // ammunition has a stored 0 and keeps it instead of getting a fresh stack.
    if (item && ShopManager::HasBIValue(item->ID, false)) {
        UpdateAmmo();
        return;
    }
    // Stored at once: the shop's stock of the item is this reserve, so a purchase adds to what the hero holds.
    ammoCount = fresh;
    SaveAmmo();
}

// Saves the unchanged reserve with the new loaded count: with 60 in reserve, going from 30 to 29
// loaded stores 89. Moving rounds between reserve and weapon therefore takes a call to
// SetAmmoCount as well, and the total is right again only after both.
void JointAmmoContainer::SetLoaded(int value)
{
    if (loaded == value)
        return;
    loaded = value;
    SaveAmmo();
}

void JointAmmoContainer::SaveAmmo() const
{
    if (const Game::GameItemAmmo* item = GameItemAmmo.Get())
        ShopManager::SetBIValue(item->ID, GetAmmoCount() + loaded, false);
}

void JointAmmoContainer::UpdateAmmo()
{
    // The stored total includes the loaded rounds, so they come off here: 100 stored with 30
    // loaded leaves 70. Without an item the reserve stays as it is, but the text is still
    // refreshed.
    if (const Game::GameItemAmmo* item = GameItemAmmo.Get())
        ammoCount = ShopManager::GetBIValue(item->ID, false) - loaded;
    RefreshHeroText(this);
}

void JointAmmoContainer::Declare(engine::Declaration<JointAmmoContainer>& d)
{
    d.Field("GameItemAmmo", &JointAmmoContainer::GameItemAmmo).Field("ammoCount", &JointAmmoContainer::ammoCount);
}

void JointAmmoContainer::OnApplicationPause(bool paused)
{
    if (paused)
        SaveAmmo();
}

ENGINE_REGISTER_TYPE(Game::Weapons::JointAmmoContainer);

int EnergyAmmoContainer::GetAmmoCount() const
{
    // Stamina is cut to a whole number, so 37.8 counts as 37. The reference is filled in Start;
    // until then, and for other owners, the plain count is used.
    if (const StatsManager* table = stamina.Get(); IsPlayer && table)
        return static_cast<int>(table->stamina.Current);
    return ammoCount;
}

void EnergyAmmoContainer::Start()
{
    if (!IsPlayer)
        return;
    if (const Character::CharacterController::Player* hero = Character::PlayerInteractionsManager::Player())
        stamina = hero->stats.Get();
}

void EnergyAmmoContainer::Declare(engine::Declaration<EnergyAmmoContainer>& d)
{
    d.Inherit<JointAmmoContainer>().Field("IsPlayer", &EnergyAmmoContainer::IsPlayer);
}

ENGINE_REGISTER_TYPE(Game::Weapons::EnergyAmmoContainer);

} // namespace Weapons

AmmoManager* AmmoManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<AmmoManager>();
    return instance.Get();
}

// Initialising this constant installs the hook before a manager need exist. The lambda looks the
// instance up at each call, so it does not hold on to a destroyed manager.
const bool reservesInstalled =
    IAmmoReserves::Install([]() -> IAmmoReserves* { return AmmoManager::Instance(); });

void AmmoManager::Awake() { instance = this; }

void AmmoManager::OnDestroy()
{
    // Another manager may have registered since; only the registered one clears the reference.
    if (instance.Get() == this)
        instance = nullptr;
}

void AmmoManager::Init()
{
    if (inited)
        return;
    // Set before the loop, so a call that comes back here while the containers load their counts
    // returns at once.
    inited = true;
    std::vector<Weapons::JointAmmoContainer*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (Weapons::JointAmmoContainer* container : found) {
        ammoContainers.emplace_back(container);
        container->UpdateAmmo();
    }
}

// The first container whose item has the type wins. References that no longer resolve and
// containers without an item are passed over, so a returned container has an item.
Weapons::JointAmmoContainer* AmmoManager::GetContainer(Weapons::AmmoTypes neededType)
{
    Init();
    for (const auto& ref : ammoContainers)
        if (Weapons::JointAmmoContainer* container = ref.Get())
            if (const GameItemAmmo* item = container->GameItemAmmo.Get(); item && item->AmmoType == neededType)
                return container;
    return nullptr;
}

void AmmoManager::CreateContainer(GameItemAmmo& incAmmoItem)
{
    // This lookup also runs the scan of the children before the new child exists. If the scan came
    // later, it would list the new container a second time.
    if (GetContainer(incAmmoItem.AmmoType))
        return;
    engine::GameObject* child = engine::GameObject::Create(std::string(engine::EnumName(incAmmoItem.AmmoType)));
    child->transform().SetParent(&transform(), false);
    auto* container = child->AddComponent<Weapons::JointAmmoContainer>();
    // The item must be set before the count is taken, because its ID is the key of the stored
    // value.
    container->GameItemAmmo = &incAmmoItem;
    // Registering the item must not overwrite the stock the player has saved.
    container->TakeStoredCountOr(incAmmoItem.ShopVariables.PerStackAmount);
    ammoContainers.emplace_back(container);
}

void AmmoManager::AddContainer(GameItemAmmo& incAmmoItem)
{
    // The loop below walks the list directly instead of through GetContainer, so the scan has to
    // be requested here.
    Init();
    for (const auto& ref : ammoContainers)
        if (Weapons::JointAmmoContainer* container = ref.Get())
            if (const GameItemAmmo* item = container->GameItemAmmo.Get(); item && item->ID == incAmmoItem.ID) {
                container->SetAmmoCount(container->AmmoCount() + incAmmoItem.ShopVariables.PerStackAmount);
                return;
            }
    CreateContainer(incAmmoItem);
}

void AmmoManager::AddAmmo(Weapons::AmmoTypes neededType)
{
    if (neededType == Weapons::AmmoTypes::None)
        return;
    Weapons::JointAmmoContainer* container = GetContainer(neededType);
    if (container)
        container->SetAmmoCount(container->AmmoCount() + container->GameItemAmmo->ShopVariables.PerStackAmount);
    // SetAmmoCount does not touch the text, so it is refreshed here, even when no container for
    // the type was found.
    if (Weapons::RangedWeapon* weapon = Weapons::DefaultHeroRangedWeapon(); weapon && weapon->AmmoType == neededType)
        Weapons::DefaultHeroWeaponController()->UpdateAmmoText(*weapon);
}

void AmmoManager::UpdateAmmo(Weapons::AmmoTypes neededType)
{
    if (Weapons::JointAmmoContainer* container = GetContainer(neededType))
        container->UpdateAmmo();
}

void AmmoManager::Declare(engine::Declaration<AmmoManager>&) {}

ENGINE_REGISTER_TYPE(Game::AmmoManager);

} // namespace Game
