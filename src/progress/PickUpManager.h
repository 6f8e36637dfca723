#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/core/WeaponTypes.h"
#include "src/progress/GameItem.h"

#include <vector>

namespace Game {

class PickUp;

// The game scene's pickups: the templates by kind, the pickups dropped in the world (at most
// MaxPlacedPickups at once, the oldest giving way) and the consumables the hero's damage reads.
class PickUpManager : public engine::Component {
public:
    ENGINE_NESTED_ENUM(HealthPackType, Random = -1, Small = 0, Medium = 1, Large = 2);

    static constexpr int MaxPlacedPickups = 20;

    std::vector<engine::Ref<PickUp>> Pickups;
    engine::Ref<GameItem> HealthKitGameItem;
    engine::Ref<GameItem> BodyArmorGameItem;

    // The registered manager; throws "PickUpManager is not initialized" when there is none.
    static PickUpManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // Each throws "Pickup ... not assigned!" naming what is missing when there is no template for it.
    void GenerateMoneyOnPoint(const engine::Vector3& position);
    void GenerateBulletsOnPoint(const engine::Vector3& position, Weapons::AmmoTypes bulletsType);
    // The last energy template.
    void GenerateEnergyOnPoint(const engine::Vector3& position);
    void GenerateBodyArmorOnPoint(const engine::Vector3& position);
    void GenerateHealthPackOnPoint(const engine::Vector3& position, HealthPackType healthPackType);

    void PlacePickupPrefab(engine::GameObject& prefab, const engine::Vector3& position);
    void RegisterPickup(PickUp& pickup);
    bool PickupWasTaked(const PickUp& pickup) const;
    const std::vector<engine::Ref<PickUp>>& DropedPickups() const { return dropedPickup; }

    void Awake() override;

    static void Declare(engine::Declaration<PickUpManager>& d);

private:
    void ControllPickupsCount();

    static inline engine::Ref<PickUpManager> instance;

    std::vector<engine::Ref<PickUp>> moneyPickupPrefabs;
    std::vector<engine::Ref<PickUp>> bulletsPickupPrefabs;
    std::vector<engine::Ref<PickUp>> healthPackPrefabs;
    std::vector<engine::Ref<PickUp>> energyPackPrefabs;
    std::vector<engine::Ref<PickUp>> bodyArmorPrefabs;
    std::vector<engine::Ref<PickUp>> dropedPickup;
    std::vector<engine::Ref<PickUp>> takedPickup;
};

} // namespace Game
