/*
 * Drives effect areas through activation, ticking, growth and expiry, with bodies standing in or
 * moved through their sphere. An area tracks the colliders inside it; the damage area also keeps a
 * list of the entities behind them and hits those on each tick. Most tests let physics report who
 * enters and leaves, while one calls the trigger handlers itself to control the order exactly.
 * Frames last 0.02 s, so 50 frames make a second, and checks are placed a frame or two off a tick
 * or an expiry rather than right on it.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/combat/AreaVFX.h"
#include "src/combat/DamageOverTimeArea.h"
#include "engine/render/ParticleSystem.h"

#include <functional>

using namespace engine;
using Game::Character::HitEntity;
using Game::Combat::AreaVFX;
using Game::Combat::DamageOverTimeArea;
using Game::Combat::EffectArea;
using Game::Combat::EffectGrowingArea;

namespace {

constexpr int Affected = 9; // the areas' layer

// Areas with a sphere trigger of radius 2 at the origin, and damageable bodies to walk into them.
class EffectAreaTest : public combat_testing::CombatTestWorld {
protected:
    // The area is configured while its object is inactive, so duration, layers and the test's own
    // settings are known when it is enabled. The set-up callback runs last and can therefore
    // override the values given here.
    template <typename T>
    T* Area(float duration, const std::function<void(T&)>& setUp = {})
    {
        GameObject* object = GameObject::Create("Area");
        object->SetActive(false);
        object->AddComponent<SphereCollider>()->SetRadius(2.0f);
        T* area = object->AddComponent<T>();
        area->EffectDuration = duration;
        area->AffectedLayers = 1 << Affected;
        // An empty std::function throws when called, and the default argument is an empty one.
        if (setUp)
            setUp(*area);
        object->SetActive(true);
        return area;
    }
    // A kinematic body with one collider per offset, on the affected layer unless told otherwise.
    HitEntity* Walker(const Vector3& at, std::initializer_list<Vector3> colliders = {{0, 0, 0}}, int layer = Affected)
    {
        HitEntity* entity = Spawn<HitEntity>("Walker", Game::Faction::Gang, at, 1000.0f);
        entity->gameObject().SetLayer(layer);
        // Kinematic, so forces and gravity leave the body where a test puts it.
        entity->gameObject().AddComponent<Rigidbody>()->SetKinematic(true);
        for (const Vector3& offset : colliders) {
            auto* box = entity->gameObject().AddComponent<BoxCollider>();
            box->SetCenter(offset);
            box->SetSize({0.5f, 0.5f, 0.5f});
        }
        return entity;
    }
    // Measured from the maximum, so it equals the damage taken as long as the entity began at full
    // health.
    static float Lost(const HitEntity* e) { return e->Health.Max - e->Health.Current; }
};

TEST_F(EffectAreaTest, ATimedAreaListsWhatIsInsideOnlyWhileActiveAndExpires)
{
    auto* area = Area<EffectArea>(2.0f);
    HitEntity* inside = Walker({1, 0, 0});
    Walker({0, 0, 1}, {{0, 0, 0}}, 0); // another layer
    Frames(2);
    EXPECT_FALSE(area->IsActive());
    EXPECT_TRUE(area->AffectedColliders().empty());

    // No frame runs between this and the check: a body already inside must be listed by the
    // activation itself. The second walker is just as near but on a layer outside the mask.
    area->Activate(hero);
    ASSERT_EQ(area->AffectedColliders().size(), 1u);
    EXPECT_EQ(&area->AffectedColliders()[0]->gameObject(), &inside->gameObject());
    // Moved well beyond the radius of 2, then back; the frames after each move give physics time
    // to report the exit and the enter.
    inside->transform().SetPosition({6, 0, 0});
    Frames(2);
    EXPECT_TRUE(area->AffectedColliders().empty());
    inside->transform().SetPosition({1, 0, 0});
    Frames(2);
    EXPECT_EQ(area->AffectedColliders().size(), 1u);
    // Together with the four frames above this makes 104 frames or 2.08 s, just over the 2 s
    // duration.
    Frames(100);
    EXPECT_FALSE(area->IsActive());
    EXPECT_TRUE(area->AffectedColliders().empty());
}

TEST_F(EffectAreaTest, AnAreaWithoutADurationIsActiveExactlyWhileItsObjectIsEnabled)
{
    // A duration of zero means no expiry and no need for Activate: even 500 frames, 10 s, change
    // nothing.
    auto* area = Area<EffectArea>(0.0f);
    EXPECT_TRUE(area->IsActive());
    Frames(500);
    EXPECT_TRUE(area->IsActive());
    area->gameObject().SetActive(false);
    EXPECT_FALSE(area->IsActive());
    area->gameObject().SetActive(true);
    EXPECT_TRUE(area->IsActive());
}

TEST_F(EffectAreaTest, ADamageAreaHitsAtActivationAndOncePerPeriodAfter)
{
    HitEntity* walker = Walker({1, 0, 0});
    auto* area = Area<DamageOverTimeArea>(10.0f, [](DamageOverTimeArea& a) {
        a.TicPeriod = 1.0f;
        a.DamagePerTic = 100.0f;
        a.DamageType = Game::Character::DamageType::Energy;
    });
    Frames(1);
    area->Activate(hero);
    EXPECT_FLOAT_EQ(Lost(walker), 100.0f);
    EXPECT_EQ(walker->LastHitOwner.Get(), hero);
    EXPECT_EQ(walker->LastDamageType, Game::Character::DamageType::Energy);
    // 49 frames are 0.98 s, just short of the first period. Two more reach 1.02 s and bring the
    // second hit, and another 50 reach 2.02 s and the third.
    Frames(49);
    EXPECT_FLOAT_EQ(Lost(walker), 100.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(Lost(walker), 200.0f);
    Frames(50);
    EXPECT_FLOAT_EQ(Lost(walker), 300.0f);
}

TEST_F(EffectAreaTest, AnEntityKilledByATickLeavesTheListAndIsNotHitAgain)
{
    HitEntity* walker = Walker({1, 0, 0});
    // With default settings a tick takes 100: the hit at activation leaves 50, and the one at 1 s,
    // within the 60 frames, kills.
    walker->Health.Setup(150.0f, 150.0f);
    auto* area = Area<DamageOverTimeArea>(10.0f);
    area->Activate();
    Frames(60);
    EXPECT_TRUE(walker->IsDead());
    EXPECT_TRUE(area->AffectedHitEntities().empty());
    int hits = 0;
    // Added after the death so that it hears later hits alone; the next 60 frames run to 2.4 s and
    // cross the tick due at 2 s.
    walker->OnHitEvent.Add([&hits](HitEntity*) { ++hits; });
    Frames(60);
    EXPECT_EQ(hits, 0);
}

TEST_F(EffectAreaTest, AnEntityIsListedOnceAndLeavesOnlyWithItsLastCollider)
{
    // Far from the area: the enters and exits below are the only ones it hears.
    HitEntity* walker = Walker({20, 0, 0}, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    std::vector<Collider*> parts;
    walker->gameObject().GetComponents(parts);
    auto* area = Area<DamageOverTimeArea>(10.0f);
    area->Activate();
    // The handlers are called directly, since physics would settle the order of enters by itself.
    // The area was empty at activation, so the first hit comes with the tick at 1 s.
    for (Collider* part : parts)
        area->OnTriggerEnter(*part);
    area->OnTriggerEnter(*parts[1]); // heard twice: still one
    ASSERT_EQ(area->AffectedHitEntities().size(), 1u);
    Frames(51);
    EXPECT_FLOAT_EQ(Lost(walker), 100.0f); // one hit per tick however many colliders
    area->OnTriggerExit(*parts[0]);
    area->OnTriggerExit(*parts[1]);
    EXPECT_EQ(area->AffectedColliders().size(), 1u);
    EXPECT_EQ(area->AffectedHitEntities().size(), 1u);
    Frames(50);
    EXPECT_FLOAT_EQ(Lost(walker), 200.0f);
    // Had the repeated enter been counted twice, this third exit would leave the entity on the
    // list.
    area->OnTriggerExit(*parts[2]);
    EXPECT_TRUE(area->AffectedHitEntities().empty());
}

TEST_F(EffectAreaTest, AnIgnoredEntityIsNeverHurt)
{
    HitEntity* walker = Walker({1, 0, 0});
    auto* area = Area<DamageOverTimeArea>(10.0f);
    // Must come before Activate, which deals the first hit at once.
    area->SetIgnorable({walker});
    area->Activate();
    Frames(60);
    EXPECT_EQ(Lost(walker), 0.0f);
}

TEST_F(EffectAreaTest, AGrowingAreaGrowsToItsLimitAndStops)
{
    auto* area = Area<EffectGrowingArea>(10.0f, [](EffectGrowingArea& a) {
        a.MinRadius = 1.0f;
        a.MaxRadius = 3.0f;
        a.GrowPerSecond = 2.0f;
    });
    auto* sphere = area->GetComponent<SphereCollider>();
    // Enabling the object already brings the collider from the fixture's 2 to the minimum radius,
    // before any activation.
    EXPECT_FLOAT_EQ(sphere->Radius(), 1.0f);
    area->Activate();
    // 25 frames are 0.5 s: 1 + 0.5 x 2 = 2. After 65 frames unchecked growth would give 3.6. One
    // step is 2 x 0.02 = 0.04, which bounds the overshoot at 3.04.
    Frames(25);
    EXPECT_NEAR(area->CurrentRadius(), 2.0f, 0.05f);
    Frames(40);
    EXPECT_GE(area->CurrentRadius(), 3.0f);
    EXPECT_LT(area->CurrentRadius(), 3.05f); // it may pass the limit by one step
    EXPECT_FLOAT_EQ(sphere->Radius(), area->CurrentRadius());
}

TEST_F(EffectAreaTest, TheAreaVisualRunsForTheAreaAndFollowsItsSphere)
{
    GameObject* fx = GameObject::Create("Fire");
    fx->SetActive(false);
    GameObject* flames = GameObject::Create("Flames");
    flames->transform().SetParent(&fx->transform());
    flames->AddComponent<ParticleSystem>();
    auto* visual = fx->AddComponent<AreaVFX>();
    visual->objects.push_back(flames);
    // Scale is the sphere's radius times this, 1.5 x 2 = 3. An axis with 0 is left alone, so y
    // keeps its 1 and the flames are not flattened.
    visual->ScaleMultiplier = {2, 0, 2};
    fx->SetActive(true);
    auto* area = Area<EffectGrowingArea>(1.0f, [visual](EffectGrowingArea& a) {
        a.VisualEffects = visual;
        a.MinRadius = 1.5f;
        // Equal limits hold the radius at 1.5, which keeps the expected scale exact.
        a.MaxRadius = 1.5f;
    });
    visual->SampleCollider = area->GetComponent<SphereCollider>();
    Frames(1);
    EXPECT_FLOAT_EQ(visual->EffectDuration, 1.0f);
    area->Activate();
    EXPECT_TRUE(visual->IsActive());
    Frames(1);
    EXPECT_EQ(flames->transform().LocalScale(), Vector3(3, 1, 3));
    Frames(60);
    EXPECT_FALSE(area->IsActive());
    EXPECT_FALSE(visual->IsActive());
    auto* particles = flames->GetComponent<ParticleSystem>();
    EXPECT_FALSE(particles->IsPlaying());
    // Used again (as a pooled area is), the visual plays its particles again.
    area->Activate();
    EXPECT_TRUE(particles->IsPlaying());
}

} // namespace
