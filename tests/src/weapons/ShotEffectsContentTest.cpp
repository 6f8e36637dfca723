// The shipped muzzle effects, bullet trace and laser beam read cleanly and fire.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/combat/PointEffects.h"
#include "src/weapons/WeaponManager.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Weapons::ShotSFXType;
using Game::Weapons::WeaponManager;

namespace {

// Runs on the shipped assets instead of test templates. The data directory is shared by the whole
// process, so the destructor clears it again for the tests that follow.
class ShotEffectsContentTest : public ::testing::Test {
protected:
    ShotEffectsContentTest() { Paths::SetDataDirectory(CITY_ASSETS_DIR); }
    ~ShotEffectsContentTest() override { Paths::SetDataDirectory({}); }

    // Counts live particles in the first particle system found under the effect, which must have
    // one.
    static int Particles(const Component& effect)
    {
        return effect.gameObject().GetComponentInChildren<ParticleSystem>()->ParticleCount();
    }

    Runtime runtime;
};

TEST_F(ShotEffectsContentTest, EachShotKindFlashesItsOwnMuzzleEffectAndTheTraceFliesAlongTheShot)
{
    // Opened before the prefab is loaded, so that the closing checks also count errors and
    // warnings from reading it.
    LogCapture log;
    GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Effects/ShotEffects"));
    runtime.Step(0.02f);
    WeaponManager* manager = WeaponManager::Instance();
    ASSERT_NE(manager, nullptr);
    GameObject* muzzle = GameObject::Create("Muzzle");
    muzzle->transform().SetPosition({1, 2, 3});
    struct Case {
        ShotSFXType type;
        const char* effect;
    };
    // None has no effect of its own and falls back to the gun's, hence two cases naming "GunShot".
    for (const Case c : {Case{ShotSFXType::Gun, "GunShot"}, Case{ShotSFXType::None, "GunShot"},
                         Case{ShotSFXType::Laser, "LaserShot"}, Case{ShotSFXType::AlternativeLaser, "AlternativeLaserShot"}}) {
        Game::Combat::GunSFX* effect = manager->GetShotSFX(c.type);
        ASSERT_NE(effect, nullptr) << c.effect;
        EXPECT_EQ(effect->gameObject().Name(), c.effect);
        manager->StartShootSFX(muzzle->transform(), c.type);
        EXPECT_TRUE(manager->IsFlashing());
        runtime.Step(0.02f); // the burst comes out on the next step
        EXPECT_EQ(effect->transform().Position(), Vector3(1, 2, 3)) << c.effect;
        EXPECT_GT(Particles(*effect), 0) << c.effect;
    }
    // The last flash has then had 0.14 s in all, by which time it must have ended by itself.
    runtime.StepFrames(6, 0.02f);
    EXPECT_FALSE(manager->IsFlashing());

    Game::Combat::TraceSFX* trace = Game::Combat::TraceSFX::Instance();
    ASSERT_NE(trace, nullptr);
    // The trace is moved to the muzzle and turned along the given direction at once; only its
    // particles wait for the next step.
    manager->StartTraceSfx(muzzle->transform(), nullptr, {0, 0, 1}, 10.0f);
    EXPECT_EQ(trace->transform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(trace->transform().Forward(), Vector3(0, 0, 1));
    runtime.Step(0.02f);
    EXPECT_GT(Particles(*trace), 0);

    // Only the prototype is inspected, with no beam created. Its points are in world space, so the
    // beam's own transform does not shift them, and it starts with none to draw.
    const GameObject* beam = Resources::LoadPrototype("Prefabs/Effects/LaserBeam");
    ASSERT_NE(beam, nullptr);
    const auto* line = beam->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->UseWorldSpace());
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace
