/*
 * Loads the shipped effect and HUD prefabs from the game's assets and exercises them in a bare
 * runtime, so that a broken link or a missing clip in the data fails here. The fixture points the
 * asset path at the city's data and supplies the pool from which the effects take their templates.
 * Tests instantiate a prefab, step once so its components start, use it, and then also require a
 * log without errors. Pool counts show that effects are taken and later given back.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "src/audio/PointSoundManager.h"
#include "src/combat/ExplosionSFX.h"
#include "src/combat/HitEffects.h"
#include "src/combat/PointEffects.h"
#include "src/combat/StatBar.h"
#include "src/core/PoolManager.h"
#include "support/TestProfile.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace Game::Combat;

namespace {

// The shipped effects and HUD bars, read from the game's own assets.
class EffectContentTest : public ::testing::Test {
protected:
    // The path has to be set before a test loads its first prototype, and the pool has to exist
    // before an effect asks it for a template.
    EffectContentTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        pool = GameObject::Create("Pool")->AddComponent<Game::GlobalComponent::PoolManager>();
    }
    // The data directory is a static setting that outlives the fixture, so it is reset for the
    // tests that follow.
    ~EffectContentTest() override { Paths::SetDataDirectory({}); }

    // An unknown name also gives 0, so a zero means something only after the same name has been
    // seen at 1.
    int InUse(const std::string& name) const
    {
        const auto* config = pool->GetConfig(name);
        return config ? config->ItemsInUse() : 0;
    }

    // The HUD's equipment buttons read the owned stock from the saved data.
    TestProfile profile;
    // Members are destroyed in reverse order, so the profile declared above outlives the runtime
    // and the objects that read it.
    Runtime runtime;
    Game::GlobalComponent::PoolManager* pool = nullptr;
};

TEST_F(EffectContentTest, TheSceneWideEffectsEmitAndTheirTemplatesComeFromThePool)
{
    // Created before the prefab, so messages from loading and start-up are caught too.
    LogCapture log;
    GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Effects/HitEffects"));
    runtime.Step(0.02f);
    // The casts give both effects one common type, which the braced list needs. The instances are
    // asked for after the first step, once the prefab's components have started.
    for (BaseHitEffect* effect : {static_cast<BaseHitEffect*>(BloodHitEffect::Instance()), static_cast<BaseHitEffect*>(SparksHitEffect::Instance())}) {
        ASSERT_NE(effect, nullptr);
        effect->Emit({1, 1, 1});
        EXPECT_EQ(effect->transform().Position(), Vector3(1, 1, 1));
        EXPECT_GT(effect->gameObject().GetComponentInChildren<ParticleSystem>()->ParticleCount(), 0) << effect->Describe();
    }

    BloodSFX::Instance()->Emit({2, 0, 0});
    ExplosionSFX::Instance()->Emit({3, 0, 0}, ExplosionSFX::Instance()->ExplosionPrefab.Get());
    runtime.Step(0.02f);
    EXPECT_EQ(InUse("BloodSplash"), 1);
    EXPECT_EQ(InUse("Explosion"), 1);
    EXPECT_EQ(InUse("PointSound"), 1);
    // Long enough for splash, explosion and sound to end and go back by themselves; one still in
    // use would mean an effect that never returns.
    runtime.StepFrames(300, 0.02f); // 6 s
    EXPECT_EQ(InUse("BloodSplash"), 0);
    EXPECT_EQ(InUse("Explosion"), 0);
    EXPECT_EQ(InUse("PointSound"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Every kind of point sound and each name the game plays has a clip that loads, so no request in the city
// finds "Wrong type" or "Wrong sound name".
TEST_F(EffectContentTest, ThePointSoundsConfigureEveryKindAndTheNamesTheGamePlays)
{
    LogCapture log;
    GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Effects/HitEffects"));
    runtime.Step(0.02f);
    Game::Audio::PointSoundManager* sounds = Game::Audio::PointSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    // Walks the enum's own name table, so a kind added later without a clip fails here with no
    // change to the test.
    for (const EnumNameTable::Entry& kind : EnumNames<Game::Audio::TypeOfSound>().Entries()) {
        const auto type = static_cast<Game::Audio::TypeOfSound>(kind.value);
        if (type == Game::Audio::TypeOfSound::None)
            continue;
        // An entry alone is not enough: its clip must be set as well.
        const bool configured = std::any_of(sounds->AudioClips.begin(), sounds->AudioClips.end(),
                                            [&](const auto& config) { return config.type == type && config.clip; });
        EXPECT_TRUE(configured) << kind.name;
        sounds->PlaySoundAtPoint({0, 0, 0}, type);
    }
    for (const char* name : {"Hit", "QwestFailed"})
        sounds->PlaySoundAtPoint({0, 0, 0}, std::string(name));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(EffectContentTest, TheHudHoldsAWorkingBarForEachStat)
{
    LogCapture log;
    // The search below goes by path from the root, so the instance needs exactly this name.
    GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/UI"))->SetName("UI");
    runtime.Step(0.02f);
    for (const char* name : {"HealthBar", "ArmorBar", "StaminaBar"}) {
        SCOPED_TRACE(name);
        GameObject* object = GameObject::Find(std::string("UI/Canvas/Game/Stats/") + name);
        ASSERT_NE(object, nullptr);
        auto* bar = object->GetComponent<StatBar>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->Slider(), nullptr);
        ASSERT_NE(bar->Slider()->FillRect(), nullptr);
        ASSERT_NE(bar->BlinkingAnimator.Get(), nullptr);
        // A value of 25 out of 100 must put the slider at 0.25, which shows that the bar drives
        // the slider it is linked to.
        bar->Setup(100, 25);
        EXPECT_FLOAT_EQ(bar->Slider()->Value(), 0.25f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
