#pragma once

#include "engine/core/GameObject.h"
#include "src/core/WeaponTypes.h"
#include "src/progress/PickUpManager.h"

namespace Game {

// A small object in the world that the hero collects. The kind's component says what it gives.
class PickUp : public engine::Component {
public:
    engine::Ref<engine::Transform> RotateCenter;

    // Back to the pool; destroyed when the pool does not take it.
    void ReturnPickup();

    static void Declare(engine::Declaration<PickUp>& d);
};

class MoneyPickup : public PickUp {
public:
    static void Declare(engine::Declaration<MoneyPickup>& d) { d.template Inherit<PickUp>(); }
};

class EnergyPickup : public PickUp {
public:
    static void Declare(engine::Declaration<EnergyPickup>& d) { d.template Inherit<PickUp>(); }
};

class BodyArmorPickup : public PickUp {
public:
    static void Declare(engine::Declaration<BodyArmorPickup>& d) { d.template Inherit<PickUp>(); }
};

class BulletsPickup : public PickUp {
public:
    Weapons::AmmoTypes BulletType = Weapons::AmmoTypes::None;

    static void Declare(engine::Declaration<BulletsPickup>& d);
};

class HealthPickup : public PickUp {
public:
    PickUpManager::HealthPackType HealthPackType = PickUpManager::HealthPackType::Small;

    static void Declare(engine::Declaration<HealthPickup>& d);
};

} // namespace Game
