/*
 * Checks that a weapon's shot is drawn as a beam of line points, using lines borrowed from the
 * object pool. A test builds gun and tracer with AddLaser, takes the gun in hand with Hold and
 * then fires, because the helpers work on the one gun that AddLaser stored. Most shots are
 * simulated: Shot writes the hit direction and position into the weapon and raises
 * AfterAttackEvent, which makes the tracer draw. One test goes through a real Attack to tie the
 * beam to an actual hit. Lines in use are counted in the pool, so a line that is not given back
 * shows up.
 */
#include "tests/src/weapons/WeaponTestWorld.h"

#include "engine/render/LineRenderer.h"
#include "src/weapons/LaserTracer.h"

#include <span>

using namespace engine;
using Game::Weapons::FireEyes;
using Game::Weapons::FireEyesTracer;
using Game::Weapons::LaserTracer;
using Game::Weapons::RangedWeapon;

namespace {

// A laser gun held by the hero with its muzzle at (0.3, 1, 0.5) facing +z, and a beam template for the pool.
class LaserTracerTest : public weapons_testing::WeaponTestWorld {
protected:
    LaserTracerTest()
    {
        GameObject* beam = GameObject::Create("LaserBeam");
        beam->SetActive(false);
        beamTemplate = beam->AddComponent<LineRenderer>();
    }

    template <typename Tracer = LaserTracer, typename Gun = RangedWeapon>
    Tracer* AddLaser()
    {
        auto* gun = AddWeapon<Gun>("Laser");
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform().SetParent(&gun->transform(), false);
        muzzle->transform().SetLocalPosition({0.3f, 1.0f, 0.5f});
        gun->ShootAlarmRange = 0.0f;
        laser = gun;
        // The template keyword is required because the type of gun depends on the Gun parameter.
        auto* tracer = gun->gameObject().template AddComponent<Tracer>();
        tracer->LaserPrefab = beamTemplate;
        return tracer;
    }

    // The weapon's last shot went along +z and ended at `distance` from the muzzle.
    void Shot(float distance)
    {
        // Raising the event directly spends no round and waits for no attack delay, so shots can
        // follow each other within one frame.
        laser->LastHitDirectionVector = Vector3::Forward() * 3.0f; // the beam normalises it
        laser->LastHitPosition = laser->Muzzle->Position() + Vector3::Forward() * distance;
        laser->AfterAttackEvent.Invoke(laser);
    }

    int LinesInUse() const
    {
        LineRenderer* found[4] = {};
        return pool->GetItemInUse<LineRenderer>(std::span(found));
    }

    LineRenderer* beamTemplate = nullptr;
    RangedWeapon* laser = nullptr;
};

TEST_F(LaserTracerTest, TheBeamRunsFromTheMuzzleToTheShotsEndWithAJitteredPointPerSegment)
{
    auto* tracer = AddLaser();
    Hold(laser);
    const Vector3 start = laser->Muzzle->Position();
    struct Case {
        float distance;
        std::vector<float> along;
    };
    // Points lie 5 apart and the last one sits on the shot's end: 12 leaves a short last segment
    // of 2, 3 needs a single segment, and 10 must not get a doubled end point.
    for (const Case& c : {Case{12.0f, {0, 5, 10, 12}}, Case{3.0f, {0, 3}}, Case{10.0f, {0, 5, 10}}}) {
        Shot(c.distance);
        const LineRenderer* line = tracer->CurrentLaser();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->PositionCount(), static_cast<int>(c.along.size())) << c.distance;
        for (int i = 0; i < line->PositionCount(); ++i) {
            const Vector3 offset = line->GetPosition(i) - start;
            EXPECT_NEAR(offset.z, c.along[static_cast<std::size_t>(i)], 1e-4f) << c.distance << " point " << i;
            // The first and last points must lie exactly on the line, or the beam would miss the
            // muzzle or the hit; only those between may stray sideways, by up to LaserScatter on
            // each axis.
            const bool end = i == 0 || i + 1 == line->PositionCount();
            EXPECT_LE(std::abs(offset.x), end ? 1e-4f : tracer->LaserScatter + 1e-4f) << c.distance << " point " << i;
            EXPECT_LE(std::abs(offset.y), end ? 1e-4f : tracer->LaserScatter + 1e-4f) << c.distance << " point " << i;
        }
    }
    // A shot whose last hit position was never set draws a 100-long beam.
    laser->LastHitPosition = Vector3::Zero();
    // The direction is still +z from the last Shot; 100 in segments of 5 makes 20 segments and so
    // 21 points.
    laser->AfterAttackEvent.Invoke(laser);
    const LineRenderer* line = tracer->CurrentLaser();
    EXPECT_EQ(line->PositionCount(), 21);
    EXPECT_NEAR((line->GetPosition(20) - start).z, 100.0f, 1e-3f);
}

TEST_F(LaserTracerTest, TheBeamLineComesFromThePoolFadesAndGoesBackWhenTheTracerIsDisabled)
{
    auto* tracer = AddLaser();
    Hold(laser);
    EXPECT_EQ(LinesInUse(), 0);
    Shot(12.0f);
    LineRenderer* line = tracer->CurrentLaser();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LinesInUse(), 1);
    Shot(8.0f);
    EXPECT_EQ(tracer->CurrentLaser(), line); // one line per tracer, drawn again
    EXPECT_EQ(LinesInUse(), 1);

    Frames(20); // 0.4 s: still shown
    // The second shot was 8 long, so its points are at 0, 5 and 8. Six more frames bring the time
    // to 0.52 s, by which the line is empty.
    EXPECT_EQ(line->PositionCount(), 3);
    Frames(6);
    EXPECT_EQ(line->PositionCount(), 0); // faded, but kept
    EXPECT_EQ(tracer->CurrentLaser(), line);
    EXPECT_EQ(LinesInUse(), 1);

    tracer->SetEnabled(false);
    EXPECT_EQ(tracer->CurrentLaser(), nullptr);
    EXPECT_EQ(LinesInUse(), 0);
    Shot(12.0f); // a disabled tracer draws nothing
    EXPECT_EQ(LinesInUse(), 0);
}

TEST_F(LaserTracerTest, RealShotsDrawTheBeamToWhereTheyHit)
{
    auto* tracer = AddLaser();
    laser->Damage = 10.0f;
    laser->AttackDistance = 50.0f;
    laser->AmmoCartridgeCapacity = 5;
    laser->AmmoOutOfCartridgeCount = 5;
    Hold(laser);
    // Unlike Shot, a real Attack is subject to the weapon's delay, so a second has to pass first.
    Frames(50);
    laser->Attack(hero, Vector3::Forward());
    const LineRenderer* line = tracer->CurrentLaser();
    ASSERT_NE(line, nullptr);
    // The box's near face is at z 9.
    EXPECT_NEAR(line->GetPosition(line->PositionCount() - 1).z, 9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(box->Health.Current, 90.0f);
}

TEST_F(LaserTracerTest, EyeBeamsDrawOneLinePerEyeAndGiveBothBack)
{
    auto* tracer = AddLaser<FireEyesTracer, FireEyes>();
    // The cast holds because AddLaser was just given FireEyes as the gun type.
    auto* eyes = static_cast<FireEyes*>(laser);
    GameObject* second = GameObject::Create("SecondMuzzle");
    second->transform().SetParent(&eyes->transform(), false);
    second->transform().SetLocalPosition({-0.3f, 1.0f, 0.5f});
    eyes->SecondMuzzle = &second->transform();
    Hold(eyes);
    Shot(12.0f);
    ASSERT_NE(tracer->CurrentLaser(), nullptr);
    ASSERT_NE(tracer->SecondLaser(), nullptr);
    EXPECT_EQ(LinesInUse(), 2);
    // Point 0 carries no jitter, so its x tells which muzzle each line starts from.
    EXPECT_NEAR(tracer->CurrentLaser()->GetPosition(0).x, 0.3f, 1e-4f);
    EXPECT_NEAR(tracer->SecondLaser()->GetPosition(0).x, -0.3f, 1e-4f);
    Frames(26);
    EXPECT_EQ(tracer->CurrentLaser()->PositionCount(), 0);
    EXPECT_EQ(tracer->SecondLaser()->PositionCount(), 0);
    tracer->SetEnabled(false);
    EXPECT_EQ(LinesInUse(), 0);
}

TEST_F(LaserTracerTest, AnEyeBeamTracerOnAnOrdinaryGunDrawsNothing)
{
    // The gun defaults to a plain RangedWeapon, which has no second muzzle; the tracer then leaves
    // out the first beam too and takes no line from the pool.
    auto* tracer = AddLaser<FireEyesTracer>();
    Hold(laser);
    Shot(12.0f);
    EXPECT_EQ(tracer->CurrentLaser(), nullptr);
    EXPECT_EQ(LinesInUse(), 0);
}

} // namespace
