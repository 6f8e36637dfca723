/*
 * Checks the visible side of being hit: blood and sparks, pooled blood copies, directed effects,
 * the red screen splash and the components that switch particles. A hit enters through
 * HitEntity::OnHit, which has the scene's effect of the entity's kind move to the hit point and
 * emit there. Tests then count living particles or read positions, rates and colours. Objects are
 * built inactive and switched on once their parts are in place, because several components take
 * their setup from that moment.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "src/combat/BloodScreenSplash.h"
#include "src/combat/HitEffects.h"
#include "src/combat/ParticleSwitches.h"
#include "src/combat/PointEffects.h"

using namespace engine;
using Game::Faction;
using Game::Character::DamageType;
using Game::Character::HitEffectType;
using Game::Character::HitEntity;
using namespace Game::Combat;

namespace {

// A silent particle system: it emits only when told to.
ParticleSystem* QuietSystem(GameObject& parent, const std::string& name)
{
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent.transform());
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetPlayOnAwake(false);
    system->SetLooping(false);
    system->SetRateOverTime(0.0f);
    // Ten seconds outlasts the hits of a test, so particles from earlier hits are still alive and
    // the counts add up.
    system->SetStartLifetime(FloatRange(10.0f));
    return system;
}

class HitEffectsTest : public combat_testing::CombatTestWorld {
protected:
    // The scene's blood and sparks effects, two systems each, emitting three particles per hit.
    template <typename Effect>
    Effect* MakeHitEffect(const std::string& name, std::vector<ParticleSystem*>& systems)
    {
        GameObject* object = GameObject::Create(name);
        // The object stays inactive while the particle list and the count are filled in, so the
        // effect starts up complete.
        object->SetActive(false);
        auto* effect = object->AddComponent<Effect>();
        for (int i = 0; i < 2; ++i) {
            systems.push_back(QuietSystem(*object, name + std::to_string(i)));
            effect->m_Particles.emplace_back(systems.back());
        }
        effect->countEmit = 3;
        object->SetActive(true);
        return effect;
    }

    // Sums over both systems of an effect, so one hit adds 2 x 3 = 6.
    static int Particles(const std::vector<ParticleSystem*>& systems)
    {
        int count = 0;
        for (const ParticleSystem* s : systems)
            count += s->ParticleCount();
        return count;
    }
};

TEST_F(HitEffectsTest, EachHitMovesTheEntitysEffectThereAndEmitsItsCount)
{
    std::vector<ParticleSystem*> bloodSystems;
    std::vector<ParticleSystem*> sparkSystems;
    auto* blood = MakeHitEffect<BloodHitEffect>("Blood", bloodSystems);
    auto* sparks = MakeHitEffect<SparksHitEffect>("Sparks", sparkSystems);
    EXPECT_EQ(BloodHitEffect::Instance(), blood);
    EXPECT_EQ(SparksHitEffect::Instance(), sparks);

    HitEntity* crate = Spawn<HitEntity>("Crate", Faction::NoneFaction, {5, 0, 0});
    crate->HitEffect = HitEffectType::Sparks;
    crate->OnHit(DamageType::Bullet, hero, 10, {4.5f, 1, 0}, {1, 0, 0}, 0);
    EXPECT_EQ(sparks->transform().Position(), Vector3(4.5f, 1, 0));
    EXPECT_EQ(sparkSystems[0]->ParticleCount(), 3);
    EXPECT_EQ(sparkSystems[1]->ParticleCount(), 3);
    crate->OnHit(DamageType::Bullet, hero, 10, {5, 1.5f, -0.5f}, {0, 0, 1}, 0);
    EXPECT_EQ(sparks->transform().Position(), Vector3(5, 1.5f, -0.5f));
    // Two hits of 6 particles each; the blood count below stays at zero because a hit reaches the
    // effect of the entity's own kind.
    EXPECT_EQ(Particles(sparkSystems), 12);
    EXPECT_EQ(Particles(bloodSystems), 0);

    // No HitEffect is set here, so this entity shows the default kind, which is blood.
    HitEntity* body = Spawn<HitEntity>("Body", Faction::Gang, {-5, 0, 0});
    body->Immortal = true; // the effect shows all the same
    body->OnHit(DamageType::MeleeHit, hero, 10, {-5, 1, 0}, {-1, 0, 0}, 0);
    EXPECT_EQ(blood->transform().Position(), Vector3(-5, 1, 0));
    EXPECT_EQ(Particles(bloodSystems), 6);

    body->Immortal = false;
    body->Die();
    body->OnHit(DamageType::MeleeHit, hero, 10, {-6, 1, 0}, {-1, 0, 0}, 0); // dead: no effect
    // Dying itself shows the effect once at the origin, which brings the count from 6 to 12. Had
    // the hit on the dead body counted too, the effect would stand at (-6, 1, 0) and the count
    // would be 18.
    EXPECT_EQ(blood->transform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(Particles(bloodSystems), 12);
}

TEST_F(HitEffectsTest, WithoutAnEffectInTheSceneHitsStillLand)
{
    // No sparks effect is created in this test, so the hit finds none to play and must still take
    // its 10 health.
    HitEntity* crate = Spawn<HitEntity>("Crate", Faction::NoneFaction, {5, 0, 0});
    crate->HitEffect = HitEffectType::Sparks;
    crate->OnHit(DamageType::Bullet, hero, 10, {}, {}, 0);
    EXPECT_FLOAT_EQ(crate->Health.Current, 90.0f);
}

// Each splash takes one copy of a template from the pool and gives it back five seconds later.
TEST_F(HitEffectsTest, BloodFromTemplatesIsTakenFromThePoolAndReturned)
{
    GameObject* object = GameObject::Create("BloodSFX");
    object->SetActive(false);
    auto* sfx = object->AddComponent<BloodSFX>();
    // The pool is looked up below by this template's name.
    sfx->BloodSFXPrefabs.emplace_back(Resources::LoadPrototype("Prefabs/PooledCrate"));
    object->SetActive(true);
    ASSERT_EQ(BloodSFX::Instance(), sfx);

    sfx->Emit({1, 0, 0});
    Frames(100); // 2 s
    sfx->Emit({2, 0, 0});
    auto inUse = [&] { return pool->GetConfig("PooledCrate")->ItemsInUse(); };
    EXPECT_EQ(inUse(), 2);
    Frames(155); // 5.1 s after the first
    EXPECT_EQ(inUse(), 1);
    // This is 7.1 s after the first splash and 5.1 s after the second, so the second copy is back
    // too.
    Frames(100);
    EXPECT_EQ(inUse(), 0);
}

TEST_F(HitEffectsTest, PointAndDirectedEffectsMoveThereAndFireEveryEmitter)
{
    GameObject* object = GameObject::Create("Trace");
    object->SetActive(false);
    auto* trace = object->AddComponent<TraceSFX>();
    ParticleSystem* a = QuietSystem(*object, "A");
    ParticleSystem* b = QuietSystem(*object, "B");
    object->SetActive(true);
    // The test does not fill this list: the effect gathers the systems beneath it, which is why
    // both are added before the object is switched on.
    ASSERT_EQ(trace->emmiters.size(), 2u);
    trace->Emit({0, 2, 0}, {1, 0, 0});
    EXPECT_EQ(object->transform().Position(), Vector3(0, 2, 0));
    // The second argument of Emit is a direction, and the object is turned so that its forward
    // axis points along it.
    EXPECT_EQ(object->transform().Forward(), Vector3(1, 0, 0));
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(HitEffectsTest, TheScreenSplashFadesOverItsTimer)
{
    GameObject* object = GameObject::Create("Splash");
    object->SetActive(false);
    auto* image = object->AddComponent<ui::Image>();
    image->SetColor(Color(0.8f, 0, 0, 0));
    auto* splash = object->AddComponent<BloodScreenSplash>();
    object->SetActive(true);
    // Before any hit the splash must leave the image transparent.
    Frame();
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    splash->Hit();
    Frames(26, 0.02f); // the first frame shows it at full strength, then 0.5 s of fading
    EXPECT_NEAR(image->GetColor().a, 0.25f, 1e-4f);
    // The fade changes the alpha alone; the red set at the start is kept.
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.8f);
    // Another 0.6 s runs past the end of the fade, where the alpha has to rest at zero.
    Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
}

TEST_F(HitEffectsTest, ParticleSwitchesFollowTheirObject)
{
    GameObject* root = GameObject::Create("Effects");
    GameObject* object = GameObject::Create("Smoke");
    object->transform().SetParent(&root->transform());
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    // With play on awake off, the system can be playing after activation only because EmitOnEnable
    // started it.
    system->SetPlayOnAwake(false);
    system->SetRateOverTime(40.0f);
    object->AddComponent<EmitOnEnable>();
    auto* fade = object->AddComponent<FadeOutParticles>();
    fade->DelayBeforeFade = 0.2f;
    fade->StartedFadeProgress = 1.0f;
    auto* off = object->AddComponent<DelayedDisableObject>();
    off->Delay = 2.0f;

    object->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    // The 35 frames make 0.7 s, so 0.5 s of fading has brought the rate from 40 down to about 20.
    Frames(35, 0.02f); // 0.2 s of delay, then half the fade
    EXPECT_NEAR(system->RateOverTime(), 20.0f, 2.5f); // within a frame or two of half
    object->SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
    object->SetActive(true); // starts again at full emission
    Frame();
    // One frame after switching on again the fade is still in its 0.2 s delay, so the rate must be
    // back at exactly 40.
    EXPECT_FLOAT_EQ(system->RateOverTime(), 40.0f);
    // That makes more than 2.2 s since the object was switched on again, past the 2 s after which
    // it disables itself.
    Frames(110, 0.02f);
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
