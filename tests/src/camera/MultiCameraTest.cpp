/*
 * Exercises a rig of cameras that splits one view distance into depth slices. The first camera
 * draws the nearest slice, and farther ones render into smaller textures, the first of which is
 * shown on a quad placed just inside the main camera's far plane. The fixture builds such a rig,
 * and the tests then apply a configuration of camera count and distance shares and read back clip
 * planes, clear flags and the quad's placement. Other tests cover rigs lacking cameras or a quad,
 * and configurations that are null or ask for an impossible count. Screen size is global state, so
 * the fixture sets and resets it around each test.
 */
#include "support/EngineTest.h"

#include "engine/platform/Screen.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/MultiCamerasConfig.h"

#include <cmath>
#include <memory>

using namespace engine;
using Game::Character::MultiCamera;
using Game::Character::MultiCamerasConfig;

namespace {

class MultiCameraTest : public EngineTest {
protected:
    // The size must be set before a rig is built, because the far textures and the aspect ratio
    // derive from it.
    MultiCameraTest() { Screen::SetSize(1280, 720); }
    ~MultiCameraTest() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    // A rig of `count` cameras under one object, with a screen quad unless told otherwise.
    MultiCamera& MakeRig(int count, bool withScreen = true)
    {
        // The root stays inactive while cameras and screen are attached, and activation comes
        // last, so the rig wakes up with its lists complete. Activating earlier would let it set
        // itself up without them.
        GameObject* root = GameObject::Create("GameCamera");
        root->SetActive(false);
        rig = root->AddComponent<MultiCamera>();
        for (int i = 0; i < count; ++i) {
            GameObject* object = GameObject::Create("Camera" + std::to_string(i));
            object->transform().SetParent(&root->transform(), false);
            Camera* camera = object->AddComponent<Camera>();
            camera->SetFarClipPlane(1000.0f);
            rig->rigCameras.emplace_back(camera);
        }
        if (withScreen) {
            GameObject* screen = GameObject::Create("Screen");
            screen->transform().SetParent(&root->transform(), false);
            screen->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Shared(PrimitiveType::Quad));
            screen->AddComponent<MeshRenderer>();
            rig->screen.Reset(screen);
        }
        root->SetActive(true);
        return *rig;
    }

    // The caller owns the configuration. The rig is handed a raw pointer and reports that same
    // pointer from LastConfig, so tests keep the result in a local that lives as long as the rig
    // is used.
    static std::unique_ptr<MultiCamerasConfig> Config(int cameras, std::vector<float> shares)
    {
        auto config = std::make_unique<MultiCamerasConfig>();
        config->CamerasNumber = cameras;
        config->camerasFarClipPlans = std::move(shares);
        return config;
    }

    // There is no bounds or null check: the index must be below the count given to MakeRig, and
    // the camera must still exist.
    Camera& At(int index) const { return *rig->rigCameras[static_cast<std::size_t>(index)].Get(); }
    // Needs a rig built with a screen. The name matches the engine's Screen class, but `Screen::`
    // in the constructor still finds the class, because lookup before `::` ignores functions.
    Transform& Screen() const { return rig->screen->transform(); }

    MultiCamera* rig = nullptr;
};

TEST_F(MultiCameraTest, StartsWithTheMainCameraAloneAndSizesTheFarTextures)
{
    MultiCamera& multi = MakeRig(3);
    EXPECT_EQ(multi.MainCamera(), &At(0));
    EXPECT_EQ(multi.ActiveCamerasNumber(), 1);
    EXPECT_FLOAT_EQ(multi.AspectRatio(), 1280.0f / 720.0f);
    EXPECT_TRUE(At(0).Enabled());
    EXPECT_FALSE(At(1).Enabled());
    EXPECT_FALSE(At(2).Enabled());
    EXPECT_EQ(At(0).ClearFlags(), CameraClearFlags::Skybox);
    EXPECT_FALSE(multi.screen->ActiveSelf());
    // A quarter, then a sixteenth of the screen, truncating: 1280x720 -> 320x180 -> 80x45.
    ASSERT_TRUE(At(1).TargetTexture());
    EXPECT_EQ(At(1).TargetTexture()->Width(), 320);
    EXPECT_EQ(At(1).TargetTexture()->Height(), 180);
    EXPECT_EQ(At(2).TargetTexture()->Width(), 80);
    EXPECT_EQ(At(2).TargetTexture()->Height(), 45);
    // The main camera has no target texture, so its image goes to the display and not to an
    // off-screen buffer.
    EXPECT_EQ(At(0).TargetTexture(), nullptr);
    // The screen shows the first far camera's image as it is.
    const Material* screenMaterial = multi.screen->GetComponent<MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(screenMaterial->MainTexture(), At(1).TargetTexture());
    EXPECT_FALSE(screenMaterial->Lit());
}

TEST_F(MultiCameraTest, OneCameraTakesTheWholeViewDistance)
{
    MultiCamera& multi = MakeRig(2);
    // A near plane other than 0.3 is set first to show that setting the far plane of a
    // single-camera rig also puts the near plane back to 0.3.
    At(0).SetNearClipPlane(0.05f);
    multi.setFarClipPlane(500.0f);
    EXPECT_FLOAT_EQ(At(0).FarClipPlane(), 500.0f);
    EXPECT_FLOAT_EQ(At(0).NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(multi.farClipPlane(), 500.0f);
}

// Shares are fractions of farPlane in camera order, nearest first, and nearFar holds the planes
// expected for each camera.
struct SliceCase {
    const char* name;
    std::vector<float> shares;
    float farPlane;
    std::vector<std::pair<float, float>> nearFar; // per camera
};

class DepthSlices : public MultiCameraTest, public ::testing::WithParamInterface<SliceCase> {};

// A camera's far plane is the running sum of shares times the distance, and the next near plane
// lies 3 units before it. With shares 0.1, 0.3, 0.6 over 500, the far planes are 50, 50 + 150 =
// 200 and 200 + 300 = 500, and the later near planes are 47 and 197.
TEST_P(DepthSlices, CamerasShareTheViewDistanceOverlappingByThreeUnits)
{
    const SliceCase& c = GetParam();
    MultiCamera& multi = MakeRig(static_cast<int>(c.shares.size()));
    multi.setFarClipPlane(c.farPlane);
    const auto config = Config(static_cast<int>(c.shares.size()), c.shares);
    multi.SetMultiCamerasConfig(config.get());
    ASSERT_EQ(multi.ActiveCamerasNumber(), static_cast<int>(c.nearFar.size()));
    for (std::size_t i = 0; i < c.nearFar.size(); ++i) {
        EXPECT_NEAR(At(static_cast<int>(i)).NearClipPlane(), c.nearFar[i].first, 1e-3f) << "camera " << i;
        EXPECT_NEAR(At(static_cast<int>(i)).FarClipPlane(), c.nearFar[i].second, 1e-3f) << "camera " << i;
    }
    // The rig must still report the whole distance, not the far plane of its first slice.
    EXPECT_NEAR(multi.farClipPlane(), c.farPlane, 1e-3f);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shares, DepthSlices,
    ::testing::Values(SliceCase{"TwoCameras", {0.2f, 0.8f}, 1000.0f, {{0.3f, 200.0f}, {197.0f, 1000.0f}}},
                      SliceCase{"ThreeCameras", {0.1f, 0.3f, 0.6f}, 500.0f,
                                {{0.3f, 50.0f}, {47.0f, 200.0f}, {197.0f, 500.0f}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MultiCameraTest, TheScreenFillsTheMainViewJustBeforeItsFarPlane)
{
    MultiCamera& multi = MakeRig(2);
    multi.setFarClipPlane(1000.0f);
    const auto config = Config(2, {0.2f, 0.8f});
    multi.SetMultiCamerasConfig(config.get());

    EXPECT_TRUE(multi.screen->ActiveSelf());
    // Once a far camera is active, the main camera clears depth only; the sky or background is
    // then the far camera's job.
    EXPECT_EQ(At(0).ClearFlags(), CameraClearFlags::Depth);
    EXPECT_TRUE(At(1).Enabled());
    const Vector3 position = Screen().LocalPosition();
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.y, -0.64f, 1e-4f);
    // The main slice ends at 0.2 × 1000 = 200, and the quad sits 0.5 before it so that the far
    // plane does not clip it.
    EXPECT_NEAR(position.z, 199.5f, 1e-3f);
    // This is the height of the view at the quad's distance: 2 × 199.5 × tan 30° is about 230.4,
    // and the width is that times 16/9, about 409.5.
    const float h = 2.0f * 199.5f * std::tan(60.0f * MultiCamera::ToHalfRadians);
    EXPECT_NEAR(Screen().LocalScale().y, h, 1e-2f);
    EXPECT_NEAR(Screen().LocalScale().x, h * 1280.0f / 720.0f, 1e-2f);

    // A new field of view rescales the screen where it stands.
    multi.setFieldOfView(40.0f);
    // The new angle must reach both cameras, or the far image would not line up with the near one.
    EXPECT_FLOAT_EQ(At(0).FieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(At(1).FieldOfView(), 40.0f);
    EXPECT_NEAR(Screen().LocalScale().y, 2.0f * 199.5f * std::tan(20.0f * Mathf::Deg2Rad), 1e-2f);
    EXPECT_NEAR(Screen().LocalPosition().z, 199.5f, 1e-3f);
}

TEST_F(MultiCameraTest, GoingBackToOneCameraKeepsDistanceSkyAndBackground)
{
    MultiCamera& multi = MakeRig(2);
    multi.setFarClipPlane(800.0f);
    // Flags and colour are set while one camera is active, so the switch to two has to carry them
    // over to the far camera and the switch back has to return them.
    multi.setClearFlags(CameraClearFlags::SolidColor);
    const Color background{0.3f, 0.4f, 0.5f, 1.0f};
    multi.setBackgroundColor(background);

    const auto two = Config(2, {0.25f, 0.75f});
    multi.SetMultiCamerasConfig(two.get());
    EXPECT_EQ(At(1).ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(At(1).BackgroundColor(), background);
    EXPECT_EQ(multi.LastConfig(), two.get());

    const auto one = Config(1, {1.0f});
    multi.SetMultiCamerasConfig(one.get());
    EXPECT_EQ(multi.ActiveCamerasNumber(), 1);
    EXPECT_FALSE(At(1).Enabled());
    EXPECT_FALSE(multi.screen->ActiveSelf());
    // With two cameras the main far plane was 0.25 × 800 = 200, so the full 800 has to be restored
    // from the rig's total.
    EXPECT_FLOAT_EQ(At(0).FarClipPlane(), 800.0f);
    EXPECT_FLOAT_EQ(At(0).NearClipPlane(), 0.3f);
    EXPECT_EQ(At(0).ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(At(0).BackgroundColor(), background);
}

struct BadCount {
    int asked;
    int used;
};

// Covers counts above the rig's two cameras and a count of zero, which is raised to one.
class CameraCountCap : public MultiCameraTest, public ::testing::WithParamInterface<BadCount> {};

// More cameras than the rig has would index past it: the configuration is capped, with a warning.
TEST_P(CameraCountCap, IsCappedToTheRigWithAWarning)
{
    MultiCamera& multi = MakeRig(2);
    multi.setFarClipPlane(1000.0f);
    // The third share is spare: capped to two cameras, 0.2 + 0.8 still covers the full 1000. With
    // one camera, the shares do not shorten the distance.
    const auto config = Config(GetParam().asked, {0.2f, 0.8f, 0.5f});
    // Capturing starts after the rig is built, so the count covers only what applying the
    // configuration logs.
    LogCapture log;
    multi.SetMultiCamerasConfig(config.get());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(multi.ActiveCamerasNumber(), GetParam().used);
    EXPECT_NEAR(multi.farClipPlane(), 1000.0f, 1e-3f);
    EXPECT_EQ(At(1).Enabled(), GetParam().used == 2);
}

INSTANTIATE_TEST_SUITE_P(Counts, CameraCountCap, ::testing::Values(BadCount{3, 2}, BadCount{7, 2}, BadCount{0, 1}),
                         [](const auto& info) { return "Asked" + std::to_string(info.param.asked); });

TEST_F(MultiCameraTest, AMissingConfigurationChangesNothing)
{
    MultiCamera& multi = MakeRig(2);
    multi.setFarClipPlane(300.0f);
    LogCapture log;
    multi.SetMultiCamerasConfig(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying set null as config"));
    EXPECT_EQ(multi.ActiveCamerasNumber(), 1);
    EXPECT_FLOAT_EQ(multi.farClipPlane(), 300.0f);
}

TEST_F(MultiCameraTest, WithoutAScreenOnlyTheCamerasChange)
{
    // Here the configuration comes before the distance, so setFarClipPlane must redo the slices
    // itself: 0.5 × 100 = 50, and the second camera starts at 50 - 3 = 47. Neither setter may rely
    // on a screen being present.
    MultiCamera& multi = MakeRig(2, false);
    const auto config = Config(2, {0.5f, 0.5f});
    multi.SetMultiCamerasConfig(config.get());
    multi.setFarClipPlane(100.0f);
    multi.setFieldOfView(50.0f);
    EXPECT_FLOAT_EQ(At(0).FarClipPlane(), 50.0f);
    EXPECT_FLOAT_EQ(At(1).NearClipPlane(), 47.0f);
    EXPECT_FLOAT_EQ(At(1).FieldOfView(), 50.0f);
}

TEST_F(MultiCameraTest, QueriesGoThroughTheMainCamera)
{
    MultiCamera& multi = MakeRig(2);
    const Vector3 world{1.0f, 2.0f, 20.0f};
    EXPECT_EQ(multi.WorldToScreenPoint(world), At(0).WorldToScreenPoint(world));
    // The point (640, 360) is the centre of the 1280x720 screen, so the ray runs straight along
    // the view direction, +z.
    const Ray ray = multi.ScreenPointToRay({640.0f, 360.0f, 0.0f});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);
    const FrustumPlanes planes = multi.CalculateFrustumPlanes();
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(world, Vector3::One())));
    // Negating the point puts the box behind the camera, outside the frustum.
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(-world, Vector3::One())));
}

TEST_F(MultiCameraTest, CheckCamerasFindsMissingEntries)
{
    MultiCamera& multi = MakeRig(2);
    EXPECT_TRUE(multi.CheckCameras());
    // The entry stays in the list and only its camera is gone, so checking the list's size would
    // not be enough.
    Object::DestroyImmediate(&At(1).gameObject());
    EXPECT_FALSE(multi.CheckCameras());
    multi.rigCameras.clear();
    EXPECT_FALSE(multi.CheckCameras());
}

TEST_F(MultiCameraTest, ARigWithoutCamerasAnswersWithDefaultsAndSaysSoOnce)
{
    // Capturing begins before the rig exists, so an error raised while it wakes up is counted too.
    LogCapture log;
    MultiCamera& multi = MakeRig(0);
    EXPECT_EQ(multi.MainCamera(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The calls from here to SetDefaultCamera have no camera to act on. They must neither crash,
    // nor change what the getters return, nor log a further error.
    multi.SetFieldOfView(40.0f);
    multi.setNearClipPlane(1.0f);
    multi.setOrthographic(true);
    multi.SetCameraFarClipPlan(500.0f);
    const auto config = Config(2, {0.2f, 0.8f});
    multi.SetMultiCamerasConfig(config.get());
    multi.SetDefaultCamera();
    EXPECT_FLOAT_EQ(multi.fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(multi.nearClipPlane(), MultiCamera::DefaultNearFarClipPlan);
    EXPECT_FLOAT_EQ(multi.farClipPlane(), 1000.0f);
    EXPECT_FALSE(multi.orthographic());
    EXPECT_EQ(multi.clearFlags(), CameraClearFlags::Skybox);
    EXPECT_EQ(multi.ScreenPointToRay({1, 1, 0}).direction, multi.transform().Forward());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(MultiCameraTest, ConfigurationSharesByCameraNumberWithOutOfRangeNumbersGivingZero)
{
    MultiCamerasConfig config;
    EXPECT_EQ(config.CamerasNumber, 1);
    config.camerasFarClipPlans = {0.2f, 0.8f};
    // Camera numbers start at 1, so number 1 reads the first share.
    EXPECT_FLOAT_EQ(config.GetFarClipPlan(1), 0.2f);
    EXPECT_FLOAT_EQ(config.GetFarClipPlan(2), 0.8f);
    for (int bad : {0, 3, -1}) {
        // A fresh capture for each number makes every bad one log its own error.
        LogCapture log;
        EXPECT_FLOAT_EQ(config.GetFarClipPlan(bad), 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Something wrong in MultiCamerasConfig")) << bad;
    }
}

} // namespace
