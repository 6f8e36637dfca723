// The generated city's street props as the game opens it: the stash shows only those of the active block of
// sectors, and a rocket fired into a street corner, or by the hero from its launcher, scatters the props.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/combat/TargetManager.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/props/PseudoDynamicObject.h"
#include "src/props/StashManager.h"
#include "src/weapons/RangeWeaponProjectile.h"
#include "src/weapons/WeaponController.h"
#include "src/weapons/projectiles/BallisticProjectile.h"

#include "support/TestProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using Game::GlobalComponent::PseudoDynamicObject;
using Game::GlobalComponent::SectorManager;

namespace {

// Runs against the real "Game" scene, loaded afresh for each test with two physics steps already
// behind it. One test compares every street prop's shown state with the sector grid. The other two
// put a rocket in flight, step two seconds of game time, and then check that the rocket is back in
// its pool and that props have turned dynamic and moved. Nothing advances between StepFrames
// calls, so what a test reads before stepping is the state the launch starts from.
class CityStreetPropsTest : public ::testing::Test {
protected:
    // The data directory is set first because the layer table and the scene are loaded after it.
    // The checks here are non-fatal, since fatal gtest assertions can't be used in a constructor,
    // so the test body still runs after a failed load.
    CityStreetPropsTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
        // Must exist before the scene loads in order to catch its messages; each entry caught
        // becomes a test failure.
        LogCapture log;
        EXPECT_TRUE(SceneManager::LoadSceneNow("Game").IsValid());
        for (const LogEntry& entry : log.Entries())
            ADD_FAILURE() << entry.message;
        pool = &Game::GlobalComponent::PoolManager::Instance();
        runtime.StepFrames(2, 0.02f);
    }
    // Runs before the members are destroyed, so the runtime and profile still exist when the path
    // is reset.
    ~CityStreetPropsTest() override { Paths::SetDataDirectory({}); }

    // With includeHidden the list also holds inactive props; without it, just the shown ones. The
    // scene must contain an object named "StreetProps".
    static std::vector<PseudoDynamicObject*> Props(bool includeHidden)
    {
        return GameObject::Find("StreetProps")->GetComponentsInChildren<PseudoDynamicObject>(includeHidden);
    }

    // Declared before the runtime, so it is built first and destroyed last.
    TestProfile profile;
    Runtime runtime;
    Game::GlobalComponent::PoolManager* pool = nullptr;
};

TEST_F(CityStreetPropsTest, OnlyTheStreetPropsOfTheActiveSectorsAreShown)
{
    const SectorManager& grid = SectorManager::Instance();
    const std::vector<int> active = grid.GetAllActiveSectors();
    const std::vector<PseudoDynamicObject*> all = Props(true);
    ASSERT_GT(all.size(), 1000u);
    std::size_t shown = 0;
    for (const PseudoDynamicObject* prop : all) {
        // Compared for equality below, so a hidden prop in an active sector fails just as a shown
        // one outside does.
        const bool inActive = std::ranges::find(active, grid.GetSector(prop->transform().Position())) != active.end();
        EXPECT_EQ(prop->gameObject().ActiveSelf(), inActive) << prop->gameObject().Name();
        shown += prop->gameObject().ActiveSelf() ? 1 : 0;
    }
    // Without this, an empty list of active sectors with every prop hidden would pass the loop.
    EXPECT_GT(shown, 0u);
    // Fewer than a fifth may be shown: of 1001 props, 200 pass (1000 < 1001) and 201 fail.
    EXPECT_LT(shown * 5, all.size());
}

TEST_F(CityStreetPropsTest, ARocketFiredIntoAStreetCornerScattersThePropsThere)
{
    // The shown prop nearest the camera's start, struck at 1 m by a rocket coming from half a metre aside.
    const Vector3 camera = GameObject::FindWithTag("MainCamera")->transform().Position();
    std::vector<PseudoDynamicObject*> shown = Props(false);
    ASSERT_FALSE(shown.empty());
    const PseudoDynamicObject* struck = *std::ranges::min_element(shown, {}, [&camera](const PseudoDynamicObject* p) {
        return Vector3::Distance(p->transform().Position(), camera);
    });
    const Vector3 spot = struck->transform().Position() + Vector3(0, 1, 0);
    // Props between 6 and 14 m from the spot go in neither list, so the blast's edge is not
    // judged. The struck prop is 1 m from the spot and so counts as near.
    std::vector<const PseudoDynamicObject*> near, far;
    for (const PseudoDynamicObject* prop : shown) {
        const float distance = Vector3::Distance(prop->transform().Position(), spot);
        if (distance < 6.0f)
            near.push_back(prop);
        else if (distance > 14.0f)
            far.push_back(prop);
    }

    GameObject* rocket = pool->GetFromPool(*Resources::LoadPrototype("Prefabs/Weapons/Rocket"), spot + Vector3(0.5f, 0, 0));
    // At 20 m/s the half metre to the spot takes 0.025 s, within the second step.
    rocket->GetComponent<Rigidbody>()->AddForce({-20, 0, 0}, ForceMode::VelocityChange);
    rocket->GetComponent<Game::Weapons::BallisticProjectile>()->Init(nullptr, -1.0f, -1.0f,
                                                                      Game::Character::DamageType::Explosion, 0.0f);
    runtime.StepFrames(100, 0.02f);

    EXPECT_EQ(pool->GetConfig("Rocket")->ItemsInUse(), 0);
    ASSERT_FALSE(near.empty());
    for (const PseudoDynamicObject* prop : near) {
        EXPECT_TRUE(prop->AlreadyDynamic()) << prop->gameObject().Name();
        EXPECT_GT(Vector3::Distance(prop->transform().Position(), prop->InitialPosition()), 0.5f) << prop->gameObject().Name();
    }
    for (const PseudoDynamicObject* prop : far)
        EXPECT_FALSE(prop->AlreadyDynamic()) << prop->gameObject().Name();
}

TEST_F(CityStreetPropsTest, TheHeroFiresARocketFromItsLauncherAtTheStreetPropsAndScattersThem)
{
    auto* hero = Game::Character::PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(Game::Combat::TargetManager::Instance(), nullptr) << "launches need the city's targeting service";
    auto* controller = hero->GetComponent<Game::Weapons::WeaponController>();
    ASSERT_NE(controller, nullptr);
    GameObject* launcherObject =
        GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Weapons/RocketLauncher"), &hero->transform());
    // Held at shoulder height, so the rocket leaves above the pavement.
    launcherObject->transform().SetLocalPosition({0, 1.4f, 0.3f});
    auto* launcher = launcherObject->GetComponent<Game::Weapons::RangeWeaponProjectile>();
    launcher->ShootAlarmRange = 0.0f;
    controller->AddWeaponInList(launcher);
    // Selects the last entry, where the launcher is expected after being added: with three
    // weapons, index 2.
    controller->InitWeapon(static_cast<int>(controller->Weapons.size()) - 1);
    runtime.StepFrames(80, 0.02f); // past the launcher's delay

    // The shown prop nearest the hero that the muzzle sees with nothing in between.
    const Vector3 muzzle = launcher->Muzzle->Position();
    const PseudoDynamicObject* target = nullptr;
    // Starting at 40 limits the search to props between 4 and 40 m from the muzzle.
    float nearest = 40.0f;
    for (const PseudoDynamicObject* prop : Props(false)) {
        const Vector3 aim = prop->transform().Position() + Vector3(0, 0.5f, 0);
        const float distance = Vector3::Distance(aim, muzzle);
        RaycastHit hit;
        // The ray runs 1 m past the aim point so it can still meet a collider lying slightly
        // beyond it. The hit is read only once the cast succeeds, and a wall in front fails the
        // comparison because its collider belongs to something else.
        if (distance < nearest && distance > 4.0f && Physics::Raycast(muzzle, aim - muzzle, hit, distance + 1.0f) &&
            hit.collider->gameObject().GetComponent<PseudoDynamicObject>() == prop) {
            nearest = distance;
            target = prop;
        }
    }
    ASSERT_NE(target, nullptr) << "no street prop in sight of the hero";
    // Uses the same raised aim point as the sight check, so the shot is directed along the line
    // found clear.
    controller->Attack(target->transform().Position() + Vector3(0, 0.5f, 0) - muzzle);
    controller->AttackWithWeapon();
    const auto* rockets = pool->GetConfig("Rocket");
    ASSERT_NE(rockets, nullptr) << "no rocket was launched";
    // Counted before any further step, while the rocket is still in flight.
    EXPECT_EQ(rockets->ItemsInUse(), 1);
    runtime.StepFrames(100, 0.02f);

    EXPECT_EQ(rockets->ItemsInUse(), 0);
    EXPECT_TRUE(target->AlreadyDynamic());
    EXPECT_GT(Vector3::Distance(target->transform().Position(), target->InitialPosition()), 0.5f);
}

} // namespace
