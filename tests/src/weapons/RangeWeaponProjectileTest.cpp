#include "tests/src/weapons/WeaponTestWorld.h"

#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "src/camera/MultiCamera.h"
#include "src/weapons/RangeWeaponProjectile.h"
#include "src/weapons/projectiles/BallisticProjectile.h"
#include "src/weapons/projectiles/HomingProjectile.h"

using namespace engine;
using Game::Weapons::BallisticProjectile;
using Game::Weapons::HomingProjectile;
using Game::Weapons::RangeWeaponProjectile;

namespace {

// The hero holding a launcher whose muzzle is at hold height half a metre ahead, under an aiming rig behind
// the hero looking along +z (towards the box 10 ahead).
class RangeWeaponProjectileTest : public weapons_testing::WeaponTestWorld {
protected:
    RangeWeaponProjectileTest()
    {
        GameObject* rig = GameObject::Create("Rig");
        rig->transform().SetPosition({0, 1, -2});
        aiming->Camera = rig->AddComponent<Game::Character::MultiCamera>();
        launcher = AddWeapon<RangeWeaponProjectile>("Launcher");
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform().SetParent(&launcher->transform(), false);
        muzzle->transform().SetLocalPosition({0, 1, 0.5f});
        launcher->Muzzle = &muzzle->transform();
        launcher->Projectile = Resources::LoadPrototype(projectile);
        launcher->Damage = 40.0f;
        launcher->AttackDelay = 0.5f;
        launcher->AttackDistance = 100.0f;
        launcher->AmmoCartridgeCapacity = 5;
        launcher->AmmoOutOfCartridgeCount = 10;
        launcher->ShootAlarmRange = 0.0f;
        Hold(launcher);
        Frames(30); // a weapon's delay also runs from the start of the game
    }
    // The projectiles in flight.
    template <typename T = BallisticProjectile>
    std::vector<T*> InFlight() const
    {
        std::vector<T*> found(8, nullptr);
        found.resize(static_cast<std::size_t>(pool->GetItemInUse<T>(std::span(found))));
        return found;
    }
    static float Lost(const Game::Character::HitEntity* e) { return e->Health.Max - e->Health.Current; }

    const char* projectile = "Prefabs/TestRocket";
    RangeWeaponProjectile* launcher = nullptr;
};

TEST_F(RangeWeaponProjectileTest, ALaunchAlongADirectionTakesTheCurveAndTheCarriersSpeed)
{
    launcher->CurveRate = 0.2f;
    launcher->ProjectileSpeedRate = 50.0f;
    launcher->Attack(hero, Vector3(1, 0, 0));
    std::vector<BallisticProjectile*> shots = InFlight();
    ASSERT_EQ(shots.size(), 1u);
    const Vector3 velocity = shots[0]->GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(velocity.x, 50.0f, 1e-3f);
    EXPECT_NEAR(velocity.y, 10.0f, 1e-3f);
    EXPECT_EQ(shots[0]->transform().Position(), launcher->Muzzle->Position());
    EXPECT_FLOAT_EQ(shots[0]->ProjectileDamage, 40.0f); // the launcher's damage for the direct hit
    EXPECT_FLOAT_EQ(shots[0]->ExplosionDamage, 100.0f); // the template's for the blast
    EXPECT_EQ(shots[0]->CurrentOwner(), hero);

    Frames(30); // past the cooldown
    auto* carrier = GameObject::Create("Carrier")->AddComponent<Rigidbody>();
    carrier->SetUseGravity(false);
    carrier->SetVelocity({0, 0, 7});
    launcher->BaseRigidbody = carrier;
    launcher->CurveRate = 0.0f;
    launcher->Attack(hero, Vector3(0, 0, -1));
    shots = InFlight();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[1]->GetComponent<Rigidbody>()->Velocity().z, -43.0f, 1e-3f);
}

TEST_F(RangeWeaponProjectileTest, AShotAtTheCrosshairFliesAtWhatTheRayHitsAndAMissFliesTowardsAPointAheadOfTheCamera)
{
    launcher->Attack(hero);
    std::vector<BallisticProjectile*> shots = InFlight();
    ASSERT_EQ(shots.size(), 1u);
    const Vector3 toBox = shots[0]->GetComponent<Rigidbody>()->Velocity().Normalized();
    EXPECT_NEAR(toBox.z, 1.0f, 1e-3f); // straight at the box ahead
    Frames(30);
    EXPECT_GT(Lost(box), 40.0f); // the direct hit and the blast
    EXPECT_TRUE(InFlight().empty());

    // From 20 to the left, looking ahead past the box: the aim point is 100 along the shot from the rig, far
    // to the left of where the shot's own direction from the hero would lead.
    aiming->Camera->transform().SetPosition({-20, 1, 0});
    box->transform().SetPosition({30, 1, 10}); // out of the way of the shot
    Frames(30);
    launcher->Attack(hero);
    shots = InFlight();
    ASSERT_EQ(shots.size(), 1u);
    const Vector3 launched = shots[0]->GetComponent<Rigidbody>()->Velocity().Normalized();
    EXPECT_NEAR(launched.x, -0.21f, 0.02f);
    EXPECT_GT(launched.z, 0.97f);
}

TEST_F(RangeWeaponProjectileTest, AShotAgainstAWallAtPointBlankHitsAndExplodesAtOnceWithoutAProjectile)
{
    box->transform().SetPosition({0, 1, 1.3f}); // its face 0.3 ahead of the hold height
    box->Health.Setup(1000.0f, 1000.0f);
    Physics::SyncTransforms();
    launcher->Attack(hero);
    EXPECT_TRUE(InFlight().empty());
    EXPECT_EQ(pool->GetConfig("TestRocket"), nullptr); // none was ever taken
    // the template's 25 directly, then the blast at the hit point
    EXPECT_NEAR(Lost(box), 25.0f + 100.0f, 1.0f);
    EXPECT_EQ(box->LastHitOwner.Get(), hero);
}

TEST_F(RangeWeaponProjectileTest, HomingLaunchesGoToAPointOrAfterATargetButNeverAfterTheShooter)
{
    launcher->Projectile = Resources::LoadPrototype("Prefabs/TestMissile");
    launcher->HomingAttack(hero, box);
    ASSERT_EQ(InFlight<HomingProjectile>().size(), 1u);
    Frames(150);
    EXPECT_TRUE(InFlight<HomingProjectile>().empty());
    // the launcher's 40 directly, the missile's blast of 40 from just before the box's face
    EXPECT_NEAR(Lost(box), 40.0f + 40.0f, 2.5f);

    int attacks = 0;
    launcher->PerformAttackEvent.Set([&attacks](Game::Weapons::Weapon*) { ++attacks; });
    const int cartridge = launcher->AmmoInCartridgeCount();
    launcher->HomingAttack(hero, hero);
    EXPECT_TRUE(InFlight<HomingProjectile>().empty());
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(launcher->AmmoInCartridgeCount(), cartridge - 1);
    EXPECT_TRUE(launcher->IsOnCooldown());

    Frames(30);
    launcher->HomingAttack(hero, Vector3(20, 1, 20));
    std::vector<HomingProjectile*> missiles = InFlight<HomingProjectile>();
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_TRUE(missiles[0]->HomingToFirstPos());
}

} // namespace
