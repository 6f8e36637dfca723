// Speed lines: shown above the speed that enables them, their depth following the hero's squared speed,
// hidden for a slow, missing or inactive hero.
#include "src/character/SpeedEffect.h"

#include "support/EngineTest.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"

#include <cmath>

using namespace engine;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::SpeedEffect;
using Game::Character::CharacterController::Player;

namespace {

// A hero whose speed the tests set directly, and a rig holding the camera, the root and two lines
// that the effect drives.
class SpeedEffectTest : public EngineTest {
protected:
    SpeedEffectTest()
    {
        hero = GameObject::Create("Hero");
        body = hero->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        hero->AddComponent<Player>();
        GameObject::Create("Managers")->AddComponent<PlayerManager>();

        GameObject* rig = GameObject::Create("SpeedEffect");
        // The rig stays inactive until the effect's camera, root and lines are assigned, so it
        // does not become active half wired.
        rig->SetActive(false);
        camera = rig->AddComponent<Camera>();
        root = GameObject::Create("RootLines");
        root->transform().SetParent(&rig->transform(), false);
        // Offsets other than zero across the view let a test see that moving the root in depth
        // leaves its x and y alone.
        root->transform().SetLocalPosition({0.5f, -0.25f, 0.0f});
        effect = rig->AddComponent<SpeedEffect>();
        effect->m_SpeedEffectCamera = camera;
        effect->m_RootLines = root;
        for (float x : {-1.0f, 1.0f}) {
            GameObject* line = GameObject::Create("Line");
            line->transform().SetParent(&root->transform(), false);
            line->transform().SetLocalPosition({x, 2.0f, 0.0f});
            effect->lines.emplace_back(&line->transform());
        }
        rig->SetActive(true);
    }

    // One frame at that speed along the hero's forward axis.
    void FrameAt(float speed)
    {
        // The velocity is set again before the second frame, so that frame also begins at exactly
        // this speed even if the first one changed it.
        body->SetVelocity({0, 0, speed});
        Frames(1);
        body->SetVelocity({0, 0, speed});
        Frames(1);
    }

    // Shown and Hidden are not opposites: with just one of root and camera on, both are false. The
    // speed test therefore checks the two of them.
    bool Shown() const { return root->ActiveSelf() && camera->Enabled(); }
    bool Hidden() const { return !root->ActiveSelf() && !camera->Enabled(); }
    float RootDepth() const { return root->transform().LocalPosition().z; }

    GameObject* hero = nullptr;
    Rigidbody* body = nullptr;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    SpeedEffect* effect = nullptr;
};

TEST_F(SpeedEffectTest, TheLinesShowAboveTheEnablingSpeedAndCloseInWithTheSquaredSpeed)
{
    // The cases run in order on one effect. Exactly 5 m/s is still hidden, 35 m/s stays at the
    // depth of 20 m/s, and the last case checks that slowing down hides lines that were already
    // shown.
    struct Case {
        float speed;
        bool shown;
        float depth; // where the root stands when shown
    };
    // (v² − 25) / (400 − 25) of the way from −8 to −4: 10 m/s is a fifth of the way, not a third.
    for (const Case c : {Case{0.0f, false, 0}, Case{5.0f, false, 0}, Case{5.1f, true, -8.0f + 4.0f * (5.1f * 5.1f - 25.0f) / 375.0f},
                         Case{10.0f, true, -8.0f + 4.0f * 75.0f / 375.0f}, Case{20.0f, true, -4.0f}, Case{35.0f, true, -4.0f},
                         Case{4.0f, false, 0}}) {
        FrameAt(c.speed);
        EXPECT_EQ(Shown(), c.shown) << c.speed << " m/s";
        EXPECT_EQ(Hidden(), !c.shown) << c.speed << " m/s";
        if (c.shown) {
            EXPECT_NEAR(RootDepth(), c.depth, 1e-3f) << c.speed << " m/s";
        }
    }
}

TEST_F(SpeedEffectTest, WhileShownTheRootRollsAndTheLinesJitterWithinTheirRangesKeepingTheirPlaceAcross)
{
    for (int frame = 0; frame < 20; ++frame) {
        FrameAt(12.0f);
        const Vector3 rootAt = root->transform().LocalPosition();
        EXPECT_FLOAT_EQ(rootAt.x, 0.5f);
        EXPECT_FLOAT_EQ(rootAt.y, -0.25f);
        const Vector3 roll = root->transform().LocalEulerAngles();
        EXPECT_NEAR(roll.x, 0.0f, 1e-3f);
        EXPECT_NEAR(roll.y, 0.0f, 1e-3f);
        // Angles above 180 are brought to their negative form, so a roll of 350 degrees counts as
        // -10 and can be compared with a range around zero.
        const float z = roll.z > 180.0f ? roll.z - 360.0f : roll.z;
        EXPECT_LE(std::abs(z), effect->deltaRot + 1e-3f);
        for (const Ref<Transform>& line : effect->lines) {
            const Vector3 at = line->LocalPosition();
            EXPECT_NEAR(at.z, effect->lineLocalZPos, effect->deltaZ + 1e-4f);
            EXPECT_FLOAT_EQ(at.y, 2.0f);
            // The lines start at x = -1 and x = 1, so the absolute value lets one check serve
            // both.
            EXPECT_FLOAT_EQ(std::abs(at.x), 1.0f);
        }
    }
}

TEST_F(SpeedEffectTest, AnInactiveOrMissingHeroHidesTheLines)
{
    FrameAt(15.0f);
    // Without this the later check for hidden lines could pass on lines that never appeared.
    ASSERT_TRUE(Shown());
    hero->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Hidden());

    hero->SetActive(true);
    FrameAt(15.0f);
    ASSERT_TRUE(Shown());
    // The hero object stays active and its speed is not touched, so the lines must hide because
    // the manager's reference is empty.
    PlayerManager::Instance().Player.Reset();
    Frames(1);
    EXPECT_TRUE(Hidden());
}

TEST_F(SpeedEffectTest, EqualEnablingAndFullSpeedsPutTheRootAtTheNearDepthWithoutDividingByZero)
{
    // With both speeds at 8 the squared range is 64 - 64 = 0, and at 9 m/s the share of the way
    // would be 17 / 0. The root must then stand at the full-speed depth.
    effect->velocityForEnableEffect = effect->velocityForMaxEffect = 8.0f;
    // Called by hand after the change, so that anything it works out from the two speeds uses the
    // new values.
    effect->Start();
    FrameAt(9.0f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(RootDepth(), effect->minZPos);
}

} // namespace
