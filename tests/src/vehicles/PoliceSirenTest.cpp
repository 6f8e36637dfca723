// The police car's siren, roof lights and map marks, on the city's police car taken from the pool with its
// officer seated as the traffic manager seats him: the lights alternate every half second in physics time, the
// marks every fifteen frames, and a car without a driver, or one whose siren was stopped, stays silent and dark.
#include "VehicleTestWorld.h"

#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/vehicles/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <vector>

namespace {

using Game::Vehicle::PoliceSiren;

class PoliceSirenTest : public VehicleTestWorld {
protected:
    PoliceSiren& PoliceCar(bool withDriver)
    {
        auto& pool = Game::GlobalComponent::PoolManager::Instance();
        car = pool.GetFromPool<Game::Vehicle::DrivableCar>(*engine::Resources::LoadPrototype("Prefabs/Traffic/PoliceCar"));
        if (withDriver) {
            auto* dummy = pool.GetFromPool<Game::NPC::DummyDriver>(*engine::Resources::LoadPrototype("Prefabs/Traffic/CopDriver"),
                                                                  car->transform().Position(), car->transform().Rotation());
            dummy->transform().SetParent(&car->transform());
            dummy->InitDriver(car);
        }
        return *car->GetComponent<PoliceSiren>();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    static void ExpectDark(const PoliceSiren& siren)
    {
        EXPECT_FALSE(siren.Working());
        EXPECT_FALSE(siren.SirenAudioSource->IsPlaying());
        EXPECT_FALSE(Shown(siren.RedLight));
        EXPECT_FALSE(Shown(siren.BlueLight));
        EXPECT_FALSE(Shown(siren.RedMark));
        EXPECT_FALSE(Shown(siren.BlueMark));
    }

    Game::Vehicle::DrivableCar* car = nullptr;
};

TEST_F(PoliceSirenTest, WithAnOfficerTheSirenPlaysTheLightsAlternateEveryHalfSecondAndTheMarksEveryFifteenFrames)
{
    PoliceSiren& siren = PoliceCar(true);
    Steps(5);
    EXPECT_FALSE(siren.Working()) << "it looks for its driver a moment after the take";
    Steps(10);
    ASSERT_TRUE(siren.Working());
    EXPECT_NE(siren.CurrentDummyDriver(), nullptr);
    EXPECT_TRUE(siren.SirenAudioSource->IsPlaying());
    EXPECT_EQ(siren.SirenAudioSource->Clip(), siren.SirenSound);

    std::vector<float> lightChanges;
    std::vector<int> markChanges;
    bool red = siren.ActiveRedLight();
    bool redMark = siren.ActiveRedMark();
    for (int frame = 0; frame < 150; ++frame) {
        Steps(1);
        EXPECT_NE(Shown(siren.RedLight), Shown(siren.BlueLight)) << "one roof light at a time";
        EXPECT_EQ(Shown(siren.RedLight), siren.ActiveRedLight());
        EXPECT_NE(Shown(siren.RedMark), Shown(siren.BlueMark)) << "one map mark at a time";
        if (siren.ActiveRedLight() != red)
            lightChanges.push_back(engine::Time::Now());
        if (siren.ActiveRedMark() != redMark)
            markChanges.push_back(engine::Time::FrameCount());
        red = siren.ActiveRedLight();
        redMark = siren.ActiveRedMark();
    }
    ASSERT_GE(lightChanges.size(), 5u);
    for (std::size_t i = 1; i < lightChanges.size(); ++i)
        EXPECT_NEAR(lightChanges[i] - lightChanges[i - 1], siren.ChangeLightTime, Step / 2);
    ASSERT_GE(markChanges.size(), 9u);
    for (std::size_t i = 1; i < markChanges.size(); ++i)
        EXPECT_EQ(markChanges[i] - markChanges[i - 1], PoliceSiren::ChangeMarkerWaitingFrame);
}

TEST_F(PoliceSirenTest, WithoutADriverThePoliceCarStaysSilentAndDark)
{
    PoliceSiren& siren = PoliceCar(false);
    Steps(60);
    ExpectDark(siren);
    EXPECT_EQ(siren.CurrentDummyDriver(), nullptr);
}

TEST_F(PoliceSirenTest, AStoppedSirenNeitherBlinksOnTheMapNorStartsLater)
{
    // Stopped while it was still to look for its driver: it never starts.
    PoliceSiren& early = PoliceCar(true);
    Steps(3);
    early.DeInit();
    Steps(60);
    ExpectDark(early);

    // Stopped while working: the marks stop blinking with the lights.
    PoliceSiren& working = PoliceCar(true);
    Steps(20);
    ASSERT_TRUE(working.Working());
    working.DeInit();
    EXPECT_EQ(working.SirenAudioSource->Clip(), nullptr);
    for (int frame = 0; frame < 45; ++frame) {
        Steps(1);
        ASSERT_FALSE(Shown(working.RedMark));
        ASSERT_FALSE(Shown(working.BlueMark));
    }
    ExpectDark(working);
}

TEST_F(PoliceSirenTest, APooledPoliceCarTakenAgainLooksForItsNewDriver)
{
    PoliceSiren& siren = PoliceCar(true);
    Steps(20);
    ASSERT_TRUE(siren.Working());
    // As the traffic manager takes a car back: its seated officer first.
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    pool.ReturnToPool(siren.CurrentDummyDriver());
    pool.ReturnToPool(car);
    Steps(1);
    ExpectDark(siren);
    PoliceSiren& again = PoliceCar(false);
    ASSERT_EQ(&again, &siren) << "the pool hands back the same car";
    Steps(30);
    ExpectDark(again);
}

} // namespace
