/*
 * Checks the rope in two parts: the points maker that computes its curve, and the rope that draws
 * it through a line renderer. The points maker is tested alone, without a runtime. The rope tests
 * fire a shot from a hand at height 1.5, advance frames of 0.02 s through the phases, and read the
 * state, the line's points and the material's progress value.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "src/character/rope/Rope.h"
#include "src/character/rope/RopePointsMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;
using Game::Character::Rope;
using Game::Character::RopePointsMaker;

namespace {

class RopeLineTest : public ::testing::Test {
protected:
    RopeLineTest()
    {
        GameObject* o = GameObject::Create("Rope");
        line = o->AddComponent<LineRenderer>();
        rope = o->AddComponent<Rope>();
        GameObject* hand = GameObject::Create("Hand");
        hand->transform().SetPosition({0, 1.5f, 0});
        rope->HookPlaceholder = &hand->transform();
    }
    void Frames(int count) { runtime->StepFrames(count, 0.02f); }
    float Progress() const { return line->SharedMaterial()->GetFloat("_Progress"); }

    // Member initialisers run before the constructor body, so the runtime exists by the time the
    // objects are created.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    LineRenderer* line = nullptr;
    Rope* rope = nullptr;
};

// The helix: a start point, one point every 0.1 m over at most 20 m, and an end on the axis at the full
// distance; its radius is about 0.005 times the length left of the helix.
TEST(RopePointsMakerTest, TheCurveHasAPointEveryTenthOfAMetreAndEndsOnTheAxis)
{
    RopePointsMaker maker(2.0f * 3.14159265f / 10.0f, 0.1f, 20.0f, 0.1f);
    // At 5 m there is one start, 50 helix points and one end, 52 in all. At 30 m the helix stops
    // at 20 m with 200 points, so the count stays 202 and the end point alone lies at 30.
    const struct {
        float distance;
        std::size_t points;
        float lastHelixZ;
    } cases[] = {{5.0f, 52, 5.0f}, {20.0f, 202, 20.0f}, {30.0f, 202, 20.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        maker.CreateCurve(c.distance);
        const auto& points = maker.Points();
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front(), Vector3::Zero());
        EXPECT_NEAR(points.back().x, 0.0f, 1e-6f);
        EXPECT_NEAR(points.back().y, 0.0f, 1e-6f);
        EXPECT_FLOAT_EQ(points.back().z, c.distance);
        EXPECT_NEAR(points[points.size() - 2].z, c.lastHelixZ, 1e-3f);
        const float length = std::min(c.distance, 20.0f);
        const auto& first = maker.CPoints()[1];
        // The first helix point is 0.1 m along, so at 5 m its radius is about 0.005 times 4.9, or
        // 0.0245.
        EXPECT_NEAR(first.r, std::tan(0.005f) * (length - 0.1f), 1e-5f);
        EXPECT_NEAR(first.phi, 0.6283f, 1e-4f);
    }
    // A straightening factor of 1 must bring the whole curve onto the axis.
    std::vector<Vector3> straight;
    maker.CreateCurve(5.0f);
    maker.straighteningPoints(1.0f, straight);
    for (const Vector3& p : straight)
        EXPECT_NEAR(std::hypot(p.x, p.y), 0.0f, 1e-6f);
}

TEST_F(RopeLineTest, AShotAtAPointOneMetreAwayOrCloserDrawsNothing)
{
    // The hand is also at height 1.5, so the target is 0.8 m away.
    rope->ShootTarget({0, 1.5f, 0.8f}, 0.2f, 0.2f, false);
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_EQ(rope->CurrentState(), Rope::State::disabled);
}

// With the motor's times a hit unrolls for 0.2 s, straightens for 0.2 s and is then a straight cord from the
// hand to the target, which it keeps following.
TEST_F(RopeLineTest, AHitUnrollsStraightensAndHoldsAStraightCord)
{
    Frames(1);
    rope->ShootTarget({0, 1.5f, 5}, 0.2f, 0.2f, false);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_EQ(line->PositionCount(), 52);
    EXPECT_FLOAT_EQ(Progress(), 0.0f);
    Frames(5);
    EXPECT_EQ(rope->CurrentState(), Rope::State::increasing);
    // Five frames are 0.1 s, half of the unrolling. One frame adds 0.1 of progress, so the
    // tolerance allows for being a frame early or late.
    EXPECT_NEAR(Progress(), 0.5f, 0.11f);
    // That makes 0.5 s in all, past both phases, and the held cord stays in the decreasing state.
    Frames(20);
    EXPECT_EQ(rope->CurrentState(), Rope::State::decreasing);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3::Zero());
    EXPECT_NEAR(line->GetPosition(1).z, 5.0f, 1e-3f);
    EXPECT_NEAR(line->GetPosition(1).x, 0.0f, 1e-3f);

    // The target stays at z = 5, so with the hand at 1 the cord's end, measured from the hand,
    // must drop to 4.
    rope->HookPlaceholder->SetPosition({0, 1.5f, 1});
    Frames(1);
    EXPECT_NEAR(line->GetPosition(1).z, 4.0f, 1e-3f) << "the cord runs from the hand";
    rope->Disable();
    EXPECT_FALSE(rope->RopeEnabled());
}

// A miss unrolls and straightens along its direction, then goes at once; a pull retracts over 0.1 s.
TEST_F(RopeLineTest, AMissVanishesAfterItsPhasesAndAPullRetracts)
{
    Frames(1);
    rope->ShootFail({1, 0, 0}, 30, 0.2f, 0.2f, false);
    EXPECT_EQ(line->PositionCount(), 202);
    // 0.38 s is just short of the two phases' 0.4 s; three more frames reach 0.44 s and pass it.
    Frames(19);
    EXPECT_TRUE(rope->RopeEnabled());
    Frames(3);
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_EQ(rope->CurrentState(), Rope::State::disabled);

    GameObject* prop = GameObject::Create("Prop");
    prop->transform().SetPosition({4, 1.5f, 0});
    rope->ShootMovingTarget(prop->transform(), {0, 1, 0}, 0.2f, 0.2f, false);
    Frames(25);
    ASSERT_EQ(rope->CurrentState(), Rope::State::decreasing);
    // The offset lifts the aim point to (4, 2.5, 0), which is (4, 1, 0) from the hand, hence the
    // root of 17.
    EXPECT_NEAR(line->GetPosition(1).Magnitude(), std::sqrt(17.0f), 1e-3f);
    rope->Decrease();
    // 0.06 s is partway through the retraction, and the next three frames take it past 0.1 s.
    Frames(3);
    EXPECT_EQ(rope->CurrentState(), Rope::State::dragDecreasing);
    EXPECT_LT(Progress(), 1.0f);
    Frames(3);
    EXPECT_FALSE(rope->RopeEnabled());
}

} // namespace
