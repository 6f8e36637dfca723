/*
 * Places pickups in the world from templates and limits how many lie there at once. Waking sorts
 * the templates by kind; each Generate method picks one and throws when it finds none. All of them
 * place through the pool and then register the result, which may send the oldest pickup back. Two
 * lists carry the state: pickups placed, oldest first, and pickups marked as taken.
 */
#include "src/progress/PickUpManager.h"

#include "engine/math/Random.h"
#include "src/core/NotInitializedException.h"
#include "src/core/PoolManager.h"
#include "src/progress/PickUp.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game {

PickUpManager& PickUpManager::Instance()
{
    if (!instance)
        throw NotInitializedException("PickUpManager");
    return *instance;
}

void PickUpManager::Awake()
{
    instance = this;
    for (const engine::Ref<PickUp>& pickup : Pickups) {
        PickUp* kind = pickup.Get();
        // A template goes into the list of the first kind that matches; an empty reference or a
        // plain PickUp goes into none.
        if (dynamic_cast<BulletsPickup*>(kind))
            bulletsPickupPrefabs.push_back(pickup);
        else if (dynamic_cast<HealthPickup*>(kind))
            healthPackPrefabs.push_back(pickup);
        else if (dynamic_cast<MoneyPickup*>(kind))
            moneyPickupPrefabs.push_back(pickup);
        else if (dynamic_cast<EnergyPickup*>(kind))
            energyPackPrefabs.push_back(pickup);
        else if (dynamic_cast<BodyArmorPickup*>(kind))
            bodyArmorPrefabs.push_back(pickup);
    }
}

void PickUpManager::GenerateMoneyOnPoint(const engine::Vector3& position)
{
    if (moneyPickupPrefabs.empty() || !moneyPickupPrefabs.front())
        throw std::runtime_error("Pickup Money not assigned!");
    PlacePickupPrefab(moneyPickupPrefabs.front()->gameObject(), position);
}

void PickUpManager::GenerateBulletsOnPoint(const engine::Vector3& position, Weapons::AmmoTypes bulletsType)
{
    // The first template in the order of Pickups with this ammunition type is used; later ones of
    // the same type are never reached.
    auto found = std::find_if(bulletsPickupPrefabs.begin(), bulletsPickupPrefabs.end(), [bulletsType](const auto& p) {
        const auto* bullets = dynamic_cast<const BulletsPickup*>(p.Get());
        return bullets && bullets->BulletType == bulletsType;
    });
    if (found == bulletsPickupPrefabs.end())
        throw std::runtime_error("Pickup bullets for weapon " + std::string(engine::EnumName(bulletsType)) + " not assigned!");
    PlacePickupPrefab((*found)->gameObject(), position);
}

void PickUpManager::GenerateEnergyOnPoint(const engine::Vector3& position)
{
    // The last energy template is the one used, where money and body armour use their first.
    if (energyPackPrefabs.empty() || !energyPackPrefabs.back())
        throw std::runtime_error("Energy prefab not assigned!");
    PlacePickupPrefab(energyPackPrefabs.back()->gameObject(), position);
}

void PickUpManager::GenerateBodyArmorOnPoint(const engine::Vector3& position)
{
    if (bodyArmorPrefabs.empty() || !bodyArmorPrefabs.front())
        throw std::runtime_error("Pickup BodyArmor not assigned!");
    PlacePickupPrefab(bodyArmorPrefabs.front()->gameObject(), position);
}

void PickUpManager::GenerateHealthPackOnPoint(const engine::Vector3& position, HealthPackType healthPackType)
{
    // Random is settled before the search, so templates are compared with the drawn type. The
    // error below names the type asked for, so a failed draw is reported as Random.
    const HealthPackType type =
        healthPackType == HealthPackType::Random ? static_cast<HealthPackType>(engine::Random::Range(0, 3)) : healthPackType;
    auto found = std::find_if(healthPackPrefabs.begin(), healthPackPrefabs.end(), [type](const auto& p) {
        const auto* health = dynamic_cast<const HealthPickup*>(p.Get());
        return health && health->HealthPackType == type;
    });
    if (found == healthPackPrefabs.end())
        throw std::runtime_error("Pickup for Helathpack type of " + std::string(engine::EnumName(healthPackType)) +
                                 " not assigned!");
    PlacePickupPrefab((*found)->gameObject(), position);
}

void PickUpManager::PlacePickupPrefab(engine::GameObject& prefab, const engine::Vector3& position)
{
    engine::GameObject* placed = GlobalComponent::PoolManager::Instance().GetFromPool(prefab, position);
    // Sets the rotation to identity, whatever rotation the object came out of the pool with.
    placed->transform().SetPositionAndRotation(position, engine::Quaternion::Identity());
    // An object without a PickUp component on it is still placed, but does not count towards the
    // limit.
    if (PickUp* pickup = placed->GetComponent<PickUp>())
        RegisterPickup(*pickup);
}

void PickUpManager::ControllPickupsCount()
{
    // Destroyed pickups go first: they would otherwise use up the limit, and the front entry
    // dereferenced below could be one of them.
    std::erase_if(dropedPickup, [](const engine::Ref<PickUp>& p) { return !p; });
    // Makes room for one newcomer: if the limit were 10 with 10 lying there, the oldest would go,
    // leaving 9, and registering would bring the count back to 10.
    if (static_cast<int>(dropedPickup.size()) < MaxPlacedPickups)
        return;
    // New pickups are appended at the end, so the front is the one placed longest ago. The copy
    // keeps hold of it after its entry is erased.
    engine::Ref<PickUp> oldest = dropedPickup.front();
    dropedPickup.erase(dropedPickup.begin());
    takedPickup.push_back(oldest);
    oldest->ReturnPickup();
}

void PickUpManager::RegisterPickup(PickUp& pickup)
{
    // Room is made before the newcomer is appended, so the count does not exceed a positive limit.
    ControllPickupsCount();
    dropedPickup.emplace_back(&pickup);
    // A pooled object can be placed again, so its old mark is removed; otherwise PickupWasTaked
    // would report the newly placed pickup as taken. Entries whose object is gone are cleared
    // along with it.
    std::erase_if(takedPickup, [&pickup](const engine::Ref<PickUp>& p) { return !p || p.Get() == &pickup; });
}

bool PickUpManager::PickupWasTaked(const PickUp& pickup) const
{
    // Compares the object itself, not its kind, so the answer holds only until that object is
    // registered again.
    return std::any_of(takedPickup.begin(), takedPickup.end(), [&pickup](const auto& p) { return p.Get() == &pickup; });
}

void PickUpManager::Declare(engine::Declaration<PickUpManager>& d)
{
    d.Field("Pickups", &PickUpManager::Pickups)
        .Field("HealthKitGameItem", &PickUpManager::HealthKitGameItem)
        .Field("BodyArmorGameItem", &PickUpManager::BodyArmorGameItem);
}

ENGINE_REGISTER_TYPE(Game::PickUpManager);

} // namespace Game
