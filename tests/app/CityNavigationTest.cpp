// The city's committed navigation cache: baked from the colliders the generated scene has now (so a city
// regenerated without a new bake fails here; `city --bake-navigation Game` writes a fresh one), and loaded
// as it is, without a bake.
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationWorld.h"

#include "support/TestProfile.h"

#include <gtest/gtest.h>

namespace {

using engine::NavigationWorld;

class CityNavigationTest : public ::testing::Test {
protected:
    CityNavigationTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        engine::SceneManager::LoadSceneNow("Game");
    }
    ~CityNavigationTest() override { engine::Paths::SetDataDirectory({}); }

    TestProfile profile;
    engine::Runtime runtime;
};

TEST_F(CityNavigationTest, TheCommittedCacheWasBakedFromTheCityAsItIs)
{
    std::string why;
    EXPECT_TRUE(NavigationWorld::Current().CacheMatches(NavigationWorld::CommittedCacheFile("Game"), why))
        << NavigationWorld::CommittedCacheFile("Game").string() << " " << why
        << ": run `city --bake-navigation Game` and commit assets/Navigation/Game.bin";
}

TEST_F(CityNavigationTest, TheCityLoadsItsCacheAndFindsItsWays)
{
    engine::LogCapture log;
    ASSERT_NE(NavigationWorld::Current().Mesh(), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    // From the hero's start off the kerb and up the street.
    engine::NavigationPath path;
    ASSERT_TRUE(engine::Navigation::CalculatePath({-42, 0.15f, -45}, {-48, 0, 5}, engine::Navigation::AllAreas, path));
    EXPECT_EQ(path.Status(), engine::NavigationPathStatus::PathComplete);
}

} // namespace
