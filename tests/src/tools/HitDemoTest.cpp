#include "src/character/HitEntity.h"
#include "src/combat/HitEffects.h"
#include "src/combat/StatBar.h"
#include "src/combat/WorldStatBar.h"
#include "src/tools/HitDemoDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/src/core/BaseProfileTestStore.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The damage demo as it runs headless: the box is hit twice a second, sparks fly where it is hit, its bar
// follows its health, it dies after five hits and comes back. The profile is open as the game opens it, for
// the sound settings its sounds follow.
class HitDemoTest : public BaseProfileTestStore {
protected:
    HitDemoTest() { Paths::SetDataDirectory(CITY_ASSETS_DIR); }
    ~HitDemoTest() override { Paths::SetDataDirectory({}); }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            runtime.Step(1.0f / 60.0f);
    }

    Runtime runtime;
};

TEST_F(HitDemoTest, TheBoxTakesHitsShowsThemOnItsBarDiesAndComesBack)
{
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("HitDemo").IsValid());
    auto* box = GameObject::Find("Box")->GetComponent<Game::Character::HitEntity>();
    auto* bar = GameObject::Find("HUD/HealthBar")->GetComponent<Game::Combat::StatBar>();
    auto* slider = bar->gameObject().GetComponent<ui::Slider>();
    ASSERT_NE(box, nullptr);
    Step(2);
    EXPECT_FLOAT_EQ(box->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    auto* sparks = Game::Combat::SparksHitEffect::Instance();
    ASSERT_NE(sparks, nullptr);
    auto* burst = GameObject::Find("HitEffects/Sparks/Burst")->GetComponent<ParticleSystem>();
    EXPECT_EQ(burst->ParticleCount(), 0);

    Step(31); // past the first hit at 0.5 s
    EXPECT_FLOAT_EQ(box->Health.Current, 80.0f);
    EXPECT_EQ(sparks->transform().Position(), box->transform().Position() + Vector3(0, 0, -1));
    EXPECT_EQ(burst->ParticleCount(), 16);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_EQ(box->LastHitVector, Vector3(0, 0, 1));

    Step(4 * 30); // four more hits
    EXPECT_TRUE(box->IsDead());
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

    Step(100); // the revival
    EXPECT_FALSE(box->IsDead());
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Beside the box a figure is punched every 0.7 s: blood where it is hit, and a bar over it only while it is
// hurt but alive.
TEST_F(HitDemoTest, TheFigureBleedsAndShowsItsBarOnlyWhileHurt)
{
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("HitDemo").IsValid());
    auto* dummy = GameObject::Find("Dummy")->GetComponent<Game::Character::HitEntity>();
    auto* bar = GameObject::Find("Dummy/Bar")->GetComponent<Game::Combat::WorldStatBar>();
    auto* spray = GameObject::Find("HitEffects/Blood/Spray")->GetComponent<ParticleSystem>();
    Step(2);
    EXPECT_FALSE(bar->Shown());

    Step(42); // past the first punch at 0.7 s
    EXPECT_FLOAT_EQ(dummy->Health.Current, 48.0f);
    EXPECT_TRUE(bar->Shown());
    EXPECT_FLOAT_EQ(bar->Percentage(), 0.8f);
    EXPECT_EQ(spray->ParticleCount(), 12);
    EXPECT_EQ(Game::Combat::BloodHitEffect::Instance()->transform().Position(), dummy->transform().Position() + Vector3(0, 0.4f, -0.5f));

    Step(4 * 42); // five punches in all
    EXPECT_TRUE(dummy->IsDead());
    EXPECT_FALSE(bar->Shown());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
