/*
 * Tests hiding boxes behind occluders, first on the buffer alone and then in rendered frames. The
 * buffer tests follow one order: begin a view, add occluders, then ask whether a box is hidden.
 * The OccludedBall fixture puts a wall and a ball in a scene and changes the wall's occluder flag,
 * its visibility to the camera and the ball's place, comparing draw calls with what can be seen.
 */
#include "RenderTestScene.h"

#include "support/EngineTest.h"

#include "engine/render/internal/OcclusionBuffer.h"
#include "engine/render/internal/RendererGrid.h"

#include <algorithm>

namespace engine::testing {
namespace {

// A camera at the origin looking along +z with a 60 degree field of view and a 16:9 view.
OcclusionBuffer ViewFromTheOrigin()
{
    OcclusionBuffer buffer;
    // Half the view's height at distance 1: tan 30 degrees, about 0.577, which makes the half
    // width about 1.026.
    const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad);
    buffer.Begin(Matrix4x4::Identity(), halfHeight * 16.0f / 9.0f, halfHeight, 0.3f);
    return buffer;
}

// A wall 10 m wide and high, 1 m thick, 10 m ahead.
const Bounds Wall({0, 0, 10}, {10, 10, 1});

TEST(OcclusionBuffer, HidesOnlyWhatIsWhollyBehindItsOccluders)
{
    const struct {
        const char* what;
        Bounds box;
        bool hidden;
    } cases[] = {
        {"a box behind the wall", Bounds({0, 0, 30}, {2, 2, 2}), true},
        {"a box just behind its far side", Bounds({0, 0, 11}, {1, 1, 0.8f}), true},
        {"a box in front of it", Bounds({0, 0, 5}, {2, 2, 2}), false},
        {"a box reaching into the wall's depth", Bounds({0, 0, 11}, {1, 1, 1.4f}), false},
        {"a box behind it that shows past its edge", Bounds({7, 0, 14}, {2, 2, 2}), false},
        {"a box out of the view", Bounds({0, 0, -30}, {2, 2, 2}), false},
        {"a tower behind it that rises above it", Bounds({0, 20, 40}, {4, 60, 4}), false},
    };
    OcclusionBuffer buffer = ViewFromTheOrigin();
    buffer.AddOccluder(Wall);
    ASSERT_FALSE(buffer.Empty());
    // The wall fills z 9.5 to 10.5. A box at 11 that is 0.8 deep starts at 10.6 and is hidden; at
    // 1.4 deep it starts at 10.3, inside the wall, and is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(buffer.Hides(c.box), c.hidden);
    }
}

TEST(OcclusionBuffer, AGapBetweenTwoOccludersShowsWhatIsBehindIt)
{
    OcclusionBuffer buffer = ViewFromTheOrigin();
    // The occluders span x from -10 to -1 and from 1 to 10, leaving a gap 2 m wide straight ahead.
    buffer.AddOccluder(Bounds({-5.5f, 0, 10}, {9, 20, 1}));
    buffer.AddOccluder(Bounds({5.5f, 0, 10}, {9, 20, 1}));
    EXPECT_FALSE(buffer.Hides(Bounds({0, 0, 30}, {0.5f, 0.5f, 0.5f})));
    EXPECT_TRUE(buffer.Hides(Bounds({-5, 0, 30}, {0.5f, 0.5f, 0.5f})));
}

TEST(OcclusionBuffer, AnOccluderAroundTheCameraHidesNothing)
{
    OcclusionBuffer buffer = ViewFromTheOrigin();
    // This box spans z from -5 to 15, so the camera is inside it and it is not taken up as an
    // occluder.
    buffer.AddOccluder(Bounds({0, 0, 5}, {20, 20, 20}));
    EXPECT_TRUE(buffer.Empty());
    EXPECT_FALSE(buffer.Hides(Bounds({0, 0, 30}, {2, 2, 2})));
}

// A red ball stands 25 m ahead (within its draw distance) behind a grey wall 10 m in front of the camera.
class OccludedBall : public RenderTest {
protected:
    OccludedBall()
        : wall(AddShape(PrimitiveType::Box, Color::Gray(), {0, 0, 10}, Vector3::Zero(), {4, 4, 1})),
          ball(AddShape(PrimitiveType::Sphere, Color::Red(), {0, 0, 25}))
    {
    }
    MeshRenderer& wall;
    MeshRenderer& ball;
};

TEST_F(OccludedBall, IsNotDrawnBehindAnOccluderTheCameraDraws)
{
    Camera& camera = AddCamera();
    const struct {
        const char* what;
        bool occluder;
        bool wallLayerDrawn;
        Vector3 ballPosition;
        int drawCalls;
    } cases[] = {
        {"behind a wall that is no occluder: drawn, and hidden by depth", false, true, {0, 0, 25}, 2},
        {"behind an occluder: not drawn", true, true, {0, 0, 25}, 1},
        {"beside it: drawn", true, true, {10, 0, 25}, 2},
        {"behind an occluder the camera does not draw: drawn", true, false, {0, 0, 25}, 1},
    };
    wall.gameObject().SetLayer(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wall.SetOccluder(c.occluder);
        // ~(1 << 4) clears just the wall's layer. A wall this camera leaves out must not hide the
        // ball, or the ball would vanish behind nothing.
        camera.SetCullingMask(c.wallLayerDrawn ? ~0 : ~(1 << 4));
        ball.transform().SetPosition(c.ballPosition);
        const Image frame = RenderFrame();
        EXPECT_EQ(renderer.DrawCalls(), c.drawCalls);
        // Red shows only if the wall is not drawn or the ball stands beside it.
        EXPECT_EQ(Count(frame, Reddish) > 0, !c.wallLayerDrawn || c.ballPosition.x != 0);
    }
}

} // namespace
} // namespace engine::testing
