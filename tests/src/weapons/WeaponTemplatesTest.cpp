// The shipped launchers, projectiles, explosions and areas read without a word from the log and hang together.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "src/combat/AreaVFX.h"
#include "src/combat/DamageOverTimeArea.h"
#include "src/combat/Explosion.h"
#include "src/weapons/RangeWeaponProjectile.h"
#include "src/weapons/projectiles/EffectAreaProjectile.h"
#include "src/weapons/projectiles/HomingProjectile.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class WeaponTemplatesTest : public ::testing::Test {
protected:
    WeaponTemplatesTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
    }
    ~WeaponTemplatesTest() override { Paths::SetDataDirectory({}); }

    Runtime runtime;
};

TEST_F(WeaponTemplatesTest, EveryTemplateReadsCleanlyAndPointsAtItsParts)
{
    LogCapture log;
    for (const char* name : {"RocketLauncher", "GrenadeLauncher"}) {
        auto* launcher = Resources::LoadPrototype(std::string("Prefabs/Weapons/") + name)->GetComponent<Game::Weapons::RangeWeaponProjectile>();
        ASSERT_NE(launcher, nullptr) << name;
        EXPECT_TRUE(launcher->Muzzle) << name;
        ASSERT_TRUE(launcher->Projectile) << name;
        auto* shot = launcher->Projectile->GetComponent<Game::Weapons::Projectile>();
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_NE(shot->ExplosionPrefab->GetComponent<Game::Combat::Explosion>(), nullptr) << name;
        EXPECT_TRUE(shot->Trail) << name;
    }
    auto* missile = Resources::LoadPrototype("Prefabs/Weapons/HomingMissile")->GetComponent<Game::Weapons::HomingProjectile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_GT(missile->MaxLifeTime, 0.0f);
    auto* fire = Resources::LoadPrototype("Prefabs/Weapons/FireGrenade")->GetComponent<Game::Weapons::EffectAreaProjectile>();
    ASSERT_NE(fire, nullptr);
    auto* area = fire->AreaEffectPrefab->GetComponent<Game::Combat::DamageOverTimeArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->EffectDuration, 0.0f);
    EXPECT_NE(dynamic_cast<Game::Combat::AreaVFX*>(area->VisualEffects.Get()), nullptr);
    for (const LogEntry& entry : log.Entries())
        ADD_FAILURE() << entry.message;
}

} // namespace
