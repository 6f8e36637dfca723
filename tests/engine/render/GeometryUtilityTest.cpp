/*
 * Checks the frustum planes computed from a view, and the box test that culling can build on them.
 * The first suite takes the planes from a projection times a view matrix and tries boxes around
 * their edges. The second takes them straight from a camera and checks their order, direction and
 * position.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct BoxCase {
    const char* name;
    Vector3 center;
    Vector3 size;
    // The expected result: false only when the whole box lies on the outer side of some plane, so
    // a box that is partly in view counts as inside.
    bool inside;
};

class FrustumBoxes : public ::testing::TestWithParam<BoxCase> {};

// A camera at the origin looking along +z, 60 degrees high, square, near 1, far 100.
TEST_P(FrustumBoxes, BoxesOutsideOnePlaneAreRejected)
{
    Runtime runtime;
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(100.0f);
    // The aspect of 1 is passed in, so the planes do not depend on the screen size. The
    // world-to-camera matrix stands on the right because it is applied first.
    const FrustumPlanes planes =
        GeometryUtility::CalculateFrustumPlanes(camera->ProjectionMatrix(1.0f) * camera->WorldToCameraMatrix());
    const BoxCase& c = GetParam();
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, c.size)), c.inside);
}

// Boxes reach half their size each way: at z 102 the box starts at 101.5, past the far plane,
// while at z 100 it starts at 99.5 and is kept. At x -6 it reaches -5.5, within the edge. At x -7
// it reaches only -6.5, outside even at its back face, where the edge is about 6.06.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumBoxes,
    ::testing::Values(BoxCase{"Ahead", {0, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"Behind", {0, 0, -10}, {1, 1, 1}, false},
                      BoxCase{"BeyondFar", {0, 0, 102}, {1, 1, 1}, false},
                      BoxCase{"StraddlingFar", {0, 0, 100}, {1, 1, 1}, true},
                      BoxCase{"CloserThanNear", {0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}, false},
                      // tan(30) * 10 = 5.77: the left edge of the view at z 10.
                      BoxCase{"LeftOutside", {-7, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"LeftTouching", {-6, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"AboveOutside", {0, 7, 10}, {1, 1, 1}, false},
                      BoxCase{"AroundTheCamera", {0, 0, 0}, {50, 50, 50}, true}),
    [](const auto& info) { return info.param.name; });

TEST(GeometryUtilityTest, PlanesPointInwardsInOrderLeftRightBottomTopNearFar)
{
    Runtime runtime;
    GameObject* object = GameObject::Create("Camera");
    object->transform().SetPosition({0, 0, 5});
    object->transform().SetEulerAngles({0, 90, 0}); // looks along +x
    Camera* camera = object->AddComponent<Camera>();
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(50.0f);
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    // The camera's right is -z: the left plane faces it, the right plane faces away from it.
    EXPECT_LT(planes[0].normal.z, 0.0f);
    EXPECT_GT(planes[1].normal.z, 0.0f);
    EXPECT_GT(planes[2].normal.y, 0.0f);
    EXPECT_LT(planes[3].normal.y, 0.0f);
    // Ten units ahead of the camera on its axis, so between near and far and on the positive side
    // of all the planes.
    const Vector3 inside{10, 0, 5};
    for (const Plane& plane : planes)
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
    // The camera stands at x 0 and looks along +x, so the near and far distances are the x values
    // where the planes cross its axis.
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0.5f, 0, 5}), 0.0f, 1e-3f);
    EXPECT_NEAR(planes[5].GetDistanceToPoint({50, 0, 5}), 0.0f, 1e-2f);
    // Near and far face each other, as both point into the view.
    EXPECT_NEAR(planes[4].normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(planes[5].normal.x, -1.0f, 1e-4f);
}

} // namespace
} // namespace engine
