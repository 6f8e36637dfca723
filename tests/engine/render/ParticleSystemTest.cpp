/*
 * Tests what a particle system emits, how its particles age, move and scale, and what is drawn of
 * them. Most tests set up a silent system, call Play or Emit, and move time on with Simulate,
 * which needs no frame; a few use runtime steps to cover the engine's own update. Counts are read
 * from the system, while places, sizes and colours are read from the billboards BuildGeometry
 * writes. The last tests cover loading from data and a rendered frame.
 */
#include "RenderTestScene.h"

#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A system that emits only what a test asks for, with particles that live 5 s.
class ParticleTest : public ::testing::Test {
protected:
    // The stop with clear removes whatever the component may have begun on being added, and the
    // zero rate leaves bursts, distance and Emit as sources. Five seconds is longer than most
    // tests simulate, so a count changes only through emission unless a test shortens the
    // lifetime.
    ParticleSystem& AddSystem(const Vector3& position = Vector3::Zero())
    {
        GameObject* object = GameObject::Create("Particles");
        object->transform().SetPosition(position);
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
        system->SetRateOverTime(0.0f);
        system->SetStartLifetime(5.0f);
        return *system;
    }

    Runtime runtime;
};

TEST_F(ParticleTest, EmitAddsParticlesUpToTheMaximum)
{
    ParticleSystem& system = AddSystem();
    system.SetMaxParticles(8);
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 5);
    EXPECT_FALSE(system.IsPlaying());
    // Only three of these five fit under the maximum of 8. Zero and negative counts then change
    // nothing.
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 8);
    system.Emit(0);
    system.Emit(-3);
    EXPECT_EQ(system.ParticleCount(), 8);
}

// Each burst is written as time, count, cycles and the interval between cycles; simulated is how
// many seconds run before the particles are counted.
struct BurstCase {
    const char* name;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool looping;
    float simulated;
    int expected;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class Bursts : public ParticleTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Bursts, EmitTheirCountAtTheirTimes)
{
    const BurstCase& c = GetParam();
    ParticleSystem& system = AddSystem();
    system.Bursts() = c.bursts;
    system.SetDuration(c.duration);
    system.SetLooping(c.looping);
    system.Play();
    // The whole span is passed in one call, so bursts at several times within it must all be
    // found.
    system.Simulate(c.simulated);
    EXPECT_EQ(system.ParticleCount(), c.expected);
}

// In Cycles, 3 particles come at 0, 0.1 and 0.2 s before 0.25 s is reached, which makes 9;
// AllCycles reaches the fourth and gets 12. EachLoop repeats its burst at 0.5, 1.5 and 2.5 s, 2
// each time, for 6, whereas the same burst without looping gives 2.
INSTANTIATE_TEST_SUITE_P(
    Times, Bursts,
    ::testing::Values(BurstCase{"AtStart", {{0.0f, 10, 1, 0.01f}}, 5.0f, true, 0.01f, 10},
                      BurstCase{"NotYet", {{1.0f, 10, 1, 0.01f}}, 5.0f, true, 0.9f, 0},
                      BurstCase{"Two", {{0.0f, 10, 1, 0.01f}, {1.0f, 4, 1, 0.01f}}, 5.0f, true, 1.1f, 14},
                      BurstCase{"Cycles", {{0.0f, 3, 4, 0.1f}}, 5.0f, true, 0.25f, 9},
                      BurstCase{"AllCycles", {{0.0f, 3, 4, 0.1f}}, 5.0f, true, 1.0f, 12},
                      BurstCase{"EachLoop", {{0.5f, 2, 1, 0.01f}}, 1.0f, true, 3.0f, 6},
                      BurstCase{"OnceWithoutLoop", {{0.5f, 2, 1, 0.01f}}, 1.0f, false, 3.0f, 2}),
    [](const auto& info) { return info.param.name; });

// Whatever data asks for, a step emits at most the maximum and does not visit every burst cycle.
TEST_F(ParticleTest, OutlandishRatesAndBurstsAreBoundedByTheMaximum)
{
    ParticleSystem& system = AddSystem();
    system.SetMaxParticles(50);
    system.SetRateOverTime(1e30f);
    // The second burst packs its 2000000000 cycles into 2 s, so about half of them fall within the
    // simulated second. Walking through them one by one would hold up the test, and count times
    // cycles is far beyond a 32-bit integer.
    system.Bursts() = {{0.0f, 2000000000, 2000000000, 0.0f}, {0.0f, 1000, 2000000000, 1e-9f}};
    system.Play();
    system.Simulate(1.0f);
    EXPECT_EQ(system.ParticleCount(), 50);
    // Only the upper limit is checked for a negative rate.
    system.SetRateOverTime(-1e30f);
    system.Clear();
    system.Simulate(0.1f);
    EXPECT_LE(system.ParticleCount(), 50);
}

TEST_F(ParticleTest, RateOverTimeEmitsThatManyASecondWithinTheDuration)
{
    ParticleSystem& system = AddSystem();
    system.SetRateOverTime(10.0f);
    system.SetDuration(2.0f);
    system.SetLooping(false);
    system.SetStartLifetime(10.0f);
    system.Play();
    system.Simulate(1.0f);
    EXPECT_NEAR(system.ParticleCount(), 10, 1);
    // Two more seconds pass but only one lies within the duration, so the total is 20 and not 30.
    // The 10 s lifetime keeps the early ones counted, and the tolerance of 1 allows for rounding
    // at the step's edges.
    system.Simulate(2.0f);
    EXPECT_NEAR(system.ParticleCount(), 20, 1);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()); // until its particles die
}

TEST_F(ParticleTest, ParticlesExpireAtTheEndOfTheirLifetime)
{
    ParticleSystem& system = AddSystem();
    system.SetStartLifetime(1.0f);
    system.Emit(5);
    system.Simulate(0.9f);
    EXPECT_EQ(system.ParticleCount(), 5);
    // 1.1 s in all, past the lifetime of 1 s.
    system.Simulate(0.2f);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleTest, AFinishedSystemThatDoesNotLoopStopsPlayingOnceItsParticlesDie)
{
    ParticleSystem& system = AddSystem();
    system.SetDuration(1.0f);
    system.SetLooping(false);
    system.SetStartLifetime(0.5f);
    system.Bursts() = {{0.0f, 3, 1, 0.01f}};
    system.Play();
    system.Simulate(0.25f);
    EXPECT_TRUE(system.IsPlaying());
    // At 1.25 s both conditions are met: the 1 s duration is over and the burst's particles, which
    // live 0.5 s, are dead.
    system.Simulate(1.0f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
}

// A negative countAfterStop means that the count stays as it was before the stop.
struct StopCase {
    ParticleSystemStopBehavior behavior;
    int countAfterStop;
};
class Stopping : public ParticleTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stopping, EndsEmissionAndClearsOnlyWhenAsked)
{
    ParticleSystem& system = AddSystem();
    system.SetRateOverTime(10.0f);
    system.Play();
    system.Simulate(1.0f);
    const int before = system.ParticleCount();
    ASSERT_GT(before, 0);
    system.Stop(GetParam().behavior);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    const int expected = GetParam().countAfterStop < 0 ? before : GetParam().countAfterStop;
    EXPECT_EQ(system.ParticleCount(), expected);
    system.Simulate(1.0f); // no new ones; the old ones live on
    EXPECT_EQ(system.ParticleCount(), expected);
}

INSTANTIATE_TEST_SUITE_P(Behavior, Stopping,
                         ::testing::Values(StopCase{ParticleSystemStopBehavior::StopEmitting, -1},
                                           StopCase{ParticleSystemStopBehavior::StopEmittingAndClear, 0}),
                         [](const auto& info) { return std::string(EnumName(info.param.behavior)); });

TEST_F(ParticleTest, ClearRemovesParticlesAndEmissionGoesOn)
{
    ParticleSystem& system = AddSystem();
    system.SetRateOverTime(10.0f);
    system.Play();
    system.Simulate(1.0f);
    // Clear leaves the system playing, so another second at 10 a second fills it to about 10
    // again.
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsEmitting());
    system.Simulate(1.0f);
    EXPECT_NEAR(system.ParticleCount(), 10, 1);
}

TEST_F(ParticleTest, RateOverDistanceFollowsTheEmittersPath)
{
    ParticleSystem& system = AddSystem();
    system.SetRateOverDistance(2.0f);
    system.Play();
    // Ten moves of 0.5 m make 5 m, and 2 particles a metre make 10. The time rate is zero, so all
    // of them come from the distance.
    for (int frame = 1; frame <= 10; ++frame) {
        system.transform().SetPosition({0.5f * static_cast<float>(frame), 0, 0});
        system.Simulate(0.1f);
    }
    EXPECT_NEAR(system.ParticleCount(), 10, 1);
}

TEST_F(ParticleTest, TheFrameStepsPlayingSystemsInScaledTime)
{
    ParticleSystem& system = AddSystem();
    system.SetRateOverTime(30.0f);
    system.SetStartSpeed(0.0f);
    system.SetGravityModifier(1.0f);
    // World space leaves each particle to fall from where it was emitted. One second of gravity is
    // a drop of about 4.9 m, so -3 leaves room for the step size.
    system.SetSimulationSpace(ParticleSystemSimulationSpace::World);
    system.Play();
    for (int i = 0; i < 30; ++i)
        runtime.Step(1.0f / 30.0f);
    const int count = system.ParticleCount();
    EXPECT_NEAR(count, 30, 2);
    Bounds bounds;
    ASSERT_TRUE(system.GetWorldBounds(bounds));
    EXPECT_LT(bounds.Min().y, -3.0f); // the first ones fell for about a second

    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        runtime.Step(1.0f / 30.0f);
    // The time scale is global and would otherwise stay at zero for later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(system.ParticleCount(), count);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirEmitterAndWorldOnesStayBehind)
{
    for (const auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        ParticleSystem& system = AddSystem();
        system.SetSimulationSpace(space);
        // With no speed and no radius the particle is born exactly at the emitter, so only the
        // emitter's move of 10 can shift it.
        system.SetStartSpeed(0.0f);
        system.SetShapeRadius(0.0f);
        system.Emit(1);
        system.transform().SetPosition({10, 0, 0});
        EffectMesh mesh;
        system.BuildGeometry(EffectView{}, mesh);
        ASSERT_EQ(mesh.BillboardCount(), 1u);
        EXPECT_NEAR(mesh.Billboards()[0].center.x, space == ParticleSystemSimulationSpace::Local ? 10.0f : 0.0f, 1e-4f)
            << EnumName(space);
    }
}

struct ScalingCase {
    ParticleSystemScalingMode mode;
    float size;  // of a particle of start size 2
    float reach; // how far along x the emission disc of radius 1 may reach
};
class Scaling : public ParticleTest, public ::testing::WithParamInterface<ScalingCase> {};

// Under a parent scaled 2 times, the object itself scaled 3 times along x.
TEST_P(Scaling, ScalesTheShapeAndTheParticlesAsItsModeSays)
{
    ParticleSystem& system = AddSystem();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalScale({2, 2, 2});
    // Passing false keeps the local transform as it is, so the parent's factor of 2 really applies
    // and is not cancelled by a changed local scale.
    system.transform().SetParent(&parent->transform(), false);
    system.transform().SetLocalScale({3, 1, 1});
    system.SetScalingMode(GetParam().mode);
    system.SetStartSize(2.0f);
    system.SetStartSpeed(0.0f);
    // So many that some land close to the rim; the check below wants at least one beyond 80
    // percent of the reach.
    system.Emit(200);
    EffectMesh mesh;
    system.BuildGeometry(EffectView{}, mesh);
    ASSERT_EQ(mesh.BillboardCount(), 200u);
    float reach = 0.0f;
    for (const EffectBillboard& b : mesh.Billboards()) {
        EXPECT_NEAR(b.size, GetParam().size, 1e-4f);
        reach = std::max(reach, std::abs(b.center.x));
    }
    EXPECT_LE(reach, GetParam().reach + 1e-4f);
    EXPECT_GT(reach, 0.8f * GetParam().reach);
}

// The scale along x is 2 * 3 = 6 in the hierarchy and 3 locally. Hierarchy makes size 2 into 12
// and radius 1 into 6; Local gives 6 and 3; Shape widens only the disc to 6 and leaves the
// particles at 2. Size follows the largest axis, since y and z are scaled less.
INSTANTIATE_TEST_SUITE_P(Modes, Scaling,
                         ::testing::Values(ScalingCase{ParticleSystemScalingMode::Hierarchy, 12.0f, 6.0f},
                                           ScalingCase{ParticleSystemScalingMode::Local, 6.0f, 3.0f},
                                           ScalingCase{ParticleSystemScalingMode::Shape, 2.0f, 6.0f}),
                         [](const auto& info) { return std::string(EnumName(info.param.mode)); });

TEST_F(ParticleTest, ColorAndSizeOverLifetimeScaleTheStartValues)
{
    ParticleSystem& system = AddSystem();
    system.SetStartLifetime(2.0f);
    system.SetStartSpeed(0.0f);
    system.SetStartColor(Color::White());
    system.SizeOverLifetime() = AnimationCurve::Linear(0, 1, 1, 0);
    system.ColorOverLifetime().colorKeys = {{0.0f, Color::White()}, {1.0f, Color(1, 0, 0, 0)}};
    system.Emit(1);
    // Half of the 2 s lifetime: the size curve is at 0.5, and white has gone halfway to (1, 0, 0,
    // 0).
    system.Simulate(1.0f);
    EffectMesh mesh;
    system.BuildGeometry(EffectView{}, mesh);
    ASSERT_EQ(mesh.BillboardCount(), 1u);
    EXPECT_EQ(mesh.Billboards()[0].color, EffectMesh::Pack(Color(1, 0.5f, 0.5f, 0.5f)));
    EXPECT_NEAR(mesh.Billboards()[0].size, 0.5f, 1e-3f);
}

TEST_F(ParticleTest, EnablingAgainStartsAfreshWithTheSameRandomStream)
{
    ParticleSystem& system = AddSystem();
    // The range makes the particle's place depend on the random numbers drawn, so equal places in
    // both rounds show that the stream began again.
    system.SetStartSpeed(FloatRange(1.0f, 5.0f));
    system.SetPlayOnAwake(true);
    // Each call also moves the system on by 0.5 s, so it is made once after each enabling.
    auto firstPosition = [&] {
        system.Simulate(0.5f);
        EffectMesh mesh;
        system.BuildGeometry(EffectView{}, mesh);
        return mesh.Billboards().at(0).center;
    };
    system.gameObject().SetActive(false);
    system.gameObject().SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Emit(1);
    const Vector3 first = firstPosition();

    system.gameObject().SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.SetPlayOnAwake(false);
    system.gameObject().SetActive(true);
    EXPECT_FALSE(system.IsPlaying());
    system.Emit(1);
    EXPECT_EQ(firstPosition(), first);
}

// Emitting into a system whose object is inactive must not leave it stepped after the object is gone.
TEST_F(ParticleTest, AnInactiveSystemIsNotSteppedAndMayBeDestroyed)
{
    ParticleSystem& system = AddSystem();
    system.gameObject().SetActive(false);
    system.Play();
    system.Emit(5);
    Object::Destroy(&system.gameObject());
    for (int i = 0; i < 3; ++i)
        runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(FindObjectOfType<ParticleSystem>(true), nullptr);
}

TEST_F(ParticleTest, FieldsComeFromData)
{
    auto document = DataDocument::Parse(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {
        "duration": 2, "looping": false, "playOnAwake": false, "maxParticles": 50, "rateOverTime": 4,
        "bursts": [{"time": 0.5, "count": 7}], "startLifetime": [1, 2], "startSpeed": 3,
        "startColor": [[1, 0, 0, 1], [0, 0, 1, 1]], "gravityModifier": 0.5, "simulationSpace": "World",
        "scalingMode": "Shape", "shapeType": "Sphere", "sortingOrder": 3}}]})");
    ASSERT_TRUE(document.has_value());
    ObjectBuilder builder(false, SceneManager::GetActiveScene().Handle(), "test");
    GameObject& object = builder.Build(document->Root(), nullptr);
    builder.ReadFields();
    builder.Activate();
    const ParticleSystem* system = object.GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->Duration(), 2);
    EXPECT_FALSE(system->Looping());
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->MaxParticles(), 50);
    EXPECT_FLOAT_EQ(system->RateOverTime(), 4);
    // A pair in the data gives the two ends of a range, for colours too; a single number such as
    // startSpeed 3 must also appear as the max.
    EXPECT_FLOAT_EQ(system->StartLifetime().min, 1);
    EXPECT_FLOAT_EQ(system->StartLifetime().max, 2);
    EXPECT_FLOAT_EQ(system->StartSpeed().max, 3);
    EXPECT_EQ(system->StartColor().max, Color::Blue());
    EXPECT_EQ(system->SimulationSpace(), ParticleSystemSimulationSpace::World);
    EXPECT_EQ(system->ScalingMode(), ParticleSystemScalingMode::Shape);
    EXPECT_EQ(system->ShapeType(), ParticleSystemShapeType::Sphere);
    EXPECT_EQ(system->SortingOrder(), 3);
}

using ParticleDrawing = testing::RenderTest;

TEST_F(ParticleDrawing, AParticleSystemShowsInTheFrame)
{
    AddCamera();
    const Image without = RenderFrame();

    GameObject* object = GameObject::Create("Fountain");
    object->transform().SetPosition({0, 0, 6});
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    system->SetStartColor(Color::Red());
    system->SetStartSpeed(0.0f);
    system->SetStartSize(1.5f);
    // Emitted without Play: particles of a system that is not playing are drawn too. With no speed
    // they stay near the middle of the picture.
    system->Emit(20);
    const Image with = RenderFrame();

    EXPECT_EQ(Count(without, Reddish), 0);
    EXPECT_GT(Count(with, Reddish), 100);
    EXPECT_TRUE(Reddish(with.GetPixel(Width / 2, Height / 2))) << with.GetPixel(Width / 2, Height / 2);
}

} // namespace
} // namespace engine
