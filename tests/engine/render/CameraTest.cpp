/*
 * Checks how a Camera maps between world, viewport and screen space, and how cameras are selected
 * and filtered by layer. The fixture fixes the screen at 200 by 100 pixels, so the expected
 * numbers can be worked out by hand, and Make places a camera in the fixture's runtime. Known
 * points are checked first, then round trips through several poses, where errors in one direction
 * would not be undone by the other. The last tests cover viewport rectangles, matrices, the choice
 * of main camera and the culling mask.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { Screen::SetSize(200, 100); }
    // The screen size is static and would carry over into later tests.
    ~CameraTest() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    Camera& Make(const Vector3& position, const Vector3& euler, const char* tag = "Untagged")
    {
        GameObject* object = GameObject::Create("Camera");
        object->SetTag(tag);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        return *object->AddComponent<Camera>();
    }

    Runtime runtime;
};

TEST_F(CameraTest, ProjectsKnownPointsOntoTheScreen)
{
    Camera& camera = Make(Vector3::Zero(), Vector3::Zero()); // 60 degrees vertical, aspect 2
    // Half the view's height at distance 1, about 0.577. At depth 10 the top edge is at y 5.77
    // and, with aspect 2, the right edge at x 11.55.
    const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {100, 50, 10});
    // The view's top right corner. The z of a screen point is the distance along the view in world
    // units, so it stays 10.
    ExpectNear(camera.WorldToScreenPoint({10 * halfHeight * 2, 10 * halfHeight, 10}), {200, 100, 10});
    ExpectNear(camera.WorldToScreenPoint({-10 * halfHeight * 2, -10 * halfHeight, 10}), {0, 0, 10});
    ExpectNear(camera.WorldToViewportPoint({0, 5 * halfHeight, 5}), {0.5f, 1.0f, 5});
    EXPECT_EQ(camera.PixelWidth(), 200);
    EXPECT_EQ(camera.PixelHeight(), 100);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight)
{
    Camera& camera = Make({0, 10, 0}, {90, 0, 0}); // looking straight down, screen up is +z
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {100, 50, 10});
    // Size 5 makes the view 10 units high and, with aspect 2, 20 wide. It reaches from -10 to 10
    // in x and -5 to 5 in z, so this point is the top right corner.
    ExpectNear(camera.WorldToScreenPoint({10, 0, 5}), {200, 100, 10});
    // The bottom left corner, 3 units below the camera's height of 10, hence y 7.
    ExpectNear(camera.ViewportToWorldPoint({0, 0, 3}), {-10, 7, -5});
    const Ray ray = camera.ScreenPointToRay({200, 100, 0});
    ExpectNear(ray.direction, Vector3::Down());
    // Orthographic rays run parallel to the view, so this one starts above the corner itself, on
    // the near plane, and not at the camera's position.
    ExpectNear(ray.origin, {10, 10 - camera.NearClipPlane(), 5});
}

struct CameraPose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    Rect viewport;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CameraPose. It makes failures show the pose's name.
void PrintTo(const CameraPose& pose, std::ostream* os) { *os << pose.name; }

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<CameraPose> {};

// World -> screen -> world returns the point, and the ray through its screen point passes through it.
TEST_P(CameraRoundTrip, ScreenPointsAndRaysLeadBackToTheWorldPoint)
{
    Camera& camera = Make(GetParam().position, GetParam().euler);
    camera.SetOrthographic(GetParam().orthographic);
    camera.SetViewportRect(GetParam().viewport);
    // The offsets are in the camera's own space, so their z is the depth expected on the screen
    // point, whatever the pose.
    for (const Vector3& offset : {Vector3(0, 0, 12), Vector3(3, -2, 7), Vector3(-4, 1.5f, 20)}) {
        const Vector3 world = camera.transform().TransformPoint(offset);
        const Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, offset.z, 1e-3f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
        ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen);

        const Ray ray = camera.ScreenPointToRay(screen);
        const Vector3 toPoint = world - ray.origin;
        // The cross product vanishes when the two vectors are parallel, which puts the point on
        // the ray's line. The dot product below then rules out a point behind the origin.
        EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint).Magnitude(), 0.0f, 2e-3f) << offset;
        EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0.0f);
        EXPECT_NEAR(camera.transform().InverseTransformPoint(ray.origin).z, camera.NearClipPlane(), 1e-4f);
    }
}

// The poses with a viewport change the pixel offset and can change the aspect too: {0.5, 0, 0.5,
// 1} is 100 by 100 pixels, so aspect 1 where the full screen has 2. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(CameraPose{"AtOrigin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                                           CameraPose{"Turned", {5, 3, -8}, {20, 135, 10}, false, {0, 0, 1, 1}},
                                           CameraPose{"LookingUpInAViewport", {5, 3, -8}, {300, 45, 0}, false,
                                                      {0.25f, 0.5f, 0.5f, 0.5f}},
                                           CameraPose{"Orthographic", {-2, 7, 1}, {35, -60, 0}, true, {0, 0, 1, 1}},
                                           CameraPose{"OrthographicInAViewport", {-2, 7, 1}, {35, -60, 0}, true,
                                                      {0.5f, 0, 0.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen)
{
    Camera& camera = Make(Vector3::Zero(), Vector3::Zero());
    camera.SetViewportRect({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(camera.PixelRect(), Rect(100, 50, 100, 50));
    // A point straight ahead lands in the middle of the camera's own rectangle, 100 + 50 and 50 +
    // 25, not in the middle of the screen.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 4}), {150, 75, 4});
    ExpectNear(camera.ScreenToViewportPoint({100, 50, 1}), {0, 0, 1});
    // The rectangle is cut, not moved: x runs from 0.8 to 1.8 and keeps 0.8 to 1, which is 40
    // pixels from 160, and y from -0.5 to 0.5 keeps 0 to 0.5, which is 50 pixels.
    camera.SetViewportRect({0.8f, -0.5f, 1.0f, 1.0f}); // clamped to the screen
    EXPECT_EQ(camera.PixelRect(), Rect(160, 0, 40, 50));
}

TEST_F(CameraTest, MatricesFollowTheTransform)
{
    Camera& camera = Make({1, 2, 3}, {0, 90, 0}); // looking along +x
    // With the view along +x the camera's right is -z, so a point 5 units along +z is 5 to the
    // left. The next check shows that depth in camera space is positive ahead.
    ExpectNear(camera.WorldToCameraMatrix().MultiplyPoint({1, 2, 8}), {-5, 0, 0});
    ExpectNear(camera.WorldToCameraMatrix().MultiplyPoint({6, 2, 3}), {0, 0, 5});
    // The projection maps the near and far planes to -1 and +1 in depth.
    const Matrix4x4 projection = camera.ProjectionMatrix();
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, camera.NearClipPlane()}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, camera.FarClipPlane()}).z, 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    Camera& other = Make(Vector3::Zero(), Vector3::Zero());
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Make(Vector3::Zero(), Vector3::Zero(), "MainCamera");
    Camera& second = Make(Vector3::Zero(), Vector3::Zero(), "MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras().size(), 3u);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // A camera on an inactive object counts like a disabled one, so it also drops out of
    // AllCameras.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    ASSERT_EQ(Camera::AllCameras().size(), 1u);
    EXPECT_EQ(Camera::AllCameras().front(), &other);

    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    Camera& camera = Make(Vector3::Zero(), Vector3::Zero());
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(31));
    // One bit per layer: 4 and 31 are on, and layer 32 lies past the last bit.
    camera.SetCullingMask((1 << 4) | (1 << 31));
    EXPECT_FALSE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(4));
    EXPECT_TRUE(camera.DrawsLayer(31));
    EXPECT_FALSE(camera.DrawsLayer(32));
}

} // namespace
} // namespace engine
