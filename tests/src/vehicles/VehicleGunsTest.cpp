// The vehicle guns on armed bodies built as the game builds them: a tank with its turret on a hinge joint and
// a barrel with its mouth, a helicopter with a minigun point and three launch points, a walking machine with
// two laser points and a launcher point. Each body takes its gun controller from the city's template through
// the pool on Drive and gives it back on GetOut; a camera with the targeting service aims.
#include "VehicleTestWorld.h"

#include "src/camera/MultiCamera.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/combat/TargetManager.h"
#include "src/core/PoolManager.h"
#include "src/input/HelicopterControlPanel.h"
#include "src/input/MechControlPanel.h"
#include "src/input/TankControlPanel.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleAccessories.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/vehicles/guns/AutoPilotGunController.h"
#include "src/vehicles/guns/GunControllerPool.h"
#include "src/vehicles/guns/GunMounts.h"
#include "src/vehicles/guns/HelicopterGunController.h"
#include "src/vehicles/guns/MechGunController.h"
#include "src/vehicles/guns/TankGunController.h"
#include "src/weapons/RangeWeaponProjectile.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vehicle_guns_testing {

using engine::GameObject;
using engine::Vector3;
using Game::Character::HitEntity;
using Game::Vehicle::DrivableVehicle;

// An armed body: on Drive it takes its gun from the pool as the armed vehicles do, on GetOut it gives it back.
template <typename Gun>
class ArmedBody : public DrivableVehicle {
public:
    engine::Ref<GameObject> GunControllerPrefab;
    engine::Ref<Gun> gun;

    void Drive(HitEntity* driver) override
    {
        DrivableVehicle::Drive(driver);
        if (GunControllerPrefab && !gun) {
            gun = Game::Vehicle::TakeGunController<Gun>(*GunControllerPrefab, *this);
            InitGun(driver);
        }
    }
    void GetOut() override
    {
        DrivableVehicle::GetOut();
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(gun.Get());
        gun = nullptr;
    }

protected:
    virtual void InitGun(HitEntity* driver) = 0;
};

class FixtureTank final : public ArmedBody<Game::Vehicle::TankGunController>, public Game::Vehicle::ITankGunMount {
public:
    engine::Ref<GameObject> Tower, MainGun, MainGunOut;
    Game::Vehicle::TurretPoints GetTurretPoints() const override { return {Tower.Get(), MainGun.Get(), MainGunOut.Get()}; }
    static void Declare(engine::Declaration<FixtureTank>& d) { d.Inherit<DrivableVehicle>(); }

protected:
    void InitGun(HitEntity* driver) override { gun->Init(*this, driver); }
};

class FixtureHelicopter final : public ArmedBody<Game::Vehicle::HelicopterGunController>,
                                public Game::Vehicle::IHelicopterGunMount {
public:
    engine::Ref<GameObject> MinigunPoint;
    std::vector<engine::Ref<GameObject>> RocketsPoints;
    bool grounded = false;
    GameObject* GetMinigunPoint() const override { return MinigunPoint.Get(); }
    const std::vector<engine::Ref<GameObject>>& GetRocketsPoints() const override { return RocketsPoints; }
    bool IsGrounded() const override { return grounded; }
    static void Declare(engine::Declaration<FixtureHelicopter>& d) { d.Inherit<DrivableVehicle>(); }

protected:
    void InitGun(HitEntity* driver) override { gun->Init(*this, driver); }
};

class FixtureMech final : public ArmedBody<Game::Mech::MechGunController>, public Game::Vehicle::IMechGunMount {
public:
    engine::Ref<GameObject> LasergunPoint1, LasergunPoint2, LauncherPoint1;
    Game::Vehicle::MechGunPoints GetMechGunPoints() const override
    {
        return {LasergunPoint1.Get(), LasergunPoint2.Get(), LauncherPoint1.Get()};
    }
    static void Declare(engine::Declaration<FixtureMech>& d) { d.Inherit<DrivableVehicle>(); }

protected:
    // The machine's guns shoot in its seated driver's name.
    void InitGun(HitEntity*) override { gun->Init(*this); }
};

} // namespace vehicle_guns_testing

ENGINE_REGISTER_TYPE(vehicle_guns_testing::FixtureTank);
ENGINE_REGISTER_TYPE(vehicle_guns_testing::FixtureHelicopter);
ENGINE_REGISTER_TYPE(vehicle_guns_testing::FixtureMech);

namespace vehicle_guns_testing {
namespace {

using Game::Vehicle::HelicopterGunController;
using Game::Vehicle::TankGunController;
using Game::Mech::MechGunController;

constexpr const char* GunTemplates = "Prefabs/Vehicles/";

class VehicleGunsTest : public VehicleTestWorld {
protected:
    VehicleGunsTest()
    {
        GameObject* factions = GameObject::Create("Factions");
        factions->SetActive(false);
        factions->AddComponent<Game::FactionsManager>()->m_RelationManager =
            engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
        factions->SetActive(true);
        GameObject* rig = GameObject::Create("Main Camera");
        rig->SetActive(false);
        lens = rig->AddComponent<engine::Camera>();
        camera = rig->AddComponent<Game::Character::MultiCamera>();
        camera->rigCameras = {lens};
        rig->SetActive(true);
        GameObject* targeting = GameObject::Create("Targeting");
        targeting->SetActive(false);
        aiming = targeting->AddComponent<Game::Combat::TargetManager>();
        aiming->Camera = camera;
        targeting->SetActive(true);
    }
    ~VehicleGunsTest() override
    {
        for (const auto& restore : restores)
            restore();
        for (const char* button : {"Fire", "Fire2"})
            engine::VirtualInput::SetButtonUp(button);
    }

    // The camera at `from`, looking at `at`.
    void Aim(const Vector3& from, const Vector3& at) const
    {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(at);
    }
    // Steps `count` frames with the camera held at `from` looking at `at` (the driving camera follows the
    // vehicle otherwise).
    void StepsAiming(int count, const Vector3& from, const Vector3& at)
    {
        for (int i = 0; i < count; ++i) {
            Aim(from, at);
            Steps(1);
        }
    }
    static void Hold(const char* button) { engine::VirtualInput::SetButtonDown(button); }
    static void Release(const char* button) { engine::VirtualInput::SetButtonUp(button); }

    static GameObject& Child(GameObject& parent, const std::string& name, const Vector3& local)
    {
        GameObject* child = GameObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        child->transform().SetLocalPosition(local);
        return *child;
    }
    // A body's root: a kinematic hull with the damageable box below it, driven by the city car's controller,
    // its gun from the city's template `gun`; inactive until its points are in.
    template <typename Body>
    Body& Root(const char* name, const char* gun)
    {
        GameObject* root = GameObject::Create(name);
        root->SetActive(false);
        root->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        GameObject& hull = Child(*root, "Body", {0, 1, 0});
        auto* box = hull.AddComponent<engine::BoxCollider>();
        box->SetSize({3, 2, 5});
        hull.AddComponent<Game::Vehicle::VehicleStatus>()->MainCollider = box;
        hull.AddComponent<Game::Vehicle::VehicleSource>();
        auto* body = root->AddComponent<Body>();
        body->VehicleControllerPrefab = engine::Resources::LoadPrototype("Prefabs/Vehicles/CarController");
        body->GunControllerPrefab = gun ? engine::Resources::LoadPrototype(std::string(GunTemplates) + gun) : nullptr;
        return *body;
    }

    // The tank: the turret on a hinge joint about the hull's up axis, the barrel on it and the mouth at the
    // barrel's end.
    FixtureTank& Tank(bool hinged = true, const char* gun = "TankGunController")
    {
        FixtureTank& tank = Root<FixtureTank>("Tank", gun);
        GameObject& tower = Child(tank.gameObject(), "Tower", {0, 2.2f, 0});
        tower.AddComponent<engine::Rigidbody>();
        if (hinged) {
            auto* hinge = tower.AddComponent<engine::HingeJoint>();
            hinge->SetConnectedBody(tank.MainRigidbody());
            hinge->SetAxis(Vector3::Up());
        }
        GameObject& barrel = Child(tower, "MainGun", {0, 0.3f, 1.0f});
        tank.Tower = &tower;
        tank.MainGun = &barrel;
        tank.MainGunOut = &Child(barrel, "MainGunOut", {0, 0, 2.5f});
        tank.gameObject().SetActive(true);
        return tank;
    }
    FixtureHelicopter& Helicopter(int launchPoints = 3, const char* gun = "HelicopterGunController")
    {
        FixtureHelicopter& helicopter = Root<FixtureHelicopter>("Helicopter", gun);
        helicopter.MinigunPoint = &Child(helicopter.gameObject(), "MinigunPoint", {0, 0.5f, 2.5f});
        for (int i = 0; i < launchPoints; ++i)
            helicopter.RocketsPoints.emplace_back(
                &Child(helicopter.gameObject(), "RocketsPoint" + std::to_string(i), {-1.5f + 1.5f * i, 0.8f, 1.5f}));
        helicopter.gameObject().SetActive(true);
        return helicopter;
    }
    // The machine with its laser points `spread` metres to each side; its guns, like its walking front, face
    // its local -z (the lasers, hand weapons whose barrels run along their -y, tipped forward onto it). Its
    // seated driver is seatedDriver.
    FixtureMech& Mech(float spread = 1.5f, const char* gun = "MechGunController")
    {
        FixtureMech& mech = Root<FixtureMech>("Mech", gun);
        const auto turned = [](GameObject& point, const Vector3& angles) {
            point.transform().SetLocalRotation(engine::Quaternion::Euler(angles));
            return &point;
        };
        mech.LasergunPoint1 = turned(Child(mech.gameObject(), "LasergunPoint1", {-spread, 2.5f, 0}), {90, 0, 0});
        mech.LasergunPoint2 = turned(Child(mech.gameObject(), "LasergunPoint2", {spread, 2.5f, 0}), {90, 0, 0});
        GameObject& launcherArm = *turned(Child(mech.gameObject(), "LauncherArm", {0, 3.0f, 0}), {0, 180, 0});
        mech.LauncherPoint1 = &Child(launcherArm, "LauncherPoint1", {0, 0.2f, 0.5f});
        mech.gameObject().SetActive(true);
        GameObject* seat = GameObject::Create("Seat");
        seat->transform().SetParent(&mech.transform(), false);
        seatedDriver = seat->AddComponent<Game::Vehicle::DriverStatus>();
        seatedDriver->Faction = Game::Faction::Player;
        mech.CurrentDriver = seatedDriver;
        return mech;
    }
    // Hits on a damageable box of a hostile faction at `at`.
    HitEntity& Target(const Vector3& at)
    {
        GameObject* object = GameObject::Create("Target");
        object->SetActive(false);
        object->transform().SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        auto* target = object->AddComponent<HitEntity>();
        target->Faction = Game::Faction::Gang;
        object->SetActive(true);
        return *target;
    }
    // Takes a weapon off a gun's template until the test ends.
    template <typename T>
    void Unarm(engine::Ref<T>& weapon)
    {
        restores.push_back([&weapon, taken = weapon] { weapon = taken; });
        weapon = nullptr;
    }
    template <typename Panel>
    engine::ui::Image& ReloadIndicator()
    {
        GameObject* panel = GameObject::Create("Panel");
        panel->SetActive(false);
        auto* image = Child(*panel, "ReloadIndicator", {}).template AddComponent<engine::ui::Image>();
        panel->AddComponent<Panel>()->ReloadIndicator = image;
        panel->SetActive(true);
        return *image;
    }

    engine::Camera* lens = nullptr;
    Game::Character::MultiCamera* camera = nullptr;
    Game::Combat::TargetManager* aiming = nullptr;
    Game::Vehicle::DriverStatus* seatedDriver = nullptr;
    std::vector<std::function<void()>> restores;
};

// Counts the shots (each pellet) a firearm fires while it lives; the weapons are pooled, so it lets go after.
struct ShotCount {
    explicit ShotCount(Game::Weapons::RangedWeapon& weapon)
        : weapon(weapon), handler([this](Game::Weapons::Weapon*) { ++shots; })
    {
        weapon.AfterAttackEvent.Add(handler);
    }
    ~ShotCount() { weapon.AfterAttackEvent.Remove(handler); }
    ShotCount(const ShotCount&) = delete;
    ShotCount& operator=(const ShotCount&) = delete;

    Game::Weapons::RangedWeapon& weapon;
    engine::Delegate<Game::Weapons::Weapon*> handler;
    int shots = 0;
};

float LocalPitch(const engine::Transform& t)
{
    const float x = t.LocalEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x; // negative up
}

// --- helicopter ---

// The guns fire only while the helicopter flies; standing on the ground neither gun fires and the reload
// indicator keeps what it showed.
TEST_F(VehicleGunsTest, AGroundedHelicopterNeitherFiresNorFillsItsGauge)
{
    struct Case {
        bool grounded;
        bool fires;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.grounded ? "grounded" : "flying");
        engine::ui::Image& gauge = ReloadIndicator<Game::Vehicle::HelicopterControlPanel>();
        gauge.SetFillAmount(0.5f);
        FixtureHelicopter& helicopter = Helicopter();
        helicopter.grounded = c.grounded;
        helicopter.Drive(driver);
        ASSERT_NE(helicopter.gun, nullptr);
        ASSERT_NE(helicopter.gun->Minigun(), nullptr);
        Aim(helicopter.transform().Position() + Vector3(0, 3, -8), helicopter.transform().Position() + Vector3(0, 3, 60));
        const ShotCount minigun(*helicopter.gun->Minigun());
        Hold("Fire");
        Hold("Fire2");
        Steps(150);
        Release("Fire");
        Release("Fire2");
        EXPECT_EQ(minigun.shots > 0, c.fires);
        EXPECT_EQ(helicopter.gun->CurrentLauncherPointIndex() != 0, c.fires) << "a rocket left";
        EXPECT_EQ(gauge.FillAmount() != 0.5f, c.fires);
        helicopter.GetOut();
        Steps(1);
    }
}

// Rockets leave the launch points in turn, and the turn goes on from where it was after the hero gets out and
// back in.
TEST_F(VehicleGunsTest, RocketsLeaveTheLaunchPointsInTurnAlsoAfterReEntry)
{
    FixtureHelicopter& helicopter = Helicopter(3);
    Aim(helicopter.transform().Position() + Vector3(0, 3, -8), helicopter.transform().Position() + Vector3(0, 3, 60));
    std::vector<int> points;
    // Holds "Fire2" until `rockets` in all have left, noting the launch point each left from: the launcher's
    // muzzle when it fired.
    auto fire = [&](int rockets) {
        Game::Weapons::RangeWeaponProjectile* launcher = helicopter.gun->Launcher();
        Hold("Fire2");
        float last = launcher->LastAttackTime();
        for (int i = 0; i < 600 && static_cast<int>(points.size()) < rockets; ++i) {
            Steps(1);
            if (launcher->LastAttackTime() == last)
                continue;
            last = launcher->LastAttackTime();
            for (std::size_t p = 0; p < helicopter.RocketsPoints.size(); ++p)
                if (&helicopter.RocketsPoints[p]->transform() == launcher->Muzzle.Get())
                    points.push_back(static_cast<int>(p));
        }
        Release("Fire2");
    };
    helicopter.Drive(driver);
    fire(4);
    EXPECT_EQ(points, (std::vector<int>{0, 1, 2, 0}));
    helicopter.GetOut();
    Steps(5);
    helicopter.Drive(driver);
    fire(5);
    EXPECT_EQ(points, (std::vector<int>{0, 1, 2, 0, 1}));
}

// The shot direction keeps within the yaw and pitch limits of the helicopter's forward axis and never goes
// backwards: a shot aimed behind leaves forward.
TEST(HelicopterShotDirectionTest, AimedDirectionsAreKeptInFrontWithinTheLimits)
{
    engine::Runtime runtime;
    GameObject* frame = GameObject::Create("Helicopter");
    frame->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0)); // flying east
    const auto yawPitch = [](const Vector3& local) {
        return std::pair{std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg,
                         std::atan2(local.y, std::hypot(local.x, local.z)) * engine::Mathf::Rad2Deg};
    };
    const auto local = [](float yaw, float pitch) {
        const float y = yaw * engine::Mathf::Deg2Rad, p = pitch * engine::Mathf::Deg2Rad;
        return Vector3(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
    };
    struct Case {
        const char* what;
        Vector3 aimedLocal;
        float xMax, yMax;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"straight behind", {0, 0, -1}, 45, 70, 0, 0},
        {"behind and up", local(180, 20), 45, 70, 0, 20},
        {"ahead", {0, 0, 1}, 45, 70, 0, 0},
        {"inside the minigun's yaw", local(30, -10), 45, 70, 30, -10},
        {"beyond the minigun's yaw", local(60, 0), 45, 70, 45, 0},
        {"beyond the rockets' yaw", local(-30, 0), 10, 70, -10, 0},
        {"steeply down", local(0, -85), 45, 70, 0, -70},
        {"behind to the right", local(150, 0), 45, 70, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 aimed = frame->transform().TransformDirection(c.aimedLocal);
        const Vector3 shot = HelicopterGunController::LimitShotDirection(frame->transform(), aimed, c.xMax, c.yMax);
        EXPECT_NEAR(shot.Magnitude(), 1.0f, 1e-4f);
        const auto [yaw, pitch] = yawPitch(frame->transform().InverseTransformDirection(shot));
        EXPECT_NEAR(yaw, c.yaw, 0.05f);
        EXPECT_NEAR(pitch, c.pitch, 0.05f);
    }
}

// In flight, a minigun aimed behind the helicopter shoots ahead of it.
TEST_F(VehicleGunsTest, AMinigunShotAimedBehindLeavesForward)
{
    FixtureHelicopter& helicopter = Helicopter();
    helicopter.Drive(driver);
    const Vector3 at = helicopter.transform().Position();
    Aim(at + Vector3(0, 3, 8), at + Vector3(0, 3, -60));
    Game::Weapons::RangedWeapon* minigun = helicopter.gun->Minigun();
    const ShotCount shots(*minigun);
    Hold("Fire");
    ASSERT_TRUE(StepUntil([&] { return shots.shots > 0; }, 5.0f)) << "spun up and fired";
    Release("Fire");
    EXPECT_GT(minigun->LastHitDirectionVector.Normalized().z, 0.9f);
}

// --- tank ---

// The barrel follows the aim up to 25 degrees up and 10 down.
TEST_F(VehicleGunsTest, TheBarrelIsHeldWithinItsPitchLimits)
{
    struct Case {
        const char* what;
        float aimPitch; // degrees, negative up
        float barrelPitch;
    };
    for (const Case c : {Case{"30 up", -30, -25}, Case{"15 down", 15, 10}, Case{"5 up", -5, -5}, Case{"5 down", 5, 5}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* barrel = GameObject::Create("MainGun");
        barrel->transform().SetLocalEulerAngles({c.aimPitch, 0, 0});
        Game::Vehicle::TurretGun::LimitElevation(barrel->transform(), 10, 25);
        EXPECT_NEAR(LocalPitch(barrel->transform()), c.barrelPitch, 0.01f);
    }
}

// Driven, the tank's barrel turns toward what the camera aims at and stops at its limits.
TEST_F(VehicleGunsTest, TheTanksBarrelFollowsTheAimWithinItsLimits)
{
    struct Case {
        const char* what;
        Vector3 aimAt; // from the barrel
        float barrelPitch;
    };
    for (const Case c : {Case{"the sky", {0, 200, 100}, -25}, Case{"the ground close ahead", {0, -3, 6}, 10},
                         Case{"a little up", {0, 8.75f, 100}, -5}}) {
        SCOPED_TRACE(c.what);
        FixtureTank& tank = Tank();
        tank.Drive(driver);
        ASSERT_NE(tank.gun->Launcher(), nullptr);
        const Vector3 barrel = tank.MainGun->transform().Position();
        Aim(barrel + Vector3(0, 0, -0.5f), barrel + c.aimAt);
        Steps(150);
        EXPECT_NEAR(LocalPitch(tank.MainGun->transform()), c.barrelPitch, 1.0f);
        tank.GetOut();
        EXPECT_NEAR(tank.MainGun->transform().EulerAngles().x, 360.0f - 25.0f, 0.1f) << "raised when left";
        tank.gameObject().SetActive(false);
        Steps(1);
    }
}

// "Fire" shoots the launcher at the barrel's mouth; the shot kicks the turret back and the reload indicator
// drains, then refills as the launcher reloads.
TEST_F(VehicleGunsTest, TheTankFiresWithRecoilAndShowsItsReload)
{
    engine::ui::Image& gauge = ReloadIndicator<Game::GlobalComponent::TankControlPanel>();
    FixtureTank& tank = Tank();
    tank.Drive(driver);
    const Vector3 barrel = tank.MainGun->transform().Position();
    Aim(barrel + Vector3(0, 0, -0.5f), barrel + Vector3(0, 0, 100));
    Steps(25);
    Game::Weapons::RangeWeaponProjectile* launcher = tank.gun->Launcher();
    ASSERT_EQ(&launcher->transform().Parent()->gameObject(), tank.MainGunOut.Get());
    Hold("Fire");
    ASSERT_TRUE(StepUntil([&] { return launcher->LastAttackTime() > 0.0f; }, 2.0f));
    Release("Fire");
    EXPECT_LT(Vector3::Dot(tank.Tower->GetComponent<engine::Rigidbody>()->Velocity(), tank.transform().Forward()), 0.0f)
        << "kicked back";
    Steps(2);
    EXPECT_GT(gauge.FillAmount(), 0.5f) << "just fired: the reload has only begun";
    Steps(static_cast<int>(launcher->RechargeDelay / Step) + 5);
    EXPECT_LT(gauge.FillAmount(), 0.05f);
}

// --- police tank ---

// The autopilot's tank fires by itself only at a wanted player close in front of it who is not a ragdoll.
class PoliceTankGunTest : public VehicleGunsTest {
protected:
    PoliceTankGunTest()
    {
        GameObject* managers = GameObject::Create("Interactions");
        managers->SetActive(false);
        interactions = managers->AddComponent<Game::Character::PlayerInteractionsManager>();
        managers->SetActive(true);
        GameObject* o = GameObject::Create("Hero");
        o->SetActive(false);
        o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        hero = o->AddComponent<Game::Character::CharacterController::Player>();
        hero->Faction = Game::Faction::Player;
        hero->Ragdoll = engine::Resources::LoadPrototype("Prefabs/Ragdoll");
        o->SetActive(true);
        interactions->SetPlayer(hero);
        relations = engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    }
    ~PoliceTankGunTest() override
    {
        if (relations)
            relations->GetPlayerRelations(Game::Faction::Police).RelationValue = 0.0f;
    }

    // The police tank with its gun: the autopilot at the wheel, the gun's crew the driver.
    Game::Vehicle::AutoPilotGunController& PoliceTank(FixtureTank& tank)
    {
        GameObject* pilot = GameObject::Create("Autopilot");
        pilot->SetActive(false);
        pilot->transform().SetParent(&tank.transform(), false);
        autopilot = pilot->AddComponent<Game::Vehicle::Autopilot>();
        GameObject* gunObject =
            engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Vehicles/AutoPilotGunController"));
        gunObject->SetActive(false);
        gunObject->transform().SetParent(&tank.transform(), false);
        auto* gun = gunObject->GetComponent<Game::Vehicle::AutoPilotGunController>();
        gun->m_AutoPilot = autopilot;
        gunObject->SetActive(true);
        pilot->SetActive(true);
        gun->Init(tank, driver);
        return *gun;
    }

    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    Game::Character::CharacterController::Player* hero = nullptr;
    Game::Factions::RelationManager* relations = nullptr;
    Game::Vehicle::Autopilot* autopilot = nullptr;
};

TEST_F(PoliceTankGunTest, ItHoldsFireUnlessTheWantedHeroStandsCloseInFront)
{
    struct Case {
        const char* what;
        float distance;
        float angle; // off the tank's forward axis
        float standing;
        bool ragdoll;
        bool fires;
    };
    const Case cases[] = {
        {"wanted, 10 m ahead", 10, 0, -10, false, true},
        {"16 m away", 16, 0, -10, false, false},
        {"40 degrees off", 10, 40, -10, false, false},
        {"police standing 0", 10, 0, 0, false, false},
        {"a ragdoll on foot", 10, 0, -10, true, false},
    };
    ASSERT_NE(relations, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureTank& tank = Tank(true, nullptr);
        Game::Vehicle::AutoPilotGunController& gun = PoliceTank(tank);
        ASSERT_TRUE(gun.IsInit());
        gun.RotationTorque = 0; // the turret holds still: the mouth stays where the hero is placed from
        relations->GetPlayerRelations(Game::Faction::Police).RelationValue = c.standing;
        const Vector3 from = gun.Launcher()->transform().Position();
        const float a = c.angle * engine::Mathf::Deg2Rad;
        hero->transform().SetPosition({from.x + std::sin(a) * c.distance, 0, from.z + std::cos(a) * c.distance});
        if (c.ragdoll)
            hero->ReplaceOnRagdoll(true, false);
        ASSERT_EQ(hero->CurrentRagdoll() != nullptr, c.ragdoll);
        const float before = gun.Launcher()->LastAttackTime();
        Steps(75); // past the launcher's attack delay
        EXPECT_EQ(gun.Launcher()->LastAttackTime() != before, c.fires);
        if (c.ragdoll)
            hero->ClearCurrentRagdoll();
        gun.DeInit();
        EXPECT_FALSE(gun.IsInit());
        tank.gameObject().SetActive(false);
        Steps(1);
    }
}

// The gun turns the turret toward the hero by torque, to the side he stands on.
TEST_F(PoliceTankGunTest, ItSteersTheTurretTowardTheHero)
{
    relations->GetPlayerRelations(Game::Faction::Police).RelationValue = -10.0f;
    for (const float side : {-1.0f, 1.0f}) {
        FixtureTank& tank = Tank(true, nullptr);
        Game::Vehicle::AutoPilotGunController& gun = PoliceTank(tank);
        hero->transform().SetPosition({side * 20.0f, 0, 20});
        Steps(1);
        EXPECT_NEAR(gun.InputSteer(), side * 0.7f, 0.05f) << "the hero's side over his distance";
        Steps(50);
        EXPECT_GT(side * Vector3::Dot(tank.Tower->transform().Forward(), Vector3::Right()), 0.3f) << "turned his way";
        gun.DeInit();
        tank.gameObject().SetActive(false);
    }
}

// The crew out of the tank or killed: the gun holds fire.
TEST_F(PoliceTankGunTest, ItHoldsFireOnceItsCrewIsOutOrDead)
{
    relations->GetPlayerRelations(Game::Faction::Police).RelationValue = -10.0f;
    for (const bool killed : {false, true}) {
        FixtureTank& tank = Tank(true, nullptr);
        Game::Vehicle::AutoPilotGunController& gun = PoliceTank(tank);
        const Vector3 from = gun.Launcher()->transform().Position();
        hero->transform().SetPosition({from.x, 0, from.z + 10});
        (killed ? autopilot->DriverWasKilled : autopilot->DriverExit) = true;
        const float before = gun.Launcher()->LastAttackTime();
        Steps(75);
        EXPECT_EQ(gun.Launcher()->LastAttackTime(), before);
        gun.DeInit();
        tank.gameObject().SetActive(false);
    }
}

// --- walking machine ---

// With limited shot directions only the cone around the machine's backward axis is permitted.
TEST_F(VehicleGunsTest, TheMechsPermittedConeLiesAroundItsBackwardAxis)
{
    FixtureMech& mech = Mech();
    mech.Drive(driver);
    MechGunController& gun = *mech.gun;
    const auto direction = [&](float yawFromBackward) {
        return engine::Quaternion::Euler(0, 180 + yawFromBackward, 0) * mech.transform().Forward();
    };
    struct Case {
        const char* what;
        bool limited;
        Vector3 direction;
        bool permitted;
    };
    const Case cases[] = {
        {"forward, unlimited", false, mech.transform().Forward(), true},
        {"forward", true, mech.transform().Forward(), false},
        {"backward", true, direction(0), true},
        {"20 degrees off backward", true, direction(20), true},
        {"20 degrees the other way", true, direction(-20), true},
        {"30 degrees off backward", true, direction(30), false},
        {"sideways", true, direction(90), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gun.LimitedShotDirections = c.limited;
        EXPECT_EQ(gun.DirectionPermittedForShooting(c.direction), c.permitted);
    }
}

// "Fire" fires both lasers in the driver's name, each only when its own direction to the aim is permitted.
TEST_F(VehicleGunsTest, FireJudgesEachLaserByItsOwnDirection)
{
    struct Case {
        const char* what;
        float aimX; // the aimed point's side, behind the machine
        bool first, second;
    };
    // The points stand 3 m to each side: an aim 10 m behind the middle is 17 degrees off the backward axis
    // for both, one 10 m behind a point is 31 degrees off for the other.
    for (const Case c : {Case{"behind the middle", 0, true, true}, Case{"behind the first", -3, true, false},
                         Case{"behind the second", 3, false, true}}) {
        SCOPED_TRACE(c.what);
        FixtureMech& mech = Mech(3.0f);
        mech.Drive(driver);
        MechGunController& gun = *mech.gun;
        gun.LimitedShotDirections = true;
        HitEntity& target = Target(mech.transform().Position() + Vector3(c.aimX, 2.5f, -10));
        const ShotCount first(*gun.Laser(0)), second(*gun.Laser(1));
        Hold("Fire");
        // From above the guns, so the view passes over them.
        StepsAiming(30, mech.transform().Position() + Vector3(c.aimX, 4.0f, 2), target.transform().Position());
        Release("Fire");
        EXPECT_EQ(first.shots > 0, c.first);
        EXPECT_EQ(second.shots > 0, c.second);
        EXPECT_EQ(gun.Laser(0)->WeaponOwner(), seatedDriver);
        EXPECT_LT(target.Health.Current, target.Health.Max) << "the lasers' hits reach the target";
        mech.GetOut();
        mech.gameObject().SetActive(false);
        target.gameObject().SetActive(false);
        Steps(1);
    }
}

// "Fire2" sends a homing missile after the entity aimed at; the indicator fills as the launcher reloads.
TEST_F(VehicleGunsTest, TheMechsLauncherHomesOnWhatItAimsAt)
{
    engine::ui::Image& gauge = ReloadIndicator<Game::GlobalComponent::MechControlPanel>();
    FixtureMech& mech = Mech();
    mech.Drive(driver);
    HitEntity& target = Target(mech.transform().Position() + Vector3(0, 3, -30));
    Aim(mech.transform().Position() + Vector3(0, 3, 2), target.transform().Position());
    Game::Weapons::RangeWeaponProjectile* launcher = mech.gun->Launcher();
    ASSERT_EQ(launcher->Muzzle.Get(), &mech.LauncherPoint1->transform());
    Hold("Fire2");
    ASSERT_TRUE(StepUntil([&] { return launcher->LastAttackTime() > 0.0f; }, 2.0f));
    Release("Fire2");
    Steps(2);
    EXPECT_LT(gauge.FillAmount(), 0.5f);
    ASSERT_TRUE(StepUntil([&] { return target.Health.Current < target.Health.Max; }, 5.0f)) << "the missile hit";
    Steps(static_cast<int>(launcher->RechargeDelay / Step) + 5);
    EXPECT_GT(gauge.FillAmount(), 0.95f);
}

// --- bad templates ---

// A gun whose template lacks its weapon, a turret without its hinge joint, a helicopter without launch
// points: one line naming the gun's template, and the gun stays silent.
TEST_F(VehicleGunsTest, AGunMissingWhatItNeedsSaysSoAndStaysSilent)
{
    struct Case {
        const char* what;
        std::function<DrivableVehicle&()> make;
        const char* gunTemplate;
    };
    const Case cases[] = {
        {"a tank gun without its launcher",
         [&]() -> DrivableVehicle& {
             FixtureTank& tank = Tank();
             Unarm(tank.GunControllerPrefab->GetComponent<TankGunController>()->LauncherPrefab);
             return tank;
         },
         "TankGunController"},
        {"a turret without a hinge joint", [&]() -> DrivableVehicle& { return Tank(false); }, "TankGunController"},
        {"a helicopter without launch points", [&]() -> DrivableVehicle& { return Helicopter(0); },
         "HelicopterGunController"},
        {"a machine gun without its lasers",
         [&]() -> DrivableVehicle& {
             FixtureMech& mech = Mech();
             Unarm(mech.GunControllerPrefab->GetComponent<MechGunController>()->RangedWeaponPrefab);
             return mech;
         },
         "MechGunController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivableVehicle& vehicle = c.make();
        engine::LogCapture log;
        vehicle.Drive(driver);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_NE(log.Entries().front().message.find(c.gunTemplate), std::string::npos) << log.Entries().front().message;
        Hold("Fire");
        Hold("Fire2");
        Steps(20);
        Release("Fire");
        Release("Fire2");
        vehicle.GetOut();
        vehicle.gameObject().SetActive(false);
        Steps(1);
    }
}

} // namespace
} // namespace vehicle_guns_testing
