#include "VehicleTestWorld.h"

#include "src/camera/collision/IgnoreCollision.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/SectorManager.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

using Game::Vehicle::DrivableCar;
using engine::Vector3;

namespace {

class DrivableVehicleTest : public VehicleTestWorld {
protected:
    void Wall(const char* name, const Vector3& at)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(engine::Layers::NameToLayer("SimpleStaticObject"));
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize({6, 4, 0.5f});
    }
    static int Mask() { return engine::Layers::GetMask({"SimpleStaticObject"}); }
};

} // namespace

TEST_F(DrivableVehicleTest, TheDoorTestSendsTheDriverLeftThenRightThenUp)
{
    DrivableCar& car = Car({0, 0, 0}, 90.0f); // facing +x: its left is +z, its right -z
    Steps(5);
    Vector3 offset;
    EXPECT_FALSE(car.IsDoorBlockedOffset(Mask(), car.transform(), offset, true));
    EXPECT_NEAR((offset - Vector3{0, 0, car.ExitLeftMinDistance}).Magnitude(), 0.0f, 1e-3f);
    Wall("Left", {0, 1, 1.3f});
    EXPECT_TRUE(car.IsDoorBlockedOffset(Mask(), car.transform(), offset, true));
    EXPECT_NEAR((offset - Vector3{0, 0, -car.ExitRightMinDistance}).Magnitude(), 0.0f, 1e-3f);
    Wall("Right", {0, 1, -1.3f});
    EXPECT_TRUE(car.IsDoorBlockedOffset(Mask(), car.transform(), offset, true));
    EXPECT_NEAR((offset - car.transform().Up() * 3.0f).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(DrivableVehicleTest, OnlyTheFullExitTestProbesTheDoorBox)
{
    DrivableCar& car = Car();
    Steps(5);
    // A post beside the main door, below the ray the horizontal test casts.
    engine::GameObject* post = engine::GameObject::Create("Post");
    post->SetLayer(engine::Layers::NameToLayer("SimpleStaticObject"));
    post->transform().SetPosition(car.VehiclePoints.EnterFromPositions[0]->Position() + Vector3{0, 0.3f, 0});
    post->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.6f, 0.2f});
    Vector3 offset;
    EXPECT_FALSE(car.IsDoorBlockedOffset(Mask(), car.transform(), offset, true));
    EXPECT_TRUE(car.IsDoorBlockedOffset(Mask(), car.transform(), offset, false));
}

TEST_F(DrivableVehicleTest, SidesAndExitPointsFollowTheBody)
{
    DrivableCar& car = Car({5, 0, 5}, 0.0f);
    Steps(5);
    // "On the left" means nearer the body's right axis; the exit to the left is the other door.
    EXPECT_TRUE(car.PointOnTheLeft({8, 0, 5}));
    EXPECT_FALSE(car.PointOnTheLeft({2, 0, 5}));
    EXPECT_NEAR(car.GetExitPosition(false).x, 5.0f - 1.6f, 1e-3f);
    EXPECT_NEAR(car.GetExitPosition(true).x, 5.0f + 1.6f, 1e-3f);
}

TEST_F(DrivableVehicleTest, TheInertiaIsThatOfTheStatusBox)
{
    DrivableCar& car = Car();
    Steps(2);
    car.ApplyCenterOfMass(car.VehiclePoints.CenterOfMass.Get());
    const engine::Rigidbody& body = *car.MainRigidbody();
    const float k = body.Mass() * 0.083f;
    // The body's collider is 1.8 x 1.1 x 4.2.
    EXPECT_NEAR(body.InertiaTensor().x, k * (1.1f * 1.1f + 4.2f * 4.2f), 1.0f);
    EXPECT_NEAR(body.InertiaTensor().y, k * (1.8f * 1.8f + 4.2f * 4.2f), 1.0f);
    EXPECT_NEAR(body.InertiaTensor().z, k * (1.8f * 1.8f + 1.1f * 1.1f), 1.0f);
    EXPECT_NEAR((body.CenterOfMass() - Vector3{0, 0.45f, 0.1f}).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(DrivableVehicleTest, APooledVehicleWithoutAControllerTemplateRefusesToStart)
{
    DrivableCar& car = Car();
    car.VehicleControllerPrefab = nullptr;
    try {
        car.Init();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CityCar(Clone) DrivableVehicle is missing VehicleControllerPrefab");
    }
}

TEST_F(DrivableVehicleTest, WhileDrivenTheViewCollisionLooksThroughTheCar)
{
    DrivableCar& car = Car();
    Steps(2);
    car.Drive(driver);
    auto* marker = car.GetVehicleStatus()->GetComponent<Game::Character::Collision::IgnoreCollision>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->Enabled());
    car.GetOut();
    EXPECT_FALSE(marker->Enabled());
}

// Every 10 s a vehicle outside the active sectors leaves the world, unless the hero drives it or is getting
// in or out of it: the grid of 10 x 10 sectors of 100 m round the origin follows a camera at the origin, so
// the active block reaches from -100 to 200 m along each axis. A vehicle's first check comes at once.
TEST_F(DrivableVehicleTest, TheTenSecondCheckRemovesAFarCarButNeverTheHeros)
{
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* grid = engine::GameObject::Create("Sectors");
    grid->SetActive(false);
    grid->AddComponent<Game::GlobalComponent::SectorManager>()->SectorUpdateTime = 0.0f;
    auto* interactions = grid->AddComponent<Game::Character::PlayerInteractionsManager>();
    grid->SetActive(true);
    Steps(1);

    DrivableCar& near = PooledCar({20, 0, 20});
    DrivableCar& far = PooledCar({320, 0, 320});
    DrivableCar& heros = PooledCar({-330, 0, 300});
    heros.Drive(driver);
    interactions->LastDrivableVehicle = &heros;
    interactions->inVehicle = true;
    Steps(2);
    EXPECT_FALSE(far.gameObject().ActiveSelf()) << "back to its pool";
    EXPECT_TRUE(near.gameObject().ActiveSelf());
    EXPECT_TRUE(heros.gameObject().ActiveSelf());

    // Out of it and walking away, the hero leaves it to the next check.
    interactions->inVehicle = false;
    heros.GetOut();
    Steps(490);
    EXPECT_TRUE(heros.gameObject().ActiveSelf());
    Steps(20);
    EXPECT_FALSE(heros.gameObject().ActiveSelf());
    EXPECT_TRUE(near.gameObject().ActiveSelf());
}
