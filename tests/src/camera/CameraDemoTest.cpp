#include "DemoSceneFixture.h"

#include "src/camera/CursorLocking.h"
#include "src/input/InputManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/Cursor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

// The camera demo as a person plays it.
class CameraDemoTest : public DemoSceneTest {
protected:
    static float Yaw()
    {
        const Vector3 forward = GameObject::Find("GameCamera/Rig")->transform().Forward();
        return std::atan2(forward.x, forward.z);
    }
    // The turn from `from` to `to`, the short way round.
    static float Turn(float from, float to) { return std::remainder(to - from, 2.0f * std::numbers::pi_v<float>); }
};

TEST_F(CameraDemoTest, AClickLocksTheCursorAndTheMouseThenOrbitsTheCameraUntilEscape)
{
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraDemo").IsValid());
    Step(90); // past the hold behind the walker
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Game::Character::Input::InputManager::Instance().Preset, Game::Character::Input::InputPreset::ThirdPerson);
    auto* locking = GameObject::Find("GameCamera/Cursor")->GetComponent<Game::Character::Utils::CursorLocking>();
    ASSERT_NE(locking, nullptr);
    EXPECT_EQ(locking->LockKey, KeyCode::Mouse0);
    EXPECT_EQ(locking->UnlockKey, KeyCode::Escape);

    // The cursor is free: moving the mouse over the window turns nothing.
    float before = Yaw();
    Step(3, {10, 0});
    EXPECT_NEAR(Turn(before, Yaw()), 0.0f, 1e-3f);

    Press(KeyCode::Mouse0);
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    before = Yaw();
    Step(3, {10, 0});
    const float turned = Turn(before, Yaw());
    EXPECT_GT(std::abs(turned), 0.3f);
    // The other way turns it back.
    Step(3, {-10, 0});
    EXPECT_NEAR(Turn(before, Yaw()), 0.0f, 0.05f);

    Press(KeyCode::Escape);
    EXPECT_NE(Cursor::LockState(), CursorLockMode::Locked);
    before = Yaw();
    Step(3, {10, 0});
    EXPECT_NEAR(Turn(before, Yaw()), 0.0f, 1e-3f);
}

// Dust rises where the walker's feet are and stays behind as it walks on.
TEST_F(CameraDemoTest, DustRisesAtTheWalkersFeet)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraDemo").IsValid());
    const GameObject* dust = GameObject::Find("Walker/Dust");
    ASSERT_NE(dust, nullptr);
    const ParticleSystem* particles = dust->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    Step(60);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_GT(particles->ParticleCount(), 10);
    Bounds bounds;
    ASSERT_TRUE(particles->GetWorldBounds(bounds));
    EXPECT_LT(bounds.Min().y, 0.5f);
    EXPECT_GT(bounds.extents.x, 0.5f); // spread along the path walked
}

// Headless, the walker's steps play through the silent output all the same; rendered, they are heard.
TEST_F(CameraDemoTest, TheWalkerPlaysFootstepsWhileItWalks)
{
    AudioSystem& audio = *AudioSystem::Current();
    audio.SetOutput(AudioOutput::Memory);
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraDemo").IsValid());
    int framesWithSteps = 0;
    float loudest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Step(1);
        const std::vector<float> mix = audio.Render(AudioSystem::MixFrequency / 60);
        if (audio.VoicesInUse() == 0)
            continue;
        ++framesWithSteps;
        double sum = 0.0;
        for (float sample : mix)
            sum += static_cast<double>(sample) * sample;
        loudest = std::max(loudest, static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size()))));
    }
    EXPECT_GT(framesWithSteps, 10); // two seconds at a walk: several steps
    EXPECT_GT(loudest, 0.01f);
}

} // namespace
