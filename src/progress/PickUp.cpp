/*
 * Gives a pickup back to the pool or destroys it, and registers the pickup kinds with the engine.
 */
#include "src/progress/PickUp.h"

#include "src/core/PoolManager.h"

namespace Game {

void PickUp::ReturnPickup()
{
    // The existence test comes first, so the pool manager is asked only when there is one. The
    // fallback destroys the whole game object, not just this component.
    if (!GlobalComponent::PoolManager::InstanceExists() || !GlobalComponent::PoolManager::Instance().ReturnToPool(this))
        engine::Object::Destroy(&gameObject());
}

void PickUp::Declare(engine::Declaration<PickUp>& d) { d.Field("RotateCenter", &PickUp::RotateCenter); }

void BulletsPickup::Declare(engine::Declaration<BulletsPickup>& d)
{
    d.Inherit<PickUp>().Field("BulletType", &BulletsPickup::BulletType);
}

void HealthPickup::Declare(engine::Declaration<HealthPickup>& d)
{
    d.Inherit<PickUp>().Field("HealthPackType", &HealthPickup::HealthPackType);
}

ENGINE_REGISTER_TYPE(Game::PickUp);
ENGINE_REGISTER_TYPE(Game::MoneyPickup);
ENGINE_REGISTER_TYPE(Game::EnergyPickup);
ENGINE_REGISTER_TYPE(Game::BodyArmorPickup);
ENGINE_REGISTER_TYPE(Game::BulletsPickup);
ENGINE_REGISTER_TYPE(Game::HealthPickup);

} // namespace Game
