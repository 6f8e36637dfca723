/*
 * Checks how the two overhead modes turn zoom, keys, drags, the pointer and configuration changes
 * into a look point, a distance and a pitch. A test sets configuration values through Start, steps
 * past any blend, feeds input through the rig or the engine's input, and reads the mode and the
 * camera. Tests that loop over cases build a mode and a manager for each case and destroy both
 * before the next one. The simulated pointer is state shared across tests, so the fixture clears
 * it when it goes.
 */
#include "support/CameraRigTest.h"

#include "src/camera/config/RPGConfig.h"
#include "src/camera/config/RTSConfig.h"
#include "src/camera/modes/RPGCameraMode.h"
#include "src/camera/modes/RTSCameraMode.h"

#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/platform/Screen.h"

#include <cmath>

using namespace Game::Character;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float Deg = 0.017453292f;

class OverheadModeTest : public CameraRigTest {
protected:
    // Simulated input is static and outlives the fixture; without the reset a pointer left at an
    // edge could reach the next test.
    ~OverheadModeTest() override { engine::Input::Reset(); }

    // The caller's tune runs last, so a test can switch the border movement back on. An empty tune
    // is allowed and skipped.
    template <typename Mode, typename Cfg>
    Mode& Start(const std::function<void(Cfg&)>& tune = {})
    {
        return StartMode<Mode, Cfg>("Mode", [&](Cfg& cfg) {
            // The pointer rests in a screen corner in these tests; it must not push the view.
            if constexpr (std::is_same_v<Cfg, Config::RTSConfig>)
                cfg.SetBool("Default", "ScreenBorderMove", false);
            if (tune)
                tune(cfg);
        });
    }
    // Destroys at once instead of at the end of a frame, so the next case does not start beside
    // the old objects.
    void Drop(engine::GameObject& o) { engine::Object::DestroyImmediate(&o); }
    float Pitch() const { return -std::asin(Camera().Forward().y) / Deg; }
};

TEST_F(OverheadModeTest, AZoomOfOneIsUsedUpOverSeveralFramesAndNeverOvershoots)
{
    auto& rts = Start<Modes::RTSCameraMode, Config::RTSConfig>();
    Step();
    StepWith([&] { custom->OnZoom(1.0f); });
    // A third of what is left goes each frame at 60 frames a second.
    EXPECT_NEAR(rts.PendingZoom(), 2.0f / 3.0f, 1e-4f);
    float last = rts.PendingZoom();
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_GT(rts.PendingZoom(), 0.0f);
        EXPECT_LT(rts.PendingZoom(), last);
        last = rts.PendingZoom();
    }
    // 21 frames have each kept two thirds, which leaves about 0.0002 of the zoom of 1.
    EXPECT_LT(last, 1e-3f);
}

TEST_F(OverheadModeTest, PitchFollowsTheZoomBetweenItsTwoAngles)
{
    struct Case {
        float distance;
        float pitch;
    };
    // The pitch is linear in the distance: 26 lies halfway between 2 and 50, so the angle is
    // halfway between 30 and 60.
    for (const Case c : {Case{2.0f, 30.0f}, Case{50.0f, 60.0f}, Case{26.0f, 45.0f}}) {
        SCOPED_TRACE(c.distance);
        auto& rts = Start<Modes::RTSCameraMode, Config::RTSConfig>([&](Config::RTSConfig& cfg) {
            cfg.SetFloat("Default", "Distance", c.distance);
            cfg.SetFloat("Default", "AngleZoomMin", 30.0f);
            cfg.SetFloat("Default", "AngleY", 60.0f);
        });
        // Values set in code blend in over the configuration's transition; the reset takes the distance anew.
        Step(20);
        rts.Reset();
        Step(10);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-2f);
        EXPECT_NEAR(Vector3::Distance(Camera().Position(), rts.CameraTarget()), c.distance, 1e-3f);
        Drop(manager->gameObject());
        Drop(rts.gameObject());
    }
}

TEST_F(OverheadModeTest, ALookPointBeyondTheMapEdgeIsPulledBackSlowingAsItNears)
{
    target->transform().SetPosition({52, 0, 0});
    auto& rts = Start<Modes::RTSCameraMode, Config::RTSConfig>(
        [](Config::RTSConfig& cfg) { cfg.SetFloat("Default", "SoftBorder", 5.0f); });
    Step();
    // Measured instead of assumed to be 52, since the first frame may already have pulled the
    // point in; the expected speed is worked out from this value.
    const float x0 = rts.CameraTarget().x;
    Step();
    // 2 beyond with a soft border of 5: 16 units a second at first.
    EXPECT_NEAR((x0 - rts.CameraTarget().x) * 60.0f, 40.0f * (x0 - 50.0f) / 5.0f, 1e-2f);
    const float firstStep = x0 - rts.CameraTarget().x;
    Step(60);
    const float x1 = rts.CameraTarget().x;
    Step();
    // The pull is proportional to the excess, so a frame keeps about 1 - 8/60 of it. The steps
    // shrink and the point nears 50 without crossing it.
    EXPECT_LT(x1 - rts.CameraTarget().x, firstStep);
    EXPECT_GT(rts.CameraTarget().x, 50.0f);
}

TEST_F(OverheadModeTest, KeysMoveTheLookPointInsideTheSoftBorderOnTheAxesAllowed)
{
    struct Case {
        const char* name;
        bool disableHorizontal;
        float x;
    };
    // With the axis free the point comes to rest at 55, which is 5 beyond the map edge at 50.
    for (const Case c : {Case{"free", false, 55.0f}, Case{"horizontal off", true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        auto& rts = Start<Modes::RTSCameraMode, Config::RTSConfig>([&](Config::RTSConfig& cfg) {
            // At angle 0 the view lines up with the world axes, so a move to the right is pure +x
            // and z must stay 0.
            cfg.SetFloat("Default", "DefaultAngleX", 0.0f);
            cfg.SetBool("Default", "DisableHorizontal", c.disableHorizontal);
            cfg.SetBool("Default", "DraggingMove", false);
        });
        Step(20); // past the blend to the values set above
        // 600 frames are ten seconds, long enough to reach the limit.
        StepWith([&] { custom->OnMove({1.0f, 0.0f}); }, 600);
        EXPECT_NEAR(rts.CameraTarget().x, c.x, 1e-3f);
        EXPECT_NEAR(rts.CameraTarget().z, 0.0f, 1e-3f);
        Drop(manager->gameObject());
        Drop(rts.gameObject());
    }
}

TEST_F(OverheadModeTest, DraggingKeepsTheGrabbedGroundPointUnderThePointerAndThenCoasts)
{
    auto& rts = Start<Modes::RTSCameraMode, Config::RTSConfig>();
    Step(5);
    const engine::Plane ground(Vector3::Up(), 0.0f);
    // Uses the camera's pose at the time of the call, so the same pixel gives another ground point
    // once the view has moved.
    const auto underPointer = [&](const Vector2& p) {
        const engine::Ray ray = camera->ScreenPointToRay({p.x, p.y, 0.0f});
        float enter = 0.0f;
        EXPECT_TRUE(ground.Raycast(ray, enter));
        return ray.GetPoint(enter);
    };
    const Vector2 from{640, 360};
    const Vector3 grabbed = underPointer(from);
    // The drag begins here without any offset; the loop then moves the pointer by (10, 5) a frame
    // up to (100, 50).
    StepWith([&] { custom->OnPan(from); });
    for (int i = 1; i <= 10; ++i)
        StepWith([&] { custom->OnPan(from + Vector2{10.0f * i, 5.0f * i}); });
    EXPECT_TRUE(rts.Panning());
    EXPECT_NEAR((underPointer(from + Vector2{100, 50}) - grabbed).Magnitude(), 0.0f, 1e-2f);
    const Vector3 released = rts.CameraTarget();
    // A frame without OnPan counts as letting go.
    Step();
    EXPECT_FALSE(rts.Panning());
    // The momentum carries the look point on the way the drag moved it.
    const Vector3 dragged = released - underPointer(from) + grabbed;
    // The ground under the starting pixel has shifted about as far as the view, so taking that
    // shift off the released point gives roughly the look point before the drag.
    EXPECT_GT(Vector3::Dot(rts.CameraTarget() - released, released - dragged), -1.0f);
    EXPECT_GT((rts.CameraTarget() - released).Magnitude(), 0.0f);
}

TEST_F(OverheadModeTest, RolePlayDistanceBlendsToTheInteriorDistanceOverTheTransition)
{
    auto& rpg = Start<Modes::RPGCameraMode, Config::RPGConfig>([](Config::RPGConfig& cfg) {
        cfg.SetFloat("Interior", "Distance", 4.0f);
        cfg.Transitions.Set("Interior", 1.0f);
    });
    Step(5);
    EXPECT_NEAR(rpg.TargetDistance(), 10.0f, 1e-4f);
    rpg.SetCameraConfigMode("Interior");
    // The configuration steps twice a frame, so the one-second blend takes half a second.
    Step(15);
    // 15 of the 30 frames have passed. The wide band between 4 and 10 shows that the blend is
    // under way without fixing its curve.
    EXPECT_GT(rpg.TargetDistance(), 4.5f);
    EXPECT_LT(rpg.TargetDistance(), 9.5f);
    // 35 frames in all, past the end of the blend.
    Step(20);
    EXPECT_NEAR(rpg.TargetDistance(), 4.0f, 1e-4f);
    // The camera itself must stand at the new distance, not just the value the mode reports.
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), rpg.CameraTarget()), 4.0f, 1e-3f);
}

TEST_F(OverheadModeTest, RolePlayLooksAtTheTargetThroughItsOffsetAndFollowsIt)
{
    auto& rpg = Start<Modes::RPGCameraMode, Config::RPGConfig>(
        [](Config::RPGConfig& cfg) { cfg.SetVector3("Default", "TargetOffset", {0, 1, 0}); });
    Step(5);
    target->transform().SetPosition({3, 0, 2});
    // Two seconds let the look point catch up with the target; the offset of 1 then lifts (3, 0,
    // 2) to (3, 1, 2).
    Step(120);
    EXPECT_NEAR((rpg.CameraTarget() - Vector3{3, 1, 2}).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(Camera().Position(), rpg.CameraTarget()), 10.0f, 1e-3f);
}

TEST_F(OverheadModeTest, APointerAtAScreenEdgePushesTheViewThatWay)
{
    struct Case {
        const char* name;
        Vector2 pointer;
        Vector3 way;
    };
    const Case cases[] = {
        {"right edge", {1279, 360}, {1, 0, 0}},
        {"top edge", {640, 719}, {0, 0, 1}},
        {"middle", {640, 360}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rts = Start<Modes::RTSCameraMode, Config::RTSConfig>([](Config::RTSConfig& cfg) {
            cfg.SetBool("Default", "ScreenBorderMove", true);
            cfg.SetFloat("Default", "DefaultAngleX", 0.0f);
        });
        // A centred pointer keeps the view still while the configuration blends, so the movement
        // measured later comes from the edge alone.
        engine::Input::SimulateMousePosition({640, 360});
        Step(20);
        const Vector3 from = rts.CameraTarget();
        engine::Input::SimulateMousePosition(c.pointer);
        Step(30);
        const Vector3 moved = rts.CameraTarget() - from;
        // Only the direction counts, not the speed. In the middle case the view must not move, and
        // a zero movement has to normalise to zero.
        EXPECT_NEAR((moved.Normalized() - c.way).Magnitude(), 0.0f, 1e-3f);
        engine::Input::Reset();
        Drop(manager->gameObject());
        Drop(rts.gameObject());
    }
}

} // namespace
