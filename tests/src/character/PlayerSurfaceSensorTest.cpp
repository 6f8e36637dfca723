/*
 * Places a player's surface sensor in a stepped physics world and checks what it measures, how it
 * drowns the hero and what it reports. The fixture builds a river with a hero hanging in it, then
 * links hero, collider, sensor and interactions manager before the hero is initialised. The tests
 * step that shared world and read the outcome from the sensor, the hero's health or the underwater
 * effect.
 */
#include "tests/src/character/SensorTestWorld.h"

#include "engine/core/Transform.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerSurfaceSensor.h"
#include "src/camera/UnderwaterEffect.h"

using Game::Character::PlayerInteractionsManager;
using Game::Character::PlayerSurfaceSensor;
using Game::Character::CharacterController::Player;

namespace PlayerSurfaceSensorTesting {

// The hero, 1.8 m tall, in a river 6 m deep over its bed, with its surface sensor.
class PlayerSurfaceSensorTest : public SensorTestWorld {
protected:
    PlayerSurfaceSensorTest()
    {
        Ground("RiverBed", {0, -6, 0}, {20, 1, 20});
        // The box hangs from 0 down to the bed's top at -6, so the hero at -3 has 3 m of water
        // above it. Its body is kinematic and does not sink between steps.
        Water("River", {0, 0, 0}, {20, 6, 20});
        interactions = engine::GameObject::Create("Managers")->AddComponent<PlayerInteractionsManager>();
        hero = Sensor<Player>("Hero", {0, -3, 0});
        auto* capsule = hero->gameObject().AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(2.0f);
        hero->MainCollider = capsule;
        sensor = hero->gameObject().AddComponent<PlayerSurfaceSensor>();
        sensor->SurfaceLayerMask = engine::Layers::GetMask({"Terrain", "Water"});
        sensor->CheckingRayLenght = 10.0f;
        sensor->player = hero;
        interactions->SetPlayer(hero);
        hero->Initialization(true, false);
    }

    PlayerInteractionsManager* interactions = nullptr;
    Player* hero = nullptr;
    PlayerSurfaceSensor* sensor = nullptr;
};

TEST_F(PlayerSurfaceSensorTest, TheHeroHeightComesFromItsCollider)
{
    Steps(1);
    sensor->Init();
    EXPECT_NEAR(sensor->playerHeight, 0.9f * 2.0f, 1e-4f);
}

TEST_F(PlayerSurfaceSensorTest, AHeroInASunkVehicleDrownsInTenSeconds)
{
    for (bool inVehicle : {false, true}) {
        SCOPED_TRACE(inVehicle);
        interactions->inVehicle = inVehicle;
        // Seated, the hero component is off and its sensor alone checks for drowning.
        hero->SetEnabled(!inVehicle);
        hero->Health.Setup();
        Steps(51); // one second after the first step in the water
        // Losing 10 points in one second empties 100 in ten seconds.
        EXPECT_NEAR(100.0f - hero->Health.Current, inVehicle ? 10.0f : 0.0f, 0.5f);
    }
}

TEST_F(PlayerSurfaceSensorTest, TheHeroInWaterReportsTheSurfaceToTheUnderwaterLook)
{
    auto* effect = engine::GameObject::Create("Underwater")->AddComponent<Game::GlobalComponent::UnderwaterEffect>();
    // The effect must exist first, because the sensor is expected to hold it as soon as it is
    // added.
    auto* diverSensor = Sensor<PlayerSurfaceSensor>("Diver", {5, -3, 5});
    EXPECT_EQ(diverSensor->underwaterEffect.Get(), effect);
    diverSensor->SurfaceLayerMask = engine::Layers::GetMask({"Terrain", "Water"});
    effect->SetEnabled(false); // its frame would use the report up
    Steps(2);
    // The expected 0 is the y of the river's surface, not the 3 m between it and the diver.
    EXPECT_NEAR(effect->Depth(), 0.0f, 1e-4f);
}

} // namespace PlayerSurfaceSensorTesting
