/*
 * Draws small scenes and checks the pixels that come out: depth order, projection, face culling,
 * layers, viewports, blending, shared materials and mesh copies. Most tests add a camera and
 * shapes, render a frame and sample points where a shape or the background must be. The last group
 * writes frames and images to PNG files, reads one back to check its size and orientation, and
 * makes writing fail in several ways to check what is logged.
 */
#include "RenderTestScene.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ScreenCapture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The parameter says whether the nearer, red box is added to the scene first.
class FrontAndBack : public RenderTest, public ::testing::WithParamInterface<bool> {};

// The nearer box hides the farther one whichever is drawn first.
TEST_P(FrontAndBack, NearerBoxHidesTheOneBehindIt)
{
    AddCamera();
    const bool redFirst = GetParam();
    if (redFirst)
        AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 5});
    AddShape(PrimitiveType::Box, Color::Green(), {0, 0, 10});
    if (!redFirst)
        AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 5});

    const Image frame = RenderFrame();
    ASSERT_EQ(frame.Width(), Width);
    ASSERT_EQ(frame.Height(), Height);
    EXPECT_TRUE(Reddish(frame.GetPixel(Width / 2, Height / 2))) << frame.GetPixel(Width / 2, Height / 2);
    // Both boxes have the same size and share the view axis, so perspective makes the farther one
    // smaller on screen and the red box must cover it completely. A single green pixel means the
    // depth test failed.
    EXPECT_EQ(Count(frame, Greenish), 0);
    EXPECT_TRUE(Near(frame.GetPixel(0, 0), ClearColor)) << frame.GetPixel(0, 0);
    EXPECT_TRUE(Near(frame.GetPixel(Width - 1, Height - 1), ClearColor));
    EXPECT_FLOAT_EQ(frame.GetPixel(Width / 2, Height / 2).a, 1.0f);
}

// Names the two runs after the box that is added first, so a failure tells which order broke.
INSTANTIATE_TEST_SUITE_P(DrawOrder, FrontAndBack, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RedFirst" : "GreenFirst"; });

TEST_F(RenderTest, ObjectsAppearWhereTheCameraProjectsThem)
{
    Camera& camera = AddCamera({2, 1, -3}, {10, 20, 0});
    // Eight units from the camera at a yaw of 35 degrees, while the camera has a yaw of 20 and a
    // pitch of 10. The target therefore lies off the centre of the view, and a mistake in the
    // camera's rotation moves it away from the projected point.
    const Vector3 target = camera.transform().Position() + Quaternion::Euler(0, 35, 0) * Vector3::Forward() * 8.0f;
    AddShape(PrimitiveType::Sphere, Color::Red(), target, Vector3::Zero(), Vector3::One() * 0.5f);

    const Image frame = RenderFrame();
    const Vector3 screen = camera.WorldToScreenPoint(target);
    // A positive z means the point is in front of the camera, without which its x and y would say
    // nothing about where to look in the frame.
    ASSERT_GT(screen.z, 0.0f);
    EXPECT_TRUE(Reddish(frame.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y))))
        << "at " << screen;
    // Twelve pixels to the side must already be background, so a sphere drawn far too large cannot
    // pass.
    EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(screen.x) + 12, static_cast<int>(screen.y)), ClearColor));
}

struct QuadFacing {
    float yaw;
    bool visible;
};
// GoogleTest finds this by name and uses it to print the parameter in its messages.
void PrintTo(const QuadFacing& facing, std::ostream* os) { *os << "yaw " << facing.yaw; }

class QuadCulling : public RenderTest, public ::testing::WithParamInterface<QuadFacing> {};

// Only the front of a face is drawn: a quad faces -z, towards a camera that looks along +z.
TEST_P(QuadCulling, OnlyTheFrontOfAFaceIsDrawn)
{
    AddCamera();
    // With yaw 0 the quad keeps its front towards the camera and is drawn. With yaw 180 only its
    // back is in view, and the centre pixel must not be red.
    AddShape(PrimitiveType::Quad, Color::Red(), {0, 0, 3}, {0, GetParam().yaw, 0});
    EXPECT_EQ(Reddish(RenderFrame().GetPixel(Width / 2, Height / 2)), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Yaw, QuadCulling, ::testing::Values(QuadFacing{0, true}, QuadFacing{180, false}),
                         [](const auto& info) { return info.param.visible ? "Facing" : "TurnedAway"; });

// A copy of a mesh already drawn carries the original's place among the GPU copies; it is drawn as itself.
TEST_F(RenderTest, ACopyOfADrawnMeshIsDrawnAsItself)
{
    AddCamera();
    MeshRenderer& left = AddShape(PrimitiveType::Box, Color::Red(), {-1.2f, 0, 4});
    // Rendering now, before the copy is made, is what gets the original mesh onto the GPU; without
    // this frame the test would not cover the case it is for.
    ASSERT_TRUE(Reddish(RenderFrame().GetPixel(Width / 4, Height / 2)));
    auto flat = std::make_shared<Mesh>(*left.DrawnMesh());
    std::vector<Vector3> vertices = flat->Vertices();
    // Squashes the box to a tenth of its height and moves it down: a vertex at y 0.5 goes to -0.4,
    // and one at -0.5 stays at -0.5.
    for (Vector3& v : vertices)
        v.y = v.y * 0.1f - 0.45f; // out of the middle row
    // Normals and texture coordinates are taken out before the vertices are replaced and put back
    // afterwards, so the copy has complete data whatever replacing the vertices does to them.
    std::vector<Vector3> normals = flat->Normals();
    std::vector<Vector2> uv = flat->Uv();
    flat->SetVertices(std::move(vertices));
    flat->SetNormals(std::move(normals));
    flat->SetUv(std::move(uv));
    MeshRenderer& right = AddShape(PrimitiveType::Box, Color::Green(), {1.2f, 0, 4});
    right.GetComponent<MeshFilter>()->SetSharedMesh(flat);
    const Image frame = RenderFrame();
    EXPECT_TRUE(Reddish(frame.GetPixel(Width / 4, Height / 2)));
    // If the original's geometry were drawn in place of the copy's, green would show in the middle
    // row. The count below then makes sure that the flat box was drawn somewhere and not just left
    // out.
    EXPECT_FALSE(Greenish(frame.GetPixel(Width * 3 / 4, Height / 2)));
    EXPECT_GT(Count(frame, Greenish), 0);
}

TEST_F(RenderTest, CullingMaskLeavesOutOtherLayers)
{
    Camera& camera = AddCamera();
    MeshRenderer& box = AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 5});
    box.gameObject().SetLayer(8);
    // Every bit except that of layer 8, the layer of the box. The second mask is the exact
    // opposite, so the same box goes from hidden to drawn by the mask alone.
    camera.SetCullingMask(~(1 << 8));
    EXPECT_TRUE(Near(RenderFrame().GetPixel(Width / 2, Height / 2), ClearColor));
    camera.SetCullingMask(1 << 8);
    EXPECT_TRUE(Reddish(RenderFrame().GetPixel(Width / 2, Height / 2)));
}

TEST_F(RenderTest, InactiveAndDisabledRenderersAreNotDrawn)
{
    AddCamera();
    MeshRenderer& box = AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 5});
    box.SetEnabled(false);
    EXPECT_TRUE(Near(RenderFrame().GetPixel(Width / 2, Height / 2), ClearColor));
    // Enabled again first, so that in the next frame only the inactive object can be what hides
    // the box.
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_TRUE(Near(RenderFrame().GetPixel(Width / 2, Height / 2), ClearColor));
}

// A renderer drawing its mesh moved and scaled from its object, lit and in place, shows the same pixels as a
// child object at that offset and scale.
TEST_F(RenderTest, AnOffsetAndScaleDrawAsAChildObjectWould)
{
    AddCamera();
    // Lives outside the lambda so that the nodes outlast each build; the second call replaces the
    // first document.
    std::optional<DataDocument> document;
    const auto build = [&document](const char* json) -> GameObject& {
        document = DataDocument::Parse(json);
        ObjectBuilder builder(false, SceneManager::GetActiveScene().Handle(), "test");
        GameObject& object = builder.Build(document->Root(), nullptr);
        builder.ReadFields();
        builder.Activate();
        return object;
    };
    GameObject& child = build(R"({"name": "Bone", "position": [0.3, 0.2, 6], "rotation": [20, 35, 10], "children": [
        {"name": "Mesh", "position": [0.5, -0.25, 1], "scale": [2, 0.5, 1.5], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Capsule"}}, {"type": "MeshRenderer", "fields": {"color": [1, 0, 0, 1]}}]}]})");
    const Image asChild = RenderFrame();
    // The first version must be out of the scene before the second is built in the same place, or
    // the second frame would show both.
    child.SetActive(false);
    build(R"({"name": "Bone", "position": [0.3, 0.2, 6], "rotation": [20, 35, 10], "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Capsule"}},
        {"type": "MeshRenderer", "fields": {"color": [1, 0, 0, 1], "offset": [0.5, -0.25, 1], "scale": [2, 0.5, 1.5]}}]})");
    const Image apart = RenderFrame();
    // Two empty frames would also be equal, so this makes sure that the shape covers a fair number
    // of pixels before they are compared.
    ASSERT_GT(Count(asChild, Reddish), 100);
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            differing += Near(asChild.GetPixel(x, y), apart.GetPixel(x, y), 0.01f) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

// A camera of higher depth draws later, only inside its viewport rect, clearing as its flags say.
TEST_F(RenderTest, CamerasDrawByDepthIntoTheirViewports)
{
    const Color overlay{0.9f, 0.9f, 0.1f, 1.0f};
    // Added before the other camera but given the higher depth, so drawing cameras in the order
    // they were created would fail here.
    Camera& right = AddCamera({0, 0, 0}, {0, 180, 0}); // looks away from the box
    right.SetDepth(1);
    right.SetBackgroundColor(overlay);
    // The right half of the screen: x starts at 0.5 of the 160 pixels, so columns 80 to 159 belong
    // to this camera. The samples at columns 40 and 120 fall one in each half.
    right.SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    AddCamera();
    // Wide enough to fill the other camera's view, so red is expected wherever the overlay camera
    // has not drawn over it.
    AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 5}, Vector3::Zero(), {20, 20, 1});

    Image frame = RenderFrame();
    EXPECT_TRUE(Reddish(frame.GetPixel(Width / 4, Height / 2)));
    EXPECT_TRUE(Near(frame.GetPixel(3 * Width / 4, Height / 2), overlay));

    right.SetClearFlags(CameraClearFlags::Depth); // keeps what the first camera drew
    frame = RenderFrame();
    EXPECT_TRUE(Reddish(frame.GetPixel(3 * Width / 4, Height / 2)));

    right.SetClearFlags(CameraClearFlags::Skybox);
    frame = RenderFrame();
    EXPECT_TRUE(Near(frame.GetPixel(3 * Width / 4, Height / 2), Renderer::SkyColor));
}

TEST_F(RenderTest, TransparentMaterialsBlendOverWhatIsBehind)
{
    AddCamera();
    AddShape(PrimitiveType::Box, Color::Red(), {0, 0, 5});
    MeshRenderer& glass = AddShape(PrimitiveType::Quad, Color::White(), {0, 0, 2});
    // The quad stands between the camera and the box, with half alpha. Both red and blue must then
    // be present at the centre: red alone would mean that the quad was not drawn, blue alone that
    // it hid the box.
    glass.GetMaterial().SetColor({0.0f, 0.0f, 1.0f, 0.5f});
    glass.GetMaterial().SetRenderMode(RenderMode::Transparent);

    const Color c = RenderFrame().GetPixel(Width / 2, Height / 2);
    EXPECT_GT(c.r, 0.15f) << c; // the red box shows through
    EXPECT_GT(c.b, 0.15f) << c;
    // The glass has an alpha of 0.5, but the finished frame must stay opaque.
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(RenderTest, MaterialChangesShowOnEveryRendererThatSharesIt)
{
    const Camera& camera = AddCamera();
    auto shared = std::make_shared<Material>();
    shared->SetColor(Color::Green());
    AddShape(PrimitiveType::Box, Color::White(), {-1.5f, 0, 5}).SetSharedMaterial(shared);
    AddShape(PrimitiveType::Box, Color::White(), {1.5f, 0, 5}).SetSharedMaterial(shared);
    // Changed after both renderers were given the material. If they had taken a copy of it, they
    // would still be green.
    shared->SetColor(Color::Red());

    const Image frame = RenderFrame();
    for (float x : {-1.5f, 1.5f}) {
        // Aims half a unit in front of the box's centre, on the side towards the camera.
        const Vector3 p = camera.WorldToScreenPoint({x, 0, 4.5f});
        EXPECT_TRUE(Reddish(frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)))) << x;
    }
}

class Screenshot : public RenderTest {
protected:
    // Test processes run side by side: the name is unique to this one.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("render-test-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    // Also runs for tests that wrote no file; removing a path that does not exist is not an error.
    ~Screenshot() override { std::filesystem::remove(path); }
};

// The file's first row is the top of the screen; a super size renders larger.
TEST_F(Screenshot, WritesThePngTopRowFirst)
{
    const Camera& camera = AddCamera();
    AddShape(PrimitiveType::Box, Color::Red(), {0, 1.5f, 5}); // in the upper half of the screen
    RenderFrame();

    // Both sizes go to the same path, so the second pass also replaces an existing file.
    for (int superSize : {1, 2}) {
        ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path.string(), superSize));
        int w = 0, h = 0, channels = 0;
        // The final 4 asks for four channels per pixel whatever the file holds, which the index
        // arithmetic below relies on.
        unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, Width * superSize);
        EXPECT_EQ(h, Height * superSize);
        auto at = [&](int x, int row) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                               static_cast<std::size_t>(x)) * 4;
            return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        };
        const Vector3 box = camera.WorldToScreenPoint({0, 1.5f, 4.5f});
        // Screen y counts up from the bottom while file rows count down from the top, so y is
        // flipped and then scaled. A screen y of 90 in the 120-pixel frame gives row 30, or row 60
        // at super size 2.
        const int row = static_cast<int>((static_cast<float>(Height) - box.y) * static_cast<float>(superSize));
        EXPECT_LT(row, h / 2);
        EXPECT_TRUE(Reddish(at(w / 2, row))) << superSize;
        // The mirrored row must show background. For row 30 of 120 that is row 89, where the box
        // would be if the image had been written upside down.
        EXPECT_TRUE(Near(at(w / 2, h - 1 - row), ClearColor)) << superSize;
        stbi_image_free(pixels);
    }
}

TEST_F(Screenshot, FailsWithoutAFrameOrAWritableFile)
{
    LogCapture log;
    // Nothing has been rendered yet, so there is no frame to save. This failure logs one error and
    // the missing directory below logs the other.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    AddCamera();
    RenderFrame();
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/nonexistent-directory/shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Makes writes past `bytes` fail as on a full disk (EFBIG instead of a signal) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // The signal is ignored before the limit goes down, because its default action ends the
        // process. The destructor undoes the two in the opposite order for the same reason.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what lets the
        // destructor raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    // A copy would restore the limit and the handler a second time, at the end of its own life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// A screenshot that cannot be written says so once, with the path and the reason; none passes for written.
TEST_F(Screenshot, AFileThatCannotTakeTheImageIsReportedOnceWithTheReason)
{
    Image image(64, 64);
    // The remainder stays between 0 and 250, so it fits a byte, and neighbouring bytes differ
    // widely: index 1 gives 138 and index 2 gives 25. Data that compresses poorly keeps the file
    // well above the 100-byte limit used below.
    for (int i = 0; i < 64 * 64 * 4; ++i)
        image.Data()[i] = static_cast<std::uint8_t>(i * 7919 % 251); // noise, so the PNG is not tiny
    const std::filesystem::path directory = path.string() + ".d";
    std::filesystem::create_directory(directory);
    struct Case {
        std::string target;
        std::string reason;
        rlim_t sizeLimit; // 0: none
    };
    const std::vector<Case> cases = {
        {"/nonexistent-directory/shot.png", "No such file or directory", 0},
        {directory.string(), "not a regular file", 0},
        {"/dev/null", "not a regular file", 0},
        {"/dev/full", "not a regular file", 0},
        {path.string(), "File too large", 100}, // what a full disk looks like to the writer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // A new capture for each case, so the count of one entry below covers that case alone.
        LogCapture log;
        bool written = false;
        {
            // Optional, so that only cases with a size get a limit. The limit applies to the whole
            // process, and the inner block lifts it before the checks below can print or write
            // anything.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit.emplace(c.sizeLimit);
            written = ScreenCapture::WritePng(image, c.target);
        }
        EXPECT_FALSE(written);
        // Stops the test when the count is wrong, because the next lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the text and the path.
        EXPECT_EQ(log.Entries()[0].message.rfind("cannot write the screenshot " + c.target + ": ", 0), 0u)
            << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find(c.reason), std::string::npos) << log.Entries()[0].message;
    }
    std::filesystem::remove_all(directory);
    // The same image and path as in the last failing case, now without the limit, so that failure
    // came from the limit and leaves the path usable.
    EXPECT_TRUE(ScreenCapture::WritePng(image, path.string()));
}

} // namespace
} // namespace engine::testing
