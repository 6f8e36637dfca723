#include "src/character/PlayerSurfaceSensor.h"

#include "engine/physics/Collider.h"
#include "src/camera/UnderwaterEffect.h"
#include "src/character/IPlayerDeath.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"

namespace Game::Character {

namespace {
constexpr float HeroHeightShare = 0.9f;
}

void PlayerSurfaceSensor::Awake()
{
    SurfaceSensor::Awake();
    underwaterEffect = GlobalComponent::UnderwaterEffect::Instance();
}

void PlayerSurfaceSensor::Init()
{
    CheckSurface();
    CharacterController::Player* hero = player.Get();
    if (!hero)
        return;
    engine::Collider* collider = hero->MainCollider.Get();
    if (!collider)
        collider = hero->GetComponent<engine::Collider>();
    if (collider)
        playerHeight = HeroHeightShare * collider->GetBounds().Size().y;
    if (IPlayerDeath* deaths = IPlayerDeath::Find()) {
        engine::Ref<PlayerSurfaceSensor> self = this;
        deaths->SetResurrectListener([self](float) {
            if (self)
                self->CheckWaterTriggers();
        });
    }
}

void PlayerSurfaceSensor::FixedUpdate()
{
    CheckSurface();
    CharacterController::Player* hero = player.Get();
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (hero && interactions && interactions->inVehicle && waterHeight > groundHeight + playerHeight)
        hero->CheckDrowning();
    if (GlobalComponent::UnderwaterEffect* effect = underwaterEffect.Get(); effect && (AboveWater() || InWater()))
        effect->SetDepth(waterHeight);
}

void PlayerSurfaceSensor::Declare(engine::Declaration<PlayerSurfaceSensor>& d)
{
    d.Inherit<SurfaceSensor>().Field("player", &PlayerSurfaceSensor::player).Field("playerHeight", &PlayerSurfaceSensor::playerHeight);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerSurfaceSensor);

} // namespace Game::Character
