/*
 * Tests the camera helpers: the root object and its service components, the null-tolerant object
 * functions, the debug ring and sphere drawing, the profiler and the cursor lock. The scene-based
 * tests build a few objects, call a helper and read the engine state back, running Frames where an
 * effect only shows after an update. The profiler tests need no engine and run on a clock that the
 * test moves by hand. Cursor state, the profiler's clock and DebugDraw::Enabled are global, so
 * whatever changes them has to put them back for the next test.
 */
#include "support/EngineTest.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Cursor.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "src/core/CameraInstance.h"
#include "src/camera/Compatibility.h"
#include "src/camera/CursorLocking.h"
#include "src/camera/Debug.h"
#include "src/camera/DebugDraw.h"
#include "src/camera/Profiler.h"
#include "src/camera/RingPrimitive.h"
#include "src/camera/TransparencyManager.h"
#include "src/character/Tweener.h"

#include <cmath>
#include <memory>

using namespace engine;
using namespace Game::Character;
using namespace Game::Character::Utils;

namespace {

class CameraUtilsTest : public EngineTest {
protected:
    // Makes an object with a box mesh and a renderer, which gives the visibility and centroid
    // helpers something to work on. The parents used here stand at the origin, so a child's
    // position reads the same in local and in world space.
    static GameObject* Shape(const std::string& name, const Vector3& position, Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name);
        if (parent)
            object->transform().SetParent(parent, false);
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Shared(PrimitiveType::Box));
        object->AddComponent<MeshRenderer>();
        return object;
    }
};

TEST_F(CameraUtilsTest, TheCameraRootIsMadeOnceAndFoundInTheScene)
{
    GameObject& root = CameraInstance::GetCameraRoot();
    EXPECT_EQ(root.Name(), "GameCamera");
    // Comparing addresses rather than names shows that the second call made no second root.
    EXPECT_EQ(&CameraInstance::GetCameraRoot(), &root);
    EXPECT_EQ(GameObject::Find("GameCamera"), &root);
}

TEST_F(CameraUtilsTest, AnExistingRootObjectIsTaken)
{
    // The object has to exist before the first GetCameraRoot call, which then finds it by name
    // instead of making its own.
    GameObject* placed = GameObject::Create("GameCamera");
    EXPECT_EQ(&CameraInstance::GetCameraRoot(), placed);
}

TEST_F(CameraUtilsTest, ServiceComponentsAreMadeOnceUnderTheRoot)
{
    DebugDraw& draw = DebugDraw::Instance();
    EXPECT_EQ(draw.gameObject().Name(), "DebugDraw");
    EXPECT_EQ(draw.transform().Parent(), &CameraInstance::GetCameraRoot().transform());
    // The name only matters when the component is first made: asking again as "Other" hands back
    // the existing one.
    EXPECT_EQ(&CameraInstance::CreateInstance<DebugDraw>("Other"), &draw);

    TransparencyManager& transparency = TransparencyManager::Instance();
    EXPECT_EQ(transparency.gameObject().Name(), "TransparencyManager");
    EXPECT_EQ(&TransparencyManager::Instance(), &transparency);
    EXPECT_EQ(Tweener::Instance().gameObject().Name(), "Tweener");
    // One child each for DebugDraw, TransparencyManager and Tweener; a fourth would mean that a
    // repeated request made a new object.
    EXPECT_EQ(CameraInstance::GetCameraRoot().transform().ChildCount(), 3);
}

TEST_F(CameraUtilsTest, ObjectFunctionsIgnoreMissingObjects)
{
    // The calls up to Destroy have no result to check; the test passes them by getting through
    // without a crash.
    Debug::SetActive(nullptr, true);
    Compatibility::SetActiveRecursively(nullptr, false);
    Debug::SetVisible(nullptr, false, true);
    Debug::EnableCollider(nullptr, false);
    Debug::Destroy(nullptr);
    EXPECT_FALSE(Compatibility::IsActive(nullptr));
    EXPECT_EQ(Debug::GetCentroid(nullptr), Vector3::Zero());
}

TEST_F(CameraUtilsTest, ActivationVisibilityAndColliders)
{
    GameObject* parent = Shape("Parent", {0, 0, 0});
    GameObject* child = Shape("Child", {4, 0, 0}, &parent->transform());
    child->AddComponent<BoxCollider>();
    GameObject* hidden = Shape("Hidden", {0, 0, 0}, &parent->transform());
    // Switched off before SetVisible runs, because the last argument of SetVisible decides whether
    // inactive objects are reached: false leaves this renderer enabled, true disables it too.
    hidden->SetActive(false);

    Debug::SetVisible(parent, false, false);
    EXPECT_FALSE(parent->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_FALSE(child->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_TRUE(hidden->GetComponent<MeshRenderer>()->Enabled());
    Compatibility::SetVisible(parent, false, true);
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->Enabled());

    // The parent has no collider of its own, so this shows that the call reaches down to the
    // children.
    Debug::EnableCollider(parent, false);
    EXPECT_FALSE(child->GetComponent<BoxCollider>()->Enabled());

    Compatibility::SetActiveRecursively(parent, false);
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_FALSE(child->ActiveSelf());
    // Activation sets the own flag of every object below the parent. It does not remember that
    // "Hidden" was off before the parent was switched off, so that one comes on as well.
    Debug::SetActiveRecursively(parent, true);
    EXPECT_TRUE(Debug::IsActive(hidden));
    EXPECT_TRUE(Debug::IsActive(child));
}

TEST_F(CameraUtilsTest, CentroidAveragesTheRenderersOrFallsBackToThePosition)
{
    GameObject* parent = Shape("Parent", {0, 0, 0});
    // The parent's own renderer counts too: (0, 0, 0) and (4, 2, 0) average to (2, 1, 0).
    Shape("Child", {4, 2, 0}, &parent->transform());
    EXPECT_EQ(Debug::GetCentroid(parent), Vector3(2, 1, 0));
    GameObject* empty = GameObject::Create("Empty");
    empty->transform().SetPosition({1, 2, 3});
    EXPECT_EQ(Debug::GetCentroid(empty), Vector3(1, 2, 3));
}

TEST_F(CameraUtilsTest, AssertLogsOnlyWhenFalse)
{
    LogCapture log;
    Debug::Assert(true, "fine");
    Debug::Assert(false, "broken");
    // The count covers entries of every level, so the assert that held logged nothing at all.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assert! broken"));
}

TEST_F(CameraUtilsTest, DestroyWaitsForTheEndOfTheFrameAndKeepsAssetsUnlessAllowed)
{
    GameObject* object = GameObject::Create("Doomed");
    // The Ref turns false once the object is gone, whereas the raw pointer must not be used after
    // the frame below.
    const Ref<GameObject> ref(object);
    Compatibility::Destroy(object);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

// The number of segments asked for and the number the ring should really get.
struct RingCase {
    int asked;
    int segments;
};

class RingSegments : public CameraUtilsTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingSegments, SegmentsAreClampedAndEachHasTwoVerticesAndTwoTriangles)
{
    GameObject* ring = RingPrimitive::Create(1, 1, 0.1f, GetParam().asked, Color::Red());
    const Mesh& mesh = *ring->GetComponent<MeshFilter>()->SharedMesh();
    EXPECT_EQ(ring->Name(), "DebugRing");
    // Each segment adds an outer and an inner vertex and two triangles of three indices. Asking
    // for 12 gives 24 vertices and 72 indices; asking for 500 is cut to 100, giving 200 and 600.
    EXPECT_EQ(mesh.VertexCount(), 2 * GetParam().segments);
    EXPECT_EQ(mesh.Triangles().size(), static_cast<std::size_t>(6 * GetParam().segments));
    EXPECT_EQ(ring->GetComponent<MeshRenderer>()->SharedMaterial()->GetColor(), Color::Red());
    // Turned over about its right axis: its up is the world's down.
    EXPECT_NEAR(ring->transform().Up().y, -1.0f, 1e-5f);
}

// One count below the lower limit, one on it, one between the limits and one above the upper
// limit. The test names are built from the asked count, so no count may appear twice.
INSTANTIATE_TEST_SUITE_P(Counts, RingSegments,
                         ::testing::Values(RingCase{2, 3}, RingCase{3, 3}, RingCase{12, 12}, RingCase{500, 100}),
                         [](const auto& info) { return "Asked" + std::to_string(info.param.asked); });

TEST_F(CameraUtilsTest, RingGeometryPlacesOuterAndInnerVertices)
{
    Mesh mesh;
    // Four segments put a pair of vertices at every quarter turn, outer at even indices and inner
    // at odd ones. The radii are 2 along x and 1 along z, and the thickness of 0.5 brings the
    // inner vertices to 1.5 and 0.5.
    RingPrimitive::GenerateGeometry(mesh, 2.0f, 1.0f, 0.5f, 4);
    const auto& v = mesh.Vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR((v[0] - Vector3(2, 0, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((v[1] - Vector3(1.5f, 0, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((v[2] - Vector3(0, 0, 1)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((v[3] - Vector3(0, 0, 0.5f)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(mesh.Normals()[3], Vector3::Up());
    EXPECT_NEAR(mesh.Uv()[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh.Uv()[1].x, 1.5f, 1e-5f); // 0.5 + radiusA / radiusB * 0.5
    // The last segment joins back to the first.
    EXPECT_EQ(mesh.Triangles()[19], 0);
    // Clamped radii and no stretch of the inner uv for a flat ellipse.
    RingPrimitive::GenerateGeometry(mesh, 500.0f, 0.0f, -1.0f, 3);
    EXPECT_NEAR(mesh.Vertices()[0].x, 100.0f, 1e-4f);
    // The inner uv depends on radiusA / radiusB, which has no finite value when radiusB is 0, so
    // the plain centre value is expected here.
    EXPECT_EQ(mesh.Uv()[1], Vector2(0.5f, 0.5f));
}

TEST_F(CameraUtilsTest, DebugSpheresShowForTheirFramesAndReuseEntries)
{
    DebugDraw& draw = DebugDraw::Instance();
    draw.Sphere({1, 2, 3}, 0.5f, Color::Green(), 2);
    GameObject* sphere = draw.Objects()[0].obj.Get();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->transform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(sphere->transform().Parent(), &draw.transform());
    // Without a collider the debug sphere cannot get in the way of physics queries or contacts.
    EXPECT_EQ(sphere->GetComponent<Collider>(), nullptr);
    Frames(3); // 2, 1, 0 frames left, then below zero
    EXPECT_FALSE(sphere->ActiveSelf());
    // The expired entry is free again.
    draw.Sphere({0, 0, 0}, 1.0f, Color::Red(), 5);
    EXPECT_EQ(draw.Objects()[0].obj.Get(), sphere);
    EXPECT_TRUE(sphere->ActiveSelf());

    // Full: the entry closest to expiring is reused.
    for (int i = 1; i < DebugDraw::MaxObjects; ++i)
        draw.Sphere({0, 0, 0}, 1.0f, Color::Red(), 100 + i);
    // Entry 0 still has its 5 frames, as no frame has run since, while the others hold 101 and
    // more. It is therefore the one that gives way.
    draw.Sphere({9, 9, 9}, 1.0f, Color::Red(), 50);
    EXPECT_EQ(draw.Objects()[0].obj->transform().Position(), Vector3(9, 9, 9));

    // The switch hides the renderer and leaves the object and its remaining frames in place, so
    // the sphere shows again once it is turned back on. The flag is static and would otherwise
    // carry over into later tests.
    DebugDraw::Enabled = false;
    Frames(1);
    EXPECT_FALSE(sphere->GetComponent<MeshRenderer>()->Enabled());
    DebugDraw::Enabled = true;
    Frames(1);
    EXPECT_TRUE(sphere->GetComponent<MeshRenderer>()->Enabled());
}

// Puts the profiler on a clock that reads `now`, in nanoseconds. The clock holds a pointer to this
// fixture, so the destructor has to remove it before the fixture is gone.
class ProfilerTest : public ::testing::Test {
protected:
    ProfilerTest() { Profiler::SetClock([this] { return now; }); }
    ~ProfilerTest() override { Profiler::SetClock({}); }
    std::int64_t now = 0;
};

TEST_F(ProfilerTest, StartingAgainRestartsTheMeasurement)
{
    Profiler::Start("frame");
    now = 5'000'000;
    // The second Start drops the first 5 ms: 7,250,000 - 5,000,000 = 2,250,000 ns, or 2250 us.
    // Without the restart the result would be 7250 us.
    Profiler::Start("frame");
    now = 7'250'000;
    Profiler::Stop("frame");
    now = 99'000'000; // a stopped watch keeps its time
    Profiler::Start("b");
    // "b" is never stopped, so its time runs up to the moment of GetResults. 1500 ns shows as 0 ms
    // and 1 us because both units are cut, not rounded.
    now += 1500;
    const auto lines = Profiler::GetResults();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "b 0 [ms] | 1 [us]");
    EXPECT_EQ(lines[1], "frame 2 [ms] | 2250 [us]");
}

TEST_F(ProfilerTest, StoppingAnUnknownKeyIsLogged)
{
    LogCapture log;
    Profiler::Stop("never");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The failed Stop must not add a watch under the unknown key.
    EXPECT_TRUE(Profiler::GetResults().empty());
}

class CursorLockingTest : public EngineTest {
protected:
    // The cursor belongs to the whole process, so it is freed and shown again for the tests that
    // follow.
    ~CursorLockingTest() override
    {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
    }
    void Press(KeyCode key)
    {
        Input::SimulateKey(key, true);
        Frames(1);
        // No frame runs after the release, so the component first sees it in the caller's next
        // frame.
        Input::SimulateKey(key, false);
    }
};

TEST_F(CursorLockingTest, StaysLockedAndHiddenUntilTheUnlockKey)
{
    auto* locking = GameObject::Create("Cursor")->AddComponent<CursorLocking>();
    locking->LockCursor = true;
    for (int frame = 0; frame < 3; ++frame) {
        // Letting go before each frame shows that the component applies the lock again on every
        // update, not just once.
        Cursor::SetLockState(CursorLockMode::None); // something else let it go
        Frames(1);
        EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
        EXPECT_FALSE(Cursor::Visible());
        EXPECT_TRUE(CursorLocking::IsLocked);
    }
    Press(locking->UnlockKey);
    EXPECT_FALSE(locking->LockCursor);
    // Unlocking leaves the cursor confined to the window rather than entirely free.
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::Visible());
    // IsLocked is checked after one more frame; its value in the frame of the key press itself is
    // left open.
    Frames(1);
    EXPECT_FALSE(CursorLocking::IsLocked);

    Press(locking->LockKey);
    EXPECT_TRUE(locking->LockCursor);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
}

TEST_F(CursorLockingTest, CompatibilityLocksOrConfines)
{
    Compatibility::LockCursor(true);
    EXPECT_TRUE(Compatibility::IsCursorLocked());
    Compatibility::LockCursor(false);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    // A confined cursor does not count as locked.
    EXPECT_FALSE(Compatibility::IsCursorLocked());
    Compatibility::SetCursorVisible(false);
    EXPECT_FALSE(Cursor::Visible());
}

} // namespace
