/*
 * Checks rays, planes, axis-aligned boxes and 2D rectangles against distances and corners that can
 * be verified on paper. Ray and plane come first, since a ray's unit direction is what lets the
 * raycasts report true distances. The box tests share a fixture, and two parameterised suites run
 * tables of raycast and closest-point cases. Edge handling differs by type: touching counts for
 * boxes but not for the far edges of a rectangle.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using testing_support::Near;

TEST(Ray, NormalisesItsDirection)
{
    const Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(ray.direction, Vector3::Forward());
    // With a unit direction the argument is a plain distance, so 2 lands at z = 2; the raw
    // direction of length 5 would have given z = 10.
    EXPECT_TRUE(Near(ray.GetPoint(2), {1, 0, 2}));
}

struct PlaneRayCase {
    const char* name;
    Ray ray;
    bool hits;
    // Compared on misses too: a plane behind the origin gives a negative distance and a parallel
    // ray gives 0.
    float enter;
};

class PlaneRaycast : public ::testing::TestWithParam<PlaneRayCase> {};

// The floor of a room at y = 2, facing up.
TEST_P(PlaneRaycast, ReportsHitAndDistance)
{
    const PlaneRayCase c = GetParam();
    const Plane floor(Vector3::Up(), Vector3(5, 2, -3));
    // Starts at a value no case expects, so the check fails if Raycast returns false without
    // writing the distance.
    float enter = 123.0f;
    EXPECT_EQ(floor.Raycast(c.ray, enter), c.hits) << c.name;
    EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
}

// The slanted ray has to drop 3 units along (0, -1, 1) / sqrt(2), which takes 3 * sqrt(2) =
// 4.2426407. The one pointing away has the plane 3 units behind it, hence -3.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRaycast,
                         ::testing::Values(PlaneRayCase{"from below", Ray({0, 0, 0}, {0, 1, 0}), true, 2.0f},
                                           PlaneRayCase{"from above", Ray({0, 5, 0}, {0, -1, 0}), true, 3.0f},
                                           PlaneRayCase{"slanted", Ray({0, 5, 0}, {0, -1, 1}), true, 4.2426407f},
                                           PlaneRayCase{"pointing away", Ray({0, 5, 0}, {0, 1, 0}), false, -3.0f},
                                           PlaneRayCase{"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f}));

TEST(Plane, DistanceSideAndClosestPoint)
{
    Plane wall;
    // The normal is given with length 2 and must be stored with length 1, otherwise the distance
    // from z = 1 would read 6 instead of 3. The positive side is z < 4.
    wall.SetNormalAndPosition({0, 0, -2}, {0, 0, 4});
    EXPECT_EQ(wall.normal, Vector3::Back());
    EXPECT_NEAR(wall.GetDistanceToPoint({0, 0, 1}), 3.0f, 1e-5f);
    EXPECT_TRUE(wall.GetSide({9, 9, 1}));
    EXPECT_FALSE(wall.GetSide({0, 0, 6}));
    EXPECT_TRUE(Near(wall.ClosestPointOnPlane({1, 2, 0}), {1, 2, 4}));

    // The edges from the first point are (0, 0, 1) and (1, 0, 0), and their cross product is (0,
    // 1, 0). Swapping the last two points would turn the normal downwards.
    const Plane fromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(Near(fromPoints.normal, Vector3::Up()));
}

// GoogleTest builds a new fixture object for each test, so the tests that grow the box do not
// affect the others.
class BoundsBox : public ::testing::Test {
protected:
    // x 0..2, y -1..3, z -2..4
    Bounds box{{1, 1, 1}, {2, 4, 6}};
};

TEST_F(BoundsBox, SizeMinMax)
{
    // The constructor takes the full size while extents holds half of it, so (2, 4, 6) becomes (1,
    // 2, 3).
    EXPECT_EQ(box.extents, Vector3(1, 2, 3));
    EXPECT_EQ(box.Size(), Vector3(2, 4, 6));
    EXPECT_EQ(box.Min(), Vector3(0, -1, -2));
    EXPECT_EQ(box.Max(), Vector3(2, 3, 4));
}

TEST_F(BoundsBox, ContainsCountsTheFacesAsInside)
{
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_TRUE(box.Contains({2, 3, 4}));
    EXPECT_TRUE(box.Contains({0, -1, 0}));
    EXPECT_FALSE(box.Contains({2.01f, 0, 0}));
    EXPECT_FALSE(box.Contains({1, 1, -2.5f}));
}

struct ClosestCase {
    Vector3 point;
    Vector3 closest;
    float sqrDistance;
};

class BoundsClosestPoint : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(BoundsClosestPoint, ClampsOntoTheBox)
{
    const ClosestCase c = GetParam();
    const Bounds box({1, 1, 1}, {2, 4, 6});
    EXPECT_TRUE(Near(box.ClosestPoint(c.point), c.closest));
    EXPECT_NEAR(box.SqrDistance(c.point), c.sqrDistance, 1e-4f);
}

// The squared distance adds up the overshoot on each axis: the edge case is 1 * 1 + 2 * 2 = 5 and
// the corner case is 1 + 1 + 4 = 6.
INSTANTIATE_TEST_SUITE_P(Cases, BoundsClosestPoint,
                         ::testing::Values(ClosestCase{{1, 2, 3}, {1, 2, 3}, 0},    // inside
                                           ClosestCase{{5, 0, 0}, {2, 0, 0}, 9},    // off one face
                                           ClosestCase{{-1, 5, 0}, {0, 3, 0}, 5},   // off an edge
                                           ClosestCase{{3, 4, 6}, {2, 3, 4}, 6}));  // off a corner

TEST_F(BoundsBox, EncapsulateGrowsToCover)
{
    box.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(box.Min(), Vector3(0, -1, -2));
    EXPECT_EQ(box.Max(), Vector3(5, 3, 4));
    // The added box spans x -1..1, y 9..11 and z -1..1, so it moves only the upper y and the lower
    // x; the other faces already cover it.
    box.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
    EXPECT_EQ(box.Max(), Vector3(5, 11, 4));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -2));
}

TEST_F(BoundsBox, IntersectsIncludesTouching)
{
    EXPECT_TRUE(box.Intersects(Bounds({3, 1, 1}, {2, 2, 2})));  // shares the x = 2 face
    EXPECT_FALSE(box.Intersects(Bounds({3.5f, 1, 1}, {2, 2, 2})));
    // A box wholly inside counts as intersecting even though no faces cross.
    EXPECT_TRUE(box.Intersects(Bounds({1, 1, 1}, {0.1f, 0.1f, 0.1f})));
}

TEST_F(BoundsBox, IntersectRay)
{
    float distance = -1;
    EXPECT_TRUE(box.IntersectRay(Ray({-3, 0, 0}, Vector3::Right()), distance));
    EXPECT_NEAR(distance, 3.0f, 1e-5f);
    EXPECT_TRUE(box.IntersectRay(Ray({1, 1, 1}, Vector3::Up()), distance));
    EXPECT_EQ(distance, 0.0f);  // starts inside
    EXPECT_FALSE(box.IntersectRay(Ray({-3, 0, 0}, Vector3::Left())));
    EXPECT_FALSE(box.IntersectRay(Ray({-3, 5, 0}, Vector3::Right())));  // parallel, above
    // The diagonal reaches x = 0 and y = -1 at the same moment, exactly on an edge of the box,
    // after sqrt(2) units. This also shows that the distance is measured along the normalised
    // direction.
    EXPECT_TRUE(box.IntersectRay(Ray({-1, -2, 0}, {1, 1, 0}), distance));
    EXPECT_NEAR(distance, 1.4142135f, 1e-5f);
}

TEST(Rect, EdgesCenterAndContains)
{
    // The arguments are the minimum corner and the size, so the far corner is (10 + 30, 20 + 40) =
    // (40, 60).
    const Rect rect(10, 20, 30, 40);
    EXPECT_EQ(rect.Min(), Vector2(10, 20));
    EXPECT_EQ(rect.Max(), Vector2(40, 60));
    EXPECT_EQ(rect.Center(), Vector2(25, 40));
    EXPECT_TRUE(rect.Contains({10, 20}));
    EXPECT_FALSE(rect.Contains({40, 30}));  // max edge belongs to the neighbour
    EXPECT_FALSE(rect.Contains({9.9f, 30}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    EXPECT_TRUE(rect.Overlaps(Rect(35, 55, 10, 10)));
    // This one starts at x = 40, the shared edge, and sharing an edge is not overlap, unlike
    // Bounds::Intersects.
    EXPECT_FALSE(rect.Overlaps(Rect(40, 20, 10, 10)));
}

}  // namespace
}  // namespace engine
