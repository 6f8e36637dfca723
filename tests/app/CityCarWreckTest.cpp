// A parked car shot to a wreck in the city, played as the play suite's scripted run under the desktop keys:
// south of the second parked car, facing its tail, the hero takes the carbine, looks up a little onto the car
// and fires a burst; the car smokes thicker with each stretch of hurt, catches fire once it is critical, burns
// on after the last shot until it explodes and leaves the world, and its wreck, its wheels thrown, is gone five
// seconds later.
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/vehicles/DestroyedCar.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace app {
namespace {

using Game::Vehicle::SmokeState;

// What one frame shows of the car and of what it left.
struct CarFrame {
    bool inWorld = false; // the car is still in the city
    float health = 0;
    SmokeState smoke = SmokeState::None;
    bool smoking = false; // a smoke object stands on the car's smoke point
    bool burning = false;
    Game::Vehicle::DestroyedCar* wreck = nullptr; // the wreck out of its pool
};

Game::Vehicle::DestroyedCar* WreckOut()
{
    std::array<Game::Vehicle::DestroyedCar*, 4> found{};
    const int count = Game::GlobalComponent::PoolManager::Instance().GetItemInUse<Game::Vehicle::DestroyedCar>(found);
    return count > 0 ? found[0] : nullptr;
}

TEST(CityCarWreckTest, ShotTheParkedCarSmokesBurnsAndExplodesIntoAWreckGoneFiveSecondsLater)
{
    const std::optional<Play> play = FindPlay("ShootAParkedCarToAWreck");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    const char* const name = "Vehicles/CityCar 2";
    engine::GameObject* car = engine::GameObject::Find(name);
    ASSERT_NE(car, nullptr);
    const engine::Ref<Game::Vehicle::VehicleStatus> status = car->GetComponentInChildren<Game::Vehicle::VehicleStatus>();
    ASSERT_TRUE(status);
    const engine::Vector3 parked = car->transform().Position() + status->DestroyOffset;
    const float replacement = status->ReplacementDestroyTime;

    std::vector<CarFrame> frames;
    while (!replay.Finished()) {
        replay.Play(1);
        CarFrame f;
        f.inWorld = engine::GameObject::Find(name) != nullptr;
        if (f.inWorld && status) {
            f.health = status->Health.Current;
            f.smoke = status->CurrentSmokeState();
            f.smoking = status->SmokePoint->transform().ChildCount() > 0;
            f.burning = status->Burned();
        }
        f.wreck = WreckOut();
        frames.push_back(f);
        // The wreck as it lands where the car stood, its wheels off.
        if (f.wreck && frames.size() > 1 && !frames[frames.size() - 2].wreck) {
            EXPECT_LT(engine::Vector3::Distance(f.wreck->transform().Position(), parked), 1.0f);
            ASSERT_EQ(f.wreck->StartedTranforms().size(), 4u);
            for (const auto& wheel : f.wreck->StartedTranforms())
                EXPECT_EQ(wheel.Object->Parent(), nullptr) << "a wheel stayed on";
        }
    }
    const std::vector<TracedFrame>& trace = replay.Trace();
    ASSERT_EQ(trace.size(), frames.size());
    auto first = [&frames](std::size_t from, auto holds) {
        for (std::size_t i = from; i < frames.size(); ++i)
            if (holds(frames[i]))
                return static_cast<int>(i);
        return -1;
    };

    // Thicker smoke at each stretch of hurt, shown on the smoke point; fire from the critical state on.
    const int low = first(0, [](const CarFrame& f) { return f.smoke == SmokeState::Low; });
    const int medium = first(0, [](const CarFrame& f) { return f.smoke == SmokeState::Medium; });
    const int critical = first(0, [](const CarFrame& f) { return f.smoke == SmokeState::Critical; });
    ASSERT_GT(low, 0) << "the shots never hurt the car";
    ASSERT_GT(medium, low);
    ASSERT_GT(critical, medium);
    for (const int i : {low, medium, critical})
        EXPECT_TRUE(frames[static_cast<std::size_t>(i)].smoking) << "no smoke shows at frame " << i;
    EXPECT_EQ(first(0, [](const CarFrame& f) { return f.burning; }), critical);

    // The last shot leaves it burning; the fire alone takes it down, 10 a second, until it explodes.
    const int gone = first(static_cast<std::size_t>(critical), [](const CarFrame& f) { return !f.inWorld; });
    ASSERT_GT(gone, critical) << "the car never exploded";
    int lastShot = gone - 1;
    while (lastShot > critical && !trace[static_cast<std::size_t>(lastShot)].InState("Shoot"))
        --lastShot;
    ASSERT_GT(gone, lastShot + 120) << "the car did not burn on after the shooting";
    const CarFrame& burning = frames[static_cast<std::size_t>(lastShot)];
    EXPECT_GT(burning.health, 0.0f);
    EXPECT_NEAR(burning.health - frames[static_cast<std::size_t>(lastShot + 120)].health, 20.0f, 10.0f);
    for (int i = lastShot; i < gone; ++i)
        ASSERT_TRUE(frames[static_cast<std::size_t>(i)].burning) << "the fire went out at frame " << i;

    // The explosion: the car leaves the world in the frame its wreck comes out, and the wreck goes back to its
    // pool five seconds later.
    ASSERT_NE(frames[static_cast<std::size_t>(gone)].wreck, nullptr);
    EXPECT_EQ(frames[static_cast<std::size_t>(gone - 1)].wreck, nullptr);
    const int wreckGone = first(static_cast<std::size_t>(gone), [](const CarFrame& f) { return f.wreck == nullptr; });
    ASSERT_GT(wreckGone, gone) << "the wreck stays";
    EXPECT_NEAR((wreckGone - gone) * CityReplay::Frame, replacement, 2 * CityReplay::Frame);
    EXPECT_EQ(engine::GameObject::Find(name), nullptr);

    // The hero stood out of the blast's reach.
    EXPECT_FLOAT_EQ(trace.back().health, trace.front().health);
    EXPECT_FALSE(Game::Character::PlayerInteractionsManager::Player()->IsDead());
}

} // namespace
} // namespace app
