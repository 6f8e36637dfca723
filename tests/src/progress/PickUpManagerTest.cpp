/*
 * Checks how the pickup manager turns requests for money, ammunition or health into pickups placed
 * at a point. The fixture registers three prefab templates and then wakes the managers. The tests
 * place drops and read DropedPickups, the list of what currently lies in the world. A request
 * without a matching template is reported by an exception, which is compared by its text.
 */
#include "src/progress/PickUpManager.h"

#include "src/progress/PickUp.h"

#include "support/EngineTest.h"
#include "support/ManagersRoot.h"

#include "engine/core/Resources.h"

#include <stdexcept>
#include <string>

using namespace engine;
using Game::PickUp;
using Game::PickUpManager;

namespace {

// A manager with a money pickup, 9 mm bullets and a small health pack, over a pool.
class PickUpManagerTest : public EngineTest {
protected:
    PickUpManagerTest()
    {
        // The root is local to this constructor while pool and pickups are used by the tests, so
        // the objects behind them have to outlive it.
        ManagersRoot managers;
        pool = &managers.Pool();
        pickups = managers.Add<PickUpManager>();
        for (const char* path : {"Prefabs/MoneyDrop", "Prefabs/Bullets9mm", "Prefabs/SmallHealthPack"})
            pickups->Pickups.emplace_back(Resources::LoadPrototype(path)->GetComponent<PickUp>());
        // Waking comes last, so the template list is already filled when the manager's start-up
        // code runs.
        managers.Wake();
    }

    // An empty result means that nothing was thrown. An exception of another type is not caught
    // here and fails the test.
    static std::string ErrorOf(const std::function<void()>& request)
    {
        try {
            request();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    Game::GlobalComponent::PoolManager* pool = nullptr;
    PickUpManager* pickups = nullptr;
};

TEST_F(PickUpManagerTest, EachKindIsPlacedFromItsTemplate)
{
    pickups->GenerateMoneyOnPoint({1, 0, 2});
    pickups->GenerateBulletsOnPoint({3, 0, 0}, Game::Weapons::AmmoTypes::mm9);
    pickups->GenerateHealthPackOnPoint({4, 0, 0}, PickUpManager::HealthPackType::Small);
    // This has to stop the test on failure, because the lines below index entries 0 to 2.
    ASSERT_EQ(pickups->DropedPickups().size(), 3u);
    EXPECT_NE(dynamic_cast<Game::MoneyPickup*>(pickups->DropedPickups()[0].Get()), nullptr);
    EXPECT_EQ(pickups->DropedPickups()[0]->transform().Position(), Vector3(1, 0, 2));
    EXPECT_NE(dynamic_cast<Game::BulletsPickup*>(pickups->DropedPickups()[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<Game::HealthPickup*>(pickups->DropedPickups()[2].Get()), nullptr);
}

TEST_F(PickUpManagerTest, AMissingTemplateIsNamedAndNothingIsPlaced)
{
    // The expected texts must match letter for letter, including the spelling of "Helathpack"
    // below.
    EXPECT_EQ(ErrorOf([this] { pickups->GenerateBulletsOnPoint({}, Game::Weapons::AmmoTypes::Rocket); }),
              "Pickup bullets for weapon Rocket not assigned!");
    EXPECT_EQ(ErrorOf([this] { pickups->GenerateHealthPackOnPoint({}, PickUpManager::HealthPackType::Large); }),
              "Pickup for Helathpack type of Large not assigned!");
    EXPECT_TRUE(pickups->DropedPickups().empty());
    pickups->Pickups.clear();
    // A manager made without the fixture's setup has no templates, so even the money request
    // fails.
    PickUpManager* bare = GameObject::Create("Bare")->AddComponent<PickUpManager>();
    EXPECT_EQ(ErrorOf([bare] { bare->GenerateMoneyOnPoint({}); }), "Pickup Money not assigned!");
}

TEST_F(PickUpManagerTest, TheTwentyFirstDropPushesTheOldestBack)
{
    for (int i = 0; i < PickUpManager::MaxPlacedPickups; ++i)
        pickups->GenerateMoneyOnPoint({static_cast<float>(i), 0, 0});
    // The pointer is taken before the next drop, because afterwards another pickup is at the
    // front.
    PickUp* oldest = pickups->DropedPickups().front().Get();
    pickups->GenerateMoneyOnPoint({50, 0, 0});
    EXPECT_EQ(static_cast<int>(pickups->DropedPickups().size()), PickUpManager::MaxPlacedPickups);
    EXPECT_TRUE(pickups->PickupWasTaked(*oldest));
    // The object can still be read here because it is switched off and kept by the pool, not
    // destroyed.
    EXPECT_FALSE(oldest->gameObject().ActiveSelf()) << "given back to the pool";
}

} // namespace
