/*
 * Places sensors in a small landscape and checks what they report about the ground and water
 * around them. The fixture builds the same terrain for every test; a test then puts a sensor at a
 * chosen point, runs physics steps and reads its flags, heights or volume count. Readings are
 * taken after stepping, except where Reset or OnTriggerEnter is called directly and must take
 * effect at once. The NPC tests cover the periodic work on top of this: drowning calls to a body
 * and the placing of a particle effect.
 */
#include "src/character/SensorTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/character/HitEntity.h"
#include "src/character/CharacterWaterSensor.h"
#include "src/character/SurfaceSensor.h"

#include <vector>

using Game::Character::CharacterWaterSensor;
using Game::Character::HitEntity;
using Game::Character::SurfaceSensor;
using Game::Character::WaterSensor;

namespace WaterSensorTesting {

// A dry bank (top at 0) beside a shallow pool (surface 0.5 over a bed at 0) and a deep river (surface 0, 6 deep),
// with a bridge deck across the river.
class WaterSensorTest : public SensorTestWorld {
protected:
    WaterSensorTest()
    {
        // The position gives the middle of the box in x and z but its top in y, and the size is
        // the full extent. The river at {40, 0, 0} sized {10, 6, 30} therefore covers x 35 to 45,
        // y -6 to 0 and z -15 to 15.
        Ground("Bank", {0, 0, 0}, {10, 1, 10});
        Ground("PoolBed", {20, 0, 0}, {10, 1, 10});
        Water("Pool", {20, 0.5f, 0}, {10, 0.5f, 10});
        Ground("RiverBed", {40, -6, 0}, {10, 1, 30});
        Water("River", {40, 0, 0}, {10, 6, 30});
        Ground("Deck", {40, 0.5f, 10}, {10, 0.5f, 4});
    }

    // The mask names both layers because these tests expect ground and water to be found from the
    // same spot, such as the pool bed at 0 under the pool surface at 0.5.
    SurfaceSensor* Surface(const engine::Vector3& position)
    {
        SurfaceSensor* sensor = Sensor<SurfaceSensor>("Body", position);
        sensor->SurfaceLayerMask = engine::Layers::GetMask({"Terrain", "Water"});
        return sensor;
    }
};

TEST_F(WaterSensorTest, ReadsGroundAndWaterBelowAndAround)
{
    struct Case {
        const char* where;
        engine::Vector3 position;
        bool aboveGround, aboveWater, inWater;
        float groundHeight, waterHeight;
    };
    // Expected height for a surface that a fresh sensor has never found. Over the river the bed
    // lies 7.5 m below the body, so its ground height keeps this default.
    const float none = WaterSensor::defaultSurfaceHeight;
    const std::vector<Case> cases = {
        {"on the dry bank", {0, 1, 0}, true, false, false, 0.0f, none},
        {"over the shallow pool", {20, 1.5f, 0}, true, true, false, 0.0f, 0.5f},
        {"over the river, bed out of reach", {40, 1.5f, 0}, false, true, false, none, 0.0f},
        {"on the bridge: deck 2 m, river 2.5 m below", {40, 2.5f, 10}, true, true, false, 0.5f, 0.0f},
        {"deep in the river", {40, -2, 0}, false, false, true, none, 0.0f},
        {"standing in the pool", {20, 0.3f, 0}, true, false, true, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Every case needs its own sensor: heights survive a miss, so a reused one would carry the
        // last case's values into a case that expects the default.
        SurfaceSensor* sensor = Surface(c.position);
        Steps(2);
        EXPECT_EQ(sensor->AboveGround(), c.aboveGround);
        EXPECT_EQ(sensor->AboveWater(), c.aboveWater);
        EXPECT_EQ(sensor->InWater(), c.inWater);
        EXPECT_NEAR(sensor->CurrGroundSurfaceHeight(), c.groundHeight, 1e-3f);
        EXPECT_NEAR(sensor->CurrWaterSurfaceHeight(), c.waterHeight, 1e-3f);
        engine::Object::Destroy(&sensor->gameObject());
        Steps(1);
    }
}

TEST_F(WaterSensorTest, HeightsStayWhenTheRayFindsNothingAndResetClearsAll)
{
    SurfaceSensor* sensor = Surface({20, 1.5f, 0});
    Steps(2);
    // 50 m above the bank nothing is in reach, so both flags drop while the heights keep the
    // pool's values, bed 0 and surface 0.5.
    sensor->transform().SetPosition({0, 50, 0});
    Steps(2);
    EXPECT_FALSE(sensor->AboveGround());
    EXPECT_FALSE(sensor->AboveWater());
    EXPECT_FLOAT_EQ(sensor->CurrGroundSurfaceHeight(), 0.0f);
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 0.5f);

    sensor->transform().SetPosition({40, -2, 0});
    Steps(2);
    ASSERT_TRUE(sensor->InWater());
    // No step follows Reset, so the checks see its own effect while the body is still inside the
    // river; another step could change the readings again.
    sensor->Reset();
    EXPECT_EQ(sensor->WaterTriggersCount(), 0);
    EXPECT_FALSE(sensor->InWater());
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), WaterSensor::defaultSurfaceHeight);
}

TEST_F(WaterSensorTest, OverlappingVolumesCountOnceEach)
{
    // Spans x 39 to 49, so it shares x 39 to 45 with the river. The body at x 40 is in both
    // volumes, at 36 in the river alone, and at 60 in neither.
    Water("Inlet", {44, 0.2f, 0}, {10, 6, 10});
    WaterSensor* sensor = Sensor<WaterSensor>("Body", {40, -2, 0});
    Steps(2);
    EXPECT_EQ(sensor->WaterTriggersCount(), 2);

    sensor->transform().SetPosition({36, -2, 0}); // leaves the inlet, still in the river
    Steps(2);
    EXPECT_EQ(sensor->WaterTriggersCount(), 1);
    EXPECT_TRUE(sensor->InWater());

    sensor->transform().SetPosition({60, -2, 0});
    Steps(2);
    EXPECT_EQ(sensor->WaterTriggersCount(), 0);
    EXPECT_FALSE(sensor->InWater());
}

TEST_F(WaterSensorTest, TheVolumeEnteredLastIsNotCountedTwice)
{
    WaterSensor* sensor = Sensor<WaterSensor>("Body", {40, -2, 0});
    Steps(2);
    auto* river = engine::GameObject::Find("River")->GetComponent<engine::Collider>();
    // The body is already inside the river, so this repeats an enter that has been counted. The
    // count must stay at 1, otherwise a single exit would leave the sensor in the water for good.
    sensor->OnTriggerEnter(*river);
    EXPECT_EQ(sensor->WaterTriggersCount(), 1);
    // Other layers never count.
    sensor->OnTriggerEnter(*engine::GameObject::Find("Bank")->GetComponent<engine::Collider>());
    EXPECT_EQ(sensor->WaterTriggersCount(), 1);
}

TEST_F(WaterSensorTest, DisablingOrPoolingTheSensorLeavesTheWater)
{
    // Pairs a way of switching the sensor off with its reverse. The lambdas capture nothing, which
    // is what lets them convert to plain function pointers.
    struct Case {
        const char* how;
        void (*off)(WaterSensor&);
        void (*on)(WaterSensor&);
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](WaterSensor& s) { s.GetComponent<engine::Collider>()->SetEnabled(false); },
         [](WaterSensor& s) { s.GetComponent<engine::Collider>()->SetEnabled(true); }},
        {"object deactivated (back in the pool)", [](WaterSensor& s) { s.gameObject().SetActive(false); },
         [](WaterSensor& s) { s.gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WaterSensor* sensor = Sensor<WaterSensor>("Body", {40, -2, 0});
        Steps(2);
        ASSERT_EQ(sensor->WaterTriggersCount(), 1);
        // The body does not move, so the count can fall to 0 only through the switch-off. Coming
        // back must give 1 and not 2, which shows that no stale entry was kept.
        c.off(*sensor);
        Steps(1);
        EXPECT_EQ(sensor->WaterTriggersCount(), 0);
        c.on(*sensor);
        Steps(2);
        EXPECT_EQ(sensor->WaterTriggersCount(), 1);
        EXPECT_TRUE(sensor->InWater());
        engine::Object::Destroy(&sensor->gameObject());
        Steps(1);
    }
}

// Records the drowning calls an NPC body receives.
class DrowningBody : public HitEntity {
public:
    std::vector<float> drownedAt;
    std::vector<float> times;
    // Does not call the base version, so a call is only logged. Both lists grow together, so the
    // same index in each describes one call.
    void Drowning(float waterHeight, float) override
    {
        drownedAt.push_back(waterHeight);
        times.push_back(engine::Time::FixedTime());
    }
    static void Declare(engine::Declaration<DrowningBody>& d) { d.Inherit<HitEntity>(); }
};

TEST_F(WaterSensorTest, AnNpcDrownsOnlyDeeperThanItsDrowningDepthFourTimesASecond)
{
    // The two depths must lie on either side of DepthForDrowning, or one of the branches below
    // would never run.
    for (float depth : {1.5f, 1.7f}) {
        SCOPED_TRACE(depth);
        CharacterWaterSensor* sensor = Sensor<CharacterWaterSensor>("Npc", {40, -depth, 0});
        auto* body = sensor->gameObject().AddComponent<DrowningBody>();
        // Starts as true so that the shallow case can prove the sensor clears it; a body starting
        // at false would pass without any work being done.
        body->IsInWater = true;
        sensor->Init(body);
        // At 0.02 s a step this is 2 s, room for about eight calls at four a second; asking for
        // six leaves slack for the start.
        Steps(100);
        if (depth < sensor->DepthForDrowning) {
            EXPECT_TRUE(body->drownedAt.empty());
            EXPECT_FALSE(body->IsInWater);
        } else {
            ASSERT_GE(body->drownedAt.size(), 6u);
            // The height passed on is -1.6 and not the river surface at 0. The body at -1.7 is
            // below that level, while the one at -1.5 stays above it.
            EXPECT_FLOAT_EQ(body->drownedAt.back(), -1.6f);
            // A quarter second apart, to the physics step.
            for (std::size_t i = 1; i < body->times.size(); ++i)
                EXPECT_NEAR(body->times[i] - body->times[i - 1], 0.25f, 0.02f + 1e-4f);
        }
        engine::Object::Destroy(&sensor->gameObject());
        Steps(1);
    }
}

TEST_F(WaterSensorTest, TheNpcWaterEffectSitsOnTheSurfaceOnlyWhenSubmerged)
{
    engine::GameObject* effectObject = engine::GameObject::Create("Spray");
    auto* effect = effectObject->AddComponent<engine::ParticleSystem>();
    CharacterWaterSensor* sensor = Sensor<CharacterWaterSensor>("Npc", {40, -0.5f, 2});
    sensor->WaterEffect = effect;
    Steps(15); // the check after the first enter
    EXPECT_TRUE(effect->IsPlaying());
    // The effect takes x and z from the sensor and y from the water surface: a body at {40, -0.5,
    // 2} puts it at {40, 0, 2}.
    EXPECT_NEAR((effectObject->transform().Position() - engine::Vector3{40, 0, 2}).Magnitude(), 0.0f, 1e-4f);

    // Still 0.1 under the surface, yet too shallow for the effect, so being inside the volume is
    // not enough. The 13 steps make 0.26 s, just over one check interval.
    sensor->transform().SetPosition({40, -0.1f, 2});
    Steps(13); // past the next quarter-second check
    EXPECT_FALSE(effect->IsPlaying());
}

} // namespace WaterSensorTesting

ENGINE_REGISTER_TYPE(WaterSensorTesting::DrowningBody);
