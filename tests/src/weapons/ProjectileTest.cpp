/*
 * Launches pooled projectiles by hand, steps the world and reads the result from two places: the
 * health its targets have lost and the number of pool items still in use. A launch takes an item
 * from the pool and gives it its speed, then Init sets the owner and the damage, and Frames moves
 * time on by 0.02 s a frame. A projectile that has hit, landed or run out of time goes back to the
 * pool, so a count of 0 stands for "it is over". The expected losses come from the templates' own
 * values, so changing a test prefab changes the numbers here.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "src/combat/DamageOverTimeArea.h"
#include "src/weapons/projectiles/BallisticProjectile.h"
#include "src/weapons/projectiles/EffectAreaProjectile.h"
#include "src/weapons/projectiles/HomingProjectile.h"

using namespace engine;
using Game::Character::DamageType;
using Game::Character::HitEntity;
using Game::Weapons::BallisticProjectile;
using Game::Weapons::EffectAreaProjectile;
using Game::Weapons::HomingProjectile;

namespace {

// Projectiles of the test templates over a floor, with damageable boxes to shoot at.
class ProjectileTest : public combat_testing::CombatTestWorld {
protected:
    ProjectileTest()
    {
        // The collider is 1 high around a centre at -0.5, so the ground surface lies at height 0.
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    }
    template <typename T>
    T* Launch(const char* prefab, const Vector3& at, const Vector3& velocity = Vector3::Zero())
    {
        // The prototype is loaded by its full path, while InUse is asked for the bare name, as in
        // "TestRocket".
        T* projectile = pool->GetFromPool<T>(*Resources::LoadPrototype(std::string("Prefabs/") + prefab), at);
        // VelocityChange makes the vector the speed itself: {0, 0, 20} flies 20 units a second.
        // Init is left to the caller, because each kind of projectile has its own.
        projectile->template GetComponent<Rigidbody>()->AddForce(velocity, ForceMode::VelocityChange);
        return projectile;
    }
    HitEntity* Target(const std::string& name, const Vector3& at, Game::Faction faction = Game::Faction::Gang)
    {
        // With 1000 health a target outlives a direct hit and a blast together, so Lost can show a
        // sum such as 130 that a box of 100 could not.
        HitEntity* entity = Spawn<HitEntity>(name, faction, at, 1000.0f);
        entity->gameObject().AddComponent<BoxCollider>();
        return entity;
    }
    // The pool has no config for a prefab it has never handed out, which counts as none in use.
    int InUse(const std::string& name) const
    {
        const auto* config = pool->GetConfig(name);
        return config ? config->ItemsInUse() : 0;
    }
    static float Lost(const HitEntity* e) { return e->Health.Max - e->Health.Current; }
};

TEST_F(ProjectileTest, ARocketHitsWhatItStrikesDirectlyThenExplodesAndGoesBack)
{
    HitEntity* target = Target("Target", {0, 1, 8});
    auto* rocket = Launch<BallisticProjectile>("TestRocket", {0, 1, 0}, {0, 0, 20});
    // The second argument is the blast's damage and the third the direct hit's. A negative value
    // keeps the template's, so this rocket has a blast of 100 and a direct hit of 30.
    rocket->Init(hero, -1.0f, 30.0f, DamageType::Bullet, 0.0f);
    EXPECT_FLOAT_EQ(rocket->FinalExplosionDamage(), 100.0f);
    // 0.8 s at 20 a second would be 16 units, twice the way to the target, so the rocket has
    // struck well before the check.
    Frames(40);
    EXPECT_EQ(InUse("TestRocket"), 0);
    // 30 direct, then the blast touching the box's face: full damage
    EXPECT_NEAR(Lost(target), 130.0f, 1.0f);
    EXPECT_EQ(target->LastHitOwner.Get(), hero);
}

TEST_F(ProjectileTest, AHeroRocketPassesAnotherOfThePlayersSideWithoutExploding)
{
    HitEntity* friendly = Target("Friend", {0, 1, 6}, Game::Faction::Player);
    auto* rocket = Launch<BallisticProjectile>("TestRocket", {0, 1, 0}, {0, 0, 20});
    rocket->Init(hero, -1.0f, 30.0f, DamageType::Bullet, 0.0f);
    // In 0.5 s the rocket covers 10 units, which puts it beyond the friend's far side at 6.5.
    // Still being in use then means it went through rather than fell short.
    Frames(25);
    EXPECT_EQ(Lost(friendly), 0.0f);
    EXPECT_EQ(InUse("TestRocket"), 1);
    EXPECT_EQ(rocket->CurrentOwner(), hero);
}

TEST_F(ProjectileTest, AThrownShellFliesInAnArcAndExplodesWhereItLands)
{
    // 10 up and 10 forward under gravity: it lands about 2.04 s and 20.4 units later.
    HitEntity* nearLanding = Target("NearLanding", {0, 0.5f, 22.5f});
    HitEntity* underApex = Target("UnderApex", {0, 0.5f, 10.0f});
    // Launch is not used here because the body needs gravity switched on before it flies; the
    // template itself flies straight.
    GameObject* shellObject = pool->GetFromPool(*Resources::LoadPrototype("Prefabs/TestRocket"), {0, 0.3f, 0});
    auto* shell = shellObject->GetComponent<BallisticProjectile>();
    Rigidbody* body = shellObject->GetComponent<Rigidbody>();
    body->SetUseGravity(true);
    body->AddForce({0, 10, 10}, ForceMode::VelocityChange);
    // No owner and no direct damage: whatever the boxes lose comes from the blast alone.
    shell->Init(nullptr, -1.0f, 0.0f, DamageType::Explosion, 0.0f);
    float highest = 0.0f;
    // At most 3 s, against a flight of about 2. The pooled object lives on after it goes back, so
    // its height can still be read in the frame it lands.
    for (int i = 0; i < 150 && InUse("TestRocket") > 0; ++i) {
        Frames(1);
        highest = std::max(highest, shellObject->transform().Position().y);
    }
    EXPECT_EQ(InUse("TestRocket"), 0);
    // Rise is speed squared over twice gravity: 100 / 19.62 = 5.1 above the start at 0.3, so about
    // 5.4.
    EXPECT_NEAR(highest, 0.3f + 100.0f / (2 * 9.81f), 0.3f);
    // The blast at the landing point reaches the box 1.6 further on far more than the one under the apex.
    EXPECT_GT(Lost(nearLanding), 70.0f);
    EXPECT_LT(Lost(underApex), 20.0f);
}

TEST_F(ProjectileTest, EveryLaunchStartsFromTheTemplatesValues)
{
    auto* rocket = Launch<BallisticProjectile>("TestRocket", {0, 50, 0});
    rocket->Init(hero, 500.0f, 80.0f, DamageType::Energy, 0.5f);
    EXPECT_FLOAT_EQ(rocket->ExplosionDamage, 500.0f);
    // Going back to the pool is what makes the next launch reuse this very object; the ASSERT_EQ
    // below makes sure of it, since a fresh copy would prove nothing about leftover values.
    rocket->DeInit();
    auto* again = Launch<BallisticProjectile>("TestRocket", {0, 50, 0});
    ASSERT_EQ(again, rocket);
    // With -1 for both, the 500 and 80 of the first launch must give way to the template's 100 and
    // 25.
    again->Init(hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    EXPECT_FLOAT_EQ(again->ExplosionDamage, 100.0f);
    EXPECT_FLOAT_EQ(again->ProjectileDamage, 25.0f);
    EXPECT_FLOAT_EQ(again->FinalExplosionDamage(), 100.0f);
}

TEST_F(ProjectileTest, TheSmokeTrailStaysInTheWorldAfterTheImpactForItsLifetime)
{
    auto* rocket = Launch<BallisticProjectile>("TestRocket", {0, 1, 0}, {0, 0, 20});
    rocket->Init(hero, -1.0f, 30.0f, DamageType::Bullet, 0.0f);
    EXPECT_EQ(InUse("TestSmoke"), 1);
    ParticleSystem* smoke = nullptr;
    ASSERT_EQ(pool->GetItemInUse<ParticleSystem>(std::span(&smoke, 1)), 1);
    EXPECT_EQ(smoke->transform().Parent(), &rocket->transform());
    // The impact is called directly, so no target is needed. The smoke has to leave its parent
    // here, as the rocket goes back at once while the smoke is still in use.
    rocket->onHit();
    EXPECT_EQ(InUse("TestRocket"), 0);
    EXPECT_EQ(smoke->transform().Parent(), nullptr);
    EXPECT_EQ(InUse("TestSmoke"), 1);
    // 2.2 s, enough for the smoke's own lifetime to end and return it.
    Frames(110);
    EXPECT_EQ(InUse("TestSmoke"), 0);
}

TEST_F(ProjectileTest, AMissileReachesItsWaypointUnarmedThenFliesToItsPointAndExplodesThere)
{
    HitEntity* nearEnd = Target("NearEnd", {12, 5, 5});
    auto* missile = Launch<HomingProjectile>("TestMissile", {0, 5, 0});
    missile->Init(Vector3(10, 5, 5), hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    EXPECT_FALSE(missile->Armed());
    Frames(24); // 0.48 s of the 0.5 s to the waypoint 5 ahead
    EXPECT_TRUE(missile->HomingToFirstPos());
    EXPECT_FALSE(missile->Armed());
    Frames(2);
    EXPECT_TRUE(missile->HomingToTarget());
    EXPECT_TRUE(missile->Armed());
    Frames(60); // 10 more to go at 10 per second
    EXPECT_EQ(InUse("TestMissile"), 0);
    // The blast of 40 falls off evenly to nothing at 4 units. The box's near face is at 11.5, 1.5
    // from the point at 10, which leaves 40 * 0.625 = 25.
    EXPECT_NEAR(Lost(nearEnd), 40.0f * (1.0f - 1.5f / 4.0f), 1.0f);
}

TEST_F(ProjectileTest, AMissileFollowsAMovingTargetAndHitsIt)
{
    HitEntity* target = Target("Target", {8, 5, 10});
    auto* missile = Launch<HomingProjectile>("TestMissile", {0, 5, 0});
    missile->Init(target, hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    for (int i = 0; i < 200 && InUse("TestMissile") > 0; ++i) {
        // 0.05 a frame is 2.5 units a second, a quarter of the missile's speed, so it can catch up
        // within the 4 s allowed.
        target->transform().SetPosition(target->transform().Position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_EQ(InUse("TestMissile"), 0);
    // the template's 15 directly (the -1 keeps it, never a heal) and the blast at its face
    EXPECT_NEAR(Lost(target), 15.0f + 40.0f, 1.0f);
}

// The target is destroyed while the missile is still on its first leg: it flies on to where it last aimed and
// blows up there, hurting a box standing beside that point, not at the world's origin.
TEST_F(ProjectileTest, AMissileWhoseTargetGoesOnTheFirstLegEndsWhereItLastAimed)
{
    HitEntity* beside = Target("Beside", {11, 5, 12});
    // Near enough to the origin, about 2.5 to its face, to be hurt if the missile blew up there
    // with its reach of 4.
    HitEntity* atOrigin = Target("AtOrigin", {0, 0.5f, -3});
    HitEntity* target = Target("Target", {10, 5, 12});
    auto* missile = Launch<HomingProjectile>("TestMissile", {0, 5, 0});
    missile->Init(target, hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    // 0.1 s, well inside the 0.5 s first leg.
    Frames(5);
    ASSERT_TRUE(missile->HomingToFirstPos());
    Object::DestroyImmediate(&target->gameObject());
    for (int i = 0; i < 300 && InUse("TestMissile") > 0; ++i)
        Frames(1);
    EXPECT_EQ(InUse("TestMissile"), 0);
    EXPECT_GT(Lost(beside), 0.0f);
    EXPECT_EQ(Lost(atOrigin), 0.0f);
}

// The plain launch flies under physics and keeps its template's blast (40 here) whatever it is given.
TEST_F(ProjectileTest, APlainMissileKeepsTheBlastOfItsTemplate)
{
    auto* missile = Launch<HomingProjectile>("TestMissile", {0, 5, 0});
    // This overload takes neither a point nor a target. The blast of 0 passed in is not negative,
    // yet the template's 40 stays.
    missile->Init(hero, 0.0f, -1.0f, DamageType::Explosion, 0.0f);
    EXPECT_FLOAT_EQ(missile->ExplosionDamage, 40.0f);
}

TEST_F(ProjectileTest, AMissileThatCannotArriveExplodesAfterItsLifetime)
{
    auto* missile = Launch<HomingProjectile>("TestMissile", {0, 5, 0});
    // At 10 a second the point 900 away would take about 90 s, far beyond any lifetime used here.
    missile->Init(Vector3(0, 5, 900), hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    // Set after Init and still obeyed, so the limit is read during the flight. The checks fall
    // either side of it, at 1.9 s and 2.1 s.
    missile->MaxLifeTime = 2.0f;
    Frames(95);
    EXPECT_EQ(InUse("TestMissile"), 1);
    Frames(10);
    EXPECT_EQ(InUse("TestMissile"), 0);
    // The shorter lifetime was written to the launched copy only; the shared template must keep
    // its 10.
    EXPECT_FLOAT_EQ(Resources::LoadPrototype("Prefabs/TestMissile")->GetComponent<HomingProjectile>()->MaxLifeTime, 10.0f);
}

TEST_F(ProjectileTest, AShellLeavesABurningAreaWhereItLandsForItsTime)
{
    HitEntity* bystander = Target("Bystander", {1.5f, 0.5f, 0});
    // Kinematic, so that neither gravity nor a push moves the box away from its place beside the
    // landing point.
    bystander->gameObject().AddComponent<Rigidbody>()->SetKinematic(true);
    // Launched with no speed, the shell simply drops from height 2.
    auto* shell = Launch<EffectAreaProjectile>("TestFireShell", {0, 2, 0});
    shell->Init(hero, -1.0f, -1.0f, DamageType::Explosion, 0.0f);
    for (int i = 0; i < 100 && InUse("TestFireShell") > 0; ++i)
        Frames(1);
    ASSERT_EQ(InUse("TestFireShell"), 0);
    Game::Combat::DamageOverTimeArea* area = nullptr;
    ASSERT_EQ(pool->GetItemInUse<Game::Combat::DamageOverTimeArea>(std::span(&area, 1)), 1);
    EXPECT_TRUE(area->IsActive());
    EXPECT_LT(area->transform().Position().y, 0.5f);
    // the blast (under its 10) and the area's first tick of 20 at once
    const float atLanding = Lost(bystander);
    EXPECT_GT(atLanding, 20.0f);
    EXPECT_LT(atLanding, 30.0f);
    Frames(150); // the area's 3 s
    EXPECT_FALSE(area->IsActive());
    // Two more ticks of 20, at one and two seconds; the end of the 3 s brings no third one.
    EXPECT_NEAR(Lost(bystander) - atLanding, 40.0f, 1e-3f); // a tick each second after
    // The last damage came from the area, so its ticks are credited to whoever fired the shell.
    EXPECT_EQ(bystander->LastHitOwner.Get(), hero);
    Frames(55); // and its 1 s more
    EXPECT_EQ(InUse("TestFireArea"), 0);
}

} // namespace
