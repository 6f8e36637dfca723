/*
 * Drives the city car's damage by hand: built hits go straight into the car's status and built
 * contacts into its collision callback, so speeds and losses are exact numbers, not the outcome of
 * a simulated crash. The tests then read back health, smoke, engine, relations, wreck and seat,
 * stepping the world where an effect takes time. Point sounds are the exception: they are noted in
 * a static list as each one ends, so a test has to step until they are over before it counts them.
 * Cars come from the pool, and some tests rely on getting the same object back or on reading it
 * after it has left the world.
 */
#include "VehicleTestWorld.h"

#include "src/audio/PointSoundManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/IInitable.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/vehicles/CarController.h"
#include "src/vehicles/DestroyedCar.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <string>

namespace VehicleDamageTesting {
// Counts the point sounds played, by the clip each played, as each goes back to the pool.
struct SoundCounter : engine::Component, Game::GlobalComponent::IInitable {
    // Static, so it is shared by the counters on the separate sound objects and outlives a test;
    // it has to be emptied before a new count. Holding shared pointers keeps a clip comparable
    // after its source has moved on.
    static inline std::vector<std::shared_ptr<engine::AudioClip>> played;
    void Init() override {}
    // Runs when the sound object is given back, so a sound still playing is not in the list yet. A
    // source without a clip adds nothing.
    void DeInit() override
    {
        if (const auto* source = GetComponent<engine::AudioSource>(); source && source->Clip())
            played.push_back(source->Clip());
    }
    static void Declare(engine::Declaration<SoundCounter>&) {}
};
} // namespace VehicleDamageTesting

ENGINE_REGISTER_TYPE(VehicleDamageTesting::SoundCounter);

using Game::Character::DamageType;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::SmokeState;
using Game::Vehicle::VehicleStatus;
using VehicleDamageTesting::SoundCounter;
using engine::Vector3;

namespace {

// The city's car in a world with the factions, the hero (a bare one: nobody drives him) and point sounds
// that are counted as they finish.
class VehicleDamageTest : public VehicleTestWorld {
protected:
    VehicleDamageTest()
    {
        engine::GameObject* managers = engine::GameObject::Create("GameManagers");
        // Kept inactive until the factions have their relation data and the four managers sit side
        // by side; switching the object on earlier would start them half filled.
        managers->SetActive(false);
        managers->AddComponent<Game::PlayerInfoManager>();
        managers->AddComponent<Game::LevelManager>();
        factions = managers->AddComponent<Game::FactionsManager>();
        factions->m_RelationManager = engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
        interactions = managers->AddComponent<Game::Character::PlayerInteractionsManager>();
        managers->SetActive(true);
        hero = engine::GameObject::Create("Hero")->AddComponent<Game::Character::CharacterController::Player>();
        hero->Faction = Game::Faction::Player;
        // Well away from the spots where the tests put their cars, so he touches none of them
        // unless a test seats him.
        hero->transform().SetPosition({40, 0, 40});
        interactions->SetPlayer(hero);
        // The counter goes onto the sound manager's own template, so it must be there before the
        // test plays its first sound: copies made from the template then carry it.
        auto* sounds = engine::GameObject::Find("HitEffects(Clone)/PointSounds")->GetComponent<Game::Audio::PointSoundManager>();
        sounds->pointSound->AddComponent<SoundCounter>();
        SoundCounter::played.clear();
    }
    static VehicleStatus& Status(const DrivableCar& car) { return *car.GetVehicleStatus(); }
    // Every sound played so far has finished after this.
    void LetSoundsEnd() { Steps(60); }
    static int Played(const std::string& clip)
    {
        // The clips are compared by pointer, not by name: a sound counts if its source held the
        // very object that Load returns here.
        const auto wanted = engine::Resources::Load<engine::AudioClip>(clip);
        return static_cast<int>(std::count(SoundCounter::played.begin(), SoundCounter::played.end(), wanted));
    }
    // Without an owner the hit is nobody's shot, which matters for the factions: just a hit with
    // the hero as owner is held against him.
    static void Hit(VehicleStatus& status, float damage, Game::Character::HitEntity* owner = nullptr)
    {
        status.OnHit(DamageType::Bullet, owner, damage, status.transform().Position(), Vector3::Up(), 0.0f);
    }
    // A contact of the car with `other`, closing at `speed` along the car's forward axis, sliding `slide` along it.
    static engine::Collision Contact(const DrivableCar& car, engine::Collider& other, float speed, float slide = 0.0f)
    {
        engine::Collision c;
        c.collider = &other;
        // Null for a block made without mass; for a collider inside a car it is the body found
        // further up, so a contact tells a fixed wall from something with a body.
        c.rigidbody = other.gameObject().GetComponentInParent<engine::Rigidbody>();
        const Vector3 forward = car.transform().Forward();
        // The normal below is -forward, so the closing speed along it is exactly `speed`: at 10,
        // (-forward * 10) · (-forward) = 10. A negative speed means the bodies are parting. The
        // slide runs at right angles to the normal and adds nothing to the closing speed.
        c.relativeVelocity = -forward * speed + car.transform().Right() * slide;
        c.contacts.push_back({car.transform().Position() + forward * 2.1f + Vector3::Up(), -forward, 0.0f, nullptr, &other});
        return c;
    }
    engine::Collider& Block(const char* name, const char* layer, const Vector3& at, float mass = 0.0f)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(engine::Layers::NameToLayer(layer));
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        // No mass means no body at all, a fixed piece of scenery. With one, the body is kinematic:
        // it has its mass to report but neither falls nor gets pushed away while a test keeps
        // touching it.
        if (mass > 0.0f) {
            auto* body = o->AddComponent<engine::Rigidbody>();
            body->SetMass(mass);
            body->SetKinematic(true);
        }
        return *box;
    }

    // Set in the constructor and not owned: these components belong to the GameManagers and Hero
    // objects.
    Game::FactionsManager* factions = nullptr;
    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    Game::Character::CharacterController::Player* hero = nullptr;
};

} // namespace

TEST_F(VehicleDamageTest, TheSmokeFollowsTheHealthInTenthsHalvesToEven)
{
    // Tenths are rounded with halves going to the even neighbour: 0.75 is 7.5 tenths and becomes
    // 8, 0.25 is 2.5 and becomes 2, 0.05 is 0.5 and becomes 0.
    struct Case {
        float health;
        float tenths;
        SmokeState state;
    };
    // From full health down; the state of 5 % is the 25 % one kept, since no rate lies below 0.
    const Case cases[] = {{1.0f, 1.0f, SmokeState::None},   {0.75f, 0.8f, SmokeState::None},
                          {0.7f, 0.7f, SmokeState::Low},    {0.5f, 0.5f, SmokeState::Medium},
                          {0.25f, 0.2f, SmokeState::Critical}, {0.05f, 0.0f, SmokeState::Critical}};
    DrivableCar& car = PooledCar();
    VehicleStatus& status = Status(car);
    status.Immortal = true; // hits below keep the health set here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        status.Health.Current = c.health * status.Health.Max;
        EXPECT_FLOAT_EQ(status.HealthProcent(), c.tenths);
        // The second argument is the state before. Passing Critical each time shows that it does
        // not stick: full health still gives None.
        EXPECT_EQ(VehicleStatus::CalculateSmokeState(status.HealthProcent(), SmokeState::Critical), c.state);
    }
    // The same zero rate with Low before it stays Low, so zero keeps the earlier state and is not
    // a way of saying Critical.
    EXPECT_EQ(VehicleStatus::CalculateSmokeState(0.0f, SmokeState::Low), SmokeState::Low);
}

TEST_F(VehicleDamageTest, EachStateShowsItsOwnSmokeOverTheBonnetAndRepairClearsIt)
{
    DrivableCar& car = PooledCar();
    VehicleStatus& status = Status(car);
    const engine::Transform& point = status.SmokePoint->transform();
    // Null unless there is exactly one child, so an old smoke left hanging beside the new one
    // fails the checks as well as no smoke does.
    auto smoke = [&point]() -> engine::GameObject* { return point.ChildCount() == 1 ? &point.GetChild(0)->gameObject() : nullptr; };
    EXPECT_EQ(point.ChildCount(), 0);
    const float max = status.Health.Max;
    Hit(status, 0.35f * max); // 0.65 is 0.6
    EXPECT_EQ(status.CurrentSmokeState(), SmokeState::Low);
    engine::GameObject* low = smoke();
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->Name(), "SmokeLow(Clone)");
    EXPECT_TRUE(low->GetComponentInChildren<engine::ParticleSystem>()->IsPlaying());
    Hit(status, 0.2f * max); // 0.45 is 0.4
    EXPECT_EQ(status.CurrentSmokeState(), SmokeState::Medium);
    // `low` can still be read here because the smoke was switched off for reuse, not destroyed.
    EXPECT_FALSE(low->ActiveSelf()) << "the thinner smoke went back to its pool";
    ASSERT_NE(smoke(), nullptr);
    EXPECT_EQ(smoke()->Name(), "SmokeMedium(Clone)");
    EXPECT_FALSE(status.Burned());

    // More than the 0.55 of the maximum that is missing; the surplus does no harm, as health stops
    // at its maximum.
    status.Repair(max);
    EXPECT_EQ(status.CurrentSmokeState(), SmokeState::None);
    EXPECT_EQ(point.ChildCount(), 0);
}

TEST_F(VehicleDamageTest, CrashesHurtFromTheImpactSpeedUpAndSoundBelowIt)
{
    struct Case {
        const char* against;
        float speed;
        // What the car receiving the callback loses. Against another car the loss lands on that
        // one instead: at 12 m/s it loses 12 * 10 = 120 and the car itself nothing.
        float ownDamage;
        float otherDamage;
        const char* sound;
    };
    // 10 health per m/s of closing speed, from 7 m/s; the sound plays at any speed. Bodies already parting
    // hurt nobody.
    const Case cases[] = {{"wall", 6.0f, 0.0f, 0.0f, "Sounds/Hits/CarHit"},
                          {"wall", 10.0f, 100.0f, 0.0f, "Sounds/Hits/CarHit"},
                          {"wall", -10.0f, 0.0f, 0.0f, "Sounds/Hits/CarHit"},
                          {"car", 6.5f, 0.0f, 0.0f, ""},
                          {"car", 12.0f, 0.0f, 120.0f, "Sounds/Hits/CarHit"}};
    engine::Collider& wall = Block("Wall", "SimpleStaticObject", {20, 1, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.against) + " " + std::to_string(c.speed));
        DrivableCar& car = PooledCar({-20, 0, 0});
        DrivableCar& other = PooledCar({-20, 0, 10});
        Steps(5);
        // Emptied after the settling steps, so a sound that ended during them is not taken for the
        // crash's.
        SoundCounter::played.clear();
        const float own = Status(car).Health.Current, theirs = Status(other).Health.Current;
        engine::Collider& target = std::string(c.against) == "wall" ? wall : *Status(other).MainCollider;
        // Just this car gets the callback, so both losses below come from one side of the crash.
        // They are read before the world steps again and nothing else can change them.
        car.OnCollisionEnter(Contact(car, target, c.speed));
        EXPECT_FLOAT_EQ(own - Status(car).Health.Current, c.ownDamage);
        EXPECT_FLOAT_EQ(theirs - Status(other).Health.Current, c.otherDamage);
        LetSoundsEnd();
        EXPECT_EQ(Played("Sounds/Hits/CarHit"), *c.sound ? 1 : 0);
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&car.gameObject());
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&other.gameObject());
    }
}

TEST_F(VehicleDamageTest, ALightLoosePropSoundsAtMostTwiceASecond)
{
    DrivableCar& car = PooledCar();
    engine::Collider& cone = Block("Cone", "SmallDynamic", {0, 0.5f, 3}, 2.0f);
    // Touching it every step for 1.8 s: the first sound half a second in, then one each half second.
    for (int step = 0; step < 90; ++step) {
        car.OnCollisionEnter(Contact(car, cone, 3.0f));
        Steps(1);
    }
    LetSoundsEnd();
    // Sounds fall at about 0.5, 1.0 and 1.5 s; a fourth would be due at 2 s, after the 1.8 s of
    // touching are over.
    EXPECT_EQ(Played("Sounds/Hits/Punch"), 3);
    EXPECT_FLOAT_EQ(Status(car).Health.Current, Status(car).Health.Max) << "too slow to hurt";
}

TEST_F(VehicleDamageTest, ACriticalCarBurnsTenAtOnceThenTenASecondUntilRepaired)
{
    DrivableCar& car = PooledCar();
    Steps(5);
    // A driver is needed before the engine can be checked: the controller is asked for only once
    // he is in.
    car.Drive(driver);
    auto* controller = car.Controller();
    ASSERT_NE(controller, nullptr);
    VehicleStatus& status = Status(car);
    const float max = status.Health.Max;
    // 0.22 rounds to 0.2, which is Critical. The first ten are taken within the hit itself, so the
    // health is already 10 lower before a single step.
    Hit(status, 0.78f * max); // 22 % left: Critical
    EXPECT_TRUE(status.Burned());
    EXPECT_FLOAT_EQ(status.Health.Current, 0.22f * max - 10.0f);
    EXPECT_FALSE(controller->EngineEnabled());
    ASSERT_EQ(status.SmokePoint->transform().ChildCount(), 1);
    EXPECT_NE(status.SmokePoint->transform().GetChild(0)->Find("Flames"), nullptr);
    // 25 steps are half a second, too early for the next loss; the 26 after them make 51 steps,
    // 1.02 s, just past the one-second mark.
    Steps(25);
    EXPECT_FLOAT_EQ(status.Health.Current, 0.22f * max - 10.0f);
    Steps(26);
    EXPECT_FLOAT_EQ(status.Health.Current, 0.22f * max - 20.0f);
    // The base step starts only an engine water stopped again: the fire's stop lasts.
    EXPECT_FALSE(controller->EngineEnabled());

    status.Repair(max);
    EXPECT_FALSE(status.Burned());
    EXPECT_TRUE(controller->EngineEnabled());
    // Two seconds, in which a fire still burning would have cost another 20.
    Steps(100);
    EXPECT_FLOAT_EQ(status.Health.Current, max);
}

TEST_F(VehicleDamageTest, ShootingADrivenCarCountsAgainstItsDriverAParkedOneNever)
{
    DrivableCar& parked = PooledCar();
    for (int shot = 0; shot < 3; ++shot)
        Hit(Status(parked), 5.0f, hero);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Game::Faction::Police), 0.0f);

    // Ten metres off, since the parked car still stands at the origin.
    DrivableCar& driven = PooledCar({10, 0, 0});
    auto* civilian = engine::GameObject::Create("Civilian")->AddComponent<Game::Vehicle::DriverStatus>();
    civilian->Faction = Game::Faction::Civilian;
    // Setting the driver is enough to make the car count as driven; nobody has to sit in it.
    driven.CurrentDriver = civilian;
    // The ownerless shot comes before the hero's because the relation adds up: the -1 at the end
    // is then his single shot's alone.
    Hit(Status(driven), 5.0f, nullptr);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Game::Faction::Police), 0.0f) << "nobody's shot";
    Hit(Status(driven), 5.0f, hero);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Game::Faction::Police), -1.0f);
}

TEST_F(VehicleDamageTest, ADeadCarLeavesAWreckThatThrowsItsWheelsAndGoesFiveSecondsLater)
{
    DrivableCar& car = PooledCar({5, 0, 5}, 90.0f);
    Steps(20);
    VehicleStatus& status = Status(car);
    // Noted before the hit, because the car is gone from its place right after it.
    const Vector3 at = car.transform().Position();
    Hit(status, status.Health.Max * 2.0f, hero);
    EXPECT_FALSE(car.gameObject().ActiveSelf()) << "the car left the world at once";
    // The status is still readable although its car has left: the car is switched off and kept for
    // reuse.
    engine::GameObject* wreck = status.DestroyedObject();
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->ActiveSelf());
    // The offset is added along the world's axes; the car's quarter turn does not rotate it.
    EXPECT_NEAR(Vector3::Distance(wreck->transform().Position(), at + status.DestroyOffset), 0.0f, 0.01f);
    auto* destroyed = wreck->GetComponent<Game::Vehicle::DestroyedCar>();
    ASSERT_NE(destroyed, nullptr);
    // Each entry keeps a wheel with its place on the wreck. The wheels are cut loose from the
    // wreck to fly on their own, and the entry is what later brings them home.
    ASSERT_EQ(destroyed->StartedTranforms().size(), 4u);
    for (const auto& wheel : destroyed->StartedTranforms())
        EXPECT_EQ(wheel.Object->Parent(), nullptr);
    // Thrown to both sides of the wreck, as it was turned when it was left.
    const Vector3 right = wreck->transform().Right();
    Steps(1);
    for (const auto& wheel : destroyed->LeftWheels)
        EXPECT_LT(Vector3::Dot(wheel->Velocity(), right), -0.5f);
    for (const auto& wheel : destroyed->RightWheels)
        EXPECT_GT(Vector3::Dot(wheel->Velocity(), right), 0.5f);

    // With the step above that is 255 steps, 5.1 s: just past the wreck's five seconds. The wheels
    // must be back on it at their old places, or its next use would start without them.
    Steps(254);
    EXPECT_FALSE(wreck->ActiveSelf());
    for (const auto& wheel : destroyed->StartedTranforms()) {
        EXPECT_EQ(wheel.Object->Parent(), &wreck->transform());
        EXPECT_NEAR(Vector3::Distance(wheel.Object->LocalPosition(), wheel.LocalPosition), 0.0f, 1e-4f);
    }

    // Back from the pool, the car is whole again.
    DrivableCar& again = PooledCar();
    // The same address proves that this is the car that died, so its full health comes from a
    // reset and not from a new copy.
    EXPECT_EQ(&again, &car);
    EXPECT_FLOAT_EQ(Status(again).Health.Current, Status(again).Health.Max);
    EXPECT_FALSE(Status(again).IsDead());
    EXPECT_FALSE(Status(again).Burned());
}

TEST_F(VehicleDamageTest, TheHeroInAnExplodingCarIsPutOneMetreToItsLeftAndDiesOnce)
{
    DrivableCar& car = PooledCar({0, 0, 0}, 90.0f);
    Steps(20);
    hero->Health.Setup();
    hero->transform().SetParent(&car.transform(), false);
    hero->transform().SetLocalPosition({0, 0.5f, 0});
    // Taken in world space while he still sits in the car; afterwards he has no parent to measure
    // from.
    const Vector3 seat = hero->transform().Position();
    auto* standIn = engine::GameObject::Create("StandIn")->AddComponent<Game::Vehicle::DriverStatus>();
    standIn->Health.Setup();
    standIn->Init(&hero->gameObject(), car.DriverIsVulnerable());
    car.CurrentDriver = standIn;
    int deaths = 0;
    hero->DiedEvent.Add([&deaths] { ++deaths; });

    Hit(Status(car), Status(car).Health.Max * 2.0f);
    EXPECT_TRUE(hero->IsDead());
    // IsDead would also hold if he had died twice, so the event is counted.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hero->transform().Parent(), nullptr);
    // The car faces +x: its left is +z.
    EXPECT_NEAR(Vector3::Distance(hero->transform().Position(), seat + Vector3(0, 0, 1)), 0.0f, 0.01f);
}

TEST_F(VehicleDamageTest, ADummyDriverDrownsWithItsCarAndFreesTheSeat)
{
    DrivableCar& car = PooledCar();
    Steps(5);
    // An empty object, but taken from the pool, so that it can go back there: the pointer stays
    // good and his leaving shows as an inactive object.
    auto* dummy = Game::GlobalComponent::PoolManager::Instance()
                      .GetFromPool(*engine::GameObject::Create("DummyTemplate"))
                      ->AddComponent<Game::NPC::DummyDriver>();
    dummy->transform().SetParent(&car.transform(), false);
    // Has to be set before the car gets its dummy, since this status becomes the car's current
    // driver.
    dummy->DriverStatus = engine::GameObject::Create("DummyStatus")->AddComponent<Game::Vehicle::DriverStatus>();
    car.SetDummyDriver(dummy);
    // Given by hand so that its return to NoneFaction can be seen once the seat is free.
    Status(car).Faction = Game::Faction::Civilian;
    EXPECT_EQ(car.CurrentDriver.Get(), dummy->DriverStatus.Get());
    Steps(5);
    EXPECT_TRUE(dummy->gameObject().ActiveSelf()) << "on dry land he stays";

    // A river whose surface stands 1.5 m above the road.
    WaterVolume("River", {0, 1.5f, 0}, {20, 10, 20});
    Steps(30);
    EXPECT_TRUE(car.DeepInWater);
    EXPECT_FALSE(dummy->gameObject().ActiveSelf());
    EXPECT_EQ(car.DummyDriver.Get(), nullptr);
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(Status(car).Faction, Game::Faction::NoneFaction);
}

// Content that leaves out a part: the part is skipped with one warning that names the object.
TEST_F(VehicleDamageTest, ASmokeWithoutItsTemplateAndAWreckWithoutWheelsAreSkippedWithAWarning)
{
    // Listening starts before the car is switched on, since both warnings come at that moment.
    engine::LogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("BareCar");
    bare->SetActive(false);
    bare->AddComponent<engine::Rigidbody>();
    bare->AddComponent<DrivableCar>();
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform().SetParent(&bare->transform(), false);
    auto* status = body->AddComponent<VehicleStatus>();
    status->CarSmokes.push_back({SmokeState::Low, nullptr});
    // The body is its own smoke point, so a smoke shown would appear as its child.
    status->SmokePoint = body;
    bare->SetActive(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "the smoke and the missing vehicle source";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Body: the Low smoke has no template; it shows none"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "BareCar: a vehicle without a VehicleSource; sensors and zones do not see it"));
    status->Health.Setup(100.0f, 100.0f);
    // 65 of 100 rounds to 0.6, which is Low: the state changes as usual even though there is
    // nothing to show for it.
    Hit(*status, 35.0f);
    EXPECT_EQ(status->CurrentSmokeState(), SmokeState::Low);
    EXPECT_EQ(body->transform().ChildCount(), 0) << "no smoke to show";

    log.Clear();
    auto* wreck = engine::GameObject::Create("BareWreck")->AddComponent<Game::Vehicle::DestroyedCar>();
    wreck->Init();
    // The second call must stay silent: a wreck is set up again on reuse, and one warning per
    // object is enough.
    wreck->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BareWreck: a wreck without wheels throws none"));
}
