// The transformer in the city, played as scripted runs. Under the desktop keys the hero becomes the
// transformer (the development key), turns into his car with Action, drives it up his street, turns back into
// the robot where he stopped, hurt by what hit the car, and walks on. In the fast-spawn area east of the centre a
// transformer car comes for the hero standing there, stops near him and turns into a robot that fights him.
#include "app/CityReplay.h"
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableCarForTransformer.h"
#include "src/vehicles/Transformer.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace app {
namespace {

using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::Transformer;
using Game::Vehicle::TransformerForm;

constexpr int Second = 60;

// What one frame of the run shows of the hero.
struct HeroFrame {
    bool transformer = false;
    TransformerForm form = TransformerForm::Robot;
    bool transformating = false;
    bool inCar = false;
    engine::Vector3 position;
    float health = 0.0f;
};

TEST(CityTransformerTest, TheHeroTurnsIntoHisCarDrivesItAndTurnsBackIntoTheRobot)
{
    if (!CITY_DEVELOPMENT_TOOLS)
        GTEST_SKIP() << "the key that makes the hero the transformer is a development aid";
    const std::optional<Play> play = FindPlay("TurnIntoTheCarAndBack");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    std::vector<HeroFrame> frames;
    bool hit = false;
    while (!replay.Finished()) {
        replay.Play(1);
        HeroFrame f;
        if (auto* hero = PlayerInteractionsManager::Player()) {
            f.position = hero->transform().Position();
            f.health = hero->Health.Current;
            if (const Transformer* transformer = hero->Transformer.Get(); transformer && hero->IsTransformer) {
                f.transformer = true;
                f.form = transformer->currentForm;
                f.transformating = transformer->Transformating();
                f.inCar = dynamic_cast<const Game::Vehicle::DrivableCarForTransformer*>(transformer->Car()) &&
                          PlayerInteractionsManager::Instance()->inVehicle;
                // A blow to the car as soon as he drives it: it is the robot's.
                if (f.inCar && !hit) {
                    hit = true;
                    transformer->Car()->GetVehicleStatus()->OnHit(Game::Character::DamageType::Bullet, nullptr, 30.0f,
                                                                  {}, engine::Vector3::Forward(), 0.0f);
                }
            }
        }
        frames.push_back(f);
    }
    auto first = [&frames](std::size_t from, auto holds) {
        for (std::size_t i = from; i < frames.size(); ++i)
            if (holds(frames[i]))
                return i;
        return frames.size();
    };
    const std::size_t switched = first(0, [](const HeroFrame& f) { return f.transformer; });
    ASSERT_LT(switched, static_cast<std::size_t>(Second)) << "the development key did not make him the transformer";
    const std::size_t changing = first(switched, [](const HeroFrame& f) { return f.transformating; });
    const std::size_t driving = first(changing, [](const HeroFrame& f) { return f.inCar; });
    ASSERT_LT(driving, frames.size()) << "he never turned into his car";
    // The pause before the change and its animation.
    EXPECT_NEAR(static_cast<float>(driving - changing) / Second, 0.3f + 3.54f, 0.1f);
    const std::size_t back = first(driving, [](const HeroFrame& f) { return f.form == TransformerForm::Robot; });
    ASSERT_LT(back, frames.size()) << "he never turned back into the robot";
    EXPECT_NEAR(frames[back].health, frames[driving].health - 30.0f, 0.01f) << "the car's damage is the robot's";
    EXPECT_GT(frames[back].position.z - frames[driving].position.z, 10.0f) << "the car did not drive up the street";
    const std::size_t standing = first(back, [](const HeroFrame& f) { return !f.transformating; });
    ASSERT_LT(standing, frames.size());
    EXPECT_NEAR(static_cast<float>(standing - back) / Second, 3.54f, 0.1f);
    EXPECT_FALSE(frames.back().inCar);
    EXPECT_GT(frames.back().position.z - frames[standing].position.z, 0.5f) << "the robot does not walk on";
    const auto* hero = PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().Parent(), nullptr);
}

TEST(CityTransformerTest, ATransformerCarComesForTheHeroInTheParkAndTurnsIntoARobotThatFights)
{
    CityReplay replay("CityTransformerPark");
    // In the area's open north-east corner, 13 m in from the east street and facing it: a car on the street or
    // coming down the north one has him within its reach without threading the block's narrow ways between
    // buildings, where cars wedge by chance (every seed tried brings one within 45 s).
    replay.PlaceHero({428.0f, 0.15f, 122.0f}, 90.0f);
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    std::vector<Transformer*> robots(8);
    bool arrived = false;
    bool fights = false;
    while (!replay.Finished() && !fights) {
        replay.Play(1);
        const int count = pool.GetItemInUse(std::span<Transformer*>(robots));
        for (int i = 0; i < count; ++i) {
            const Transformer& robot = *robots[static_cast<std::size_t>(i)];
            arrived = true;
            const auto* npc = robot.GetComponent<Game::NPC::BaseNPC>();
            fights = fights || (!robot.Transformating() && robot.currentForm == TransformerForm::Robot && npc &&
                                dynamic_cast<const Game::NPC::SmartHumanoidController*>(npc->CurrentController()));
        }
    }
    ASSERT_TRUE(arrived) << "no transformer car turned into its robot";
    EXPECT_TRUE(fights) << "its robot does not fight the hero";
}

} // namespace
} // namespace app
