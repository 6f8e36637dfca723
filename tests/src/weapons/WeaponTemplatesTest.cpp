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
#include "src/character/ik/IKPointOnGun.h"
#include "engine/core/EnumNames.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "src/weapons/MeleeWeapon.h"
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

// Every weapon of the weapon list has its template, named after it, which it names back, and its HUD icon;
// firearms and launchers shoot from a muzzle, melee weapons strike through a trigger per blow, and each shows
// a model.
TEST_F(WeaponTemplatesTest, EveryListedWeaponHasATemplateThatStrikesOrShoots)
{
    LogCapture log;
    for (const EnumNameTable::Entry& entry : EnumNames<Game::WeaponNameList>().Entries()) {
        if (entry.value < 0)
            continue; // the kinds of kill and the wildcards, not weapons
        const std::string name(entry.name);
        const auto listed = static_cast<Game::WeaponNameList>(entry.value);
        const GameObject* prototype = Resources::LoadPrototype("Prefabs/Weapons/" + name);
        ASSERT_NE(prototype, nullptr) << name;
        const auto* weapon = prototype->GetComponent<Game::Weapons::Weapon>();
        ASSERT_NE(weapon, nullptr) << name;
        EXPECT_EQ(weapon->WeaponNameInList, listed) << name;
        EXPECT_TRUE(weapon->SoundAttack) << name;
        EXPECT_EQ(weapon->image, "UI/Weapons/" + name);
        EXPECT_NE(Resources::LoadFile(weapon->image + ".png"), nullptr) << name << " has no icon";
        if (const auto* melee = dynamic_cast<const Game::Weapons::MeleeWeapon*>(weapon)) {
            EXPECT_FALSE(melee->MeleeAnimations.empty()) << name;
            for (const auto& blow : melee->MeleeAnimations) {
                ASSERT_TRUE(blow.DamageTrigger) << name;
                const auto* collider = blow.DamageTrigger->GetComponent<Collider>();
                EXPECT_TRUE(collider && collider->IsTrigger()) << name;
                EXPECT_GT(blow.AnimationLength, 0.0f) << name;
            }
        } else {
            const auto* gun = dynamic_cast<const Game::Weapons::RangedWeapon*>(weapon);
            ASSERT_NE(gun, nullptr) << name;
            EXPECT_TRUE(gun->Muzzle) << name;
            EXPECT_GT(gun->AmmoCartridgeCapacity, 0) << name;
            EXPECT_TRUE(!gun->IsFiniteAmmo || gun->RechargeSound) << name << " reloads silently";
        }
        EXPECT_TRUE(name == "Fists" || prototype->GetComponentInChildren<MeshRenderer>(true)) << name;
    }
    for (const LogEntry& line : log.Entries())
        ADD_FAILURE() << line.message;
}

// Guns held in both hands carry the left hand's point under the barrel, with the elbow's hint; one-handed
// guns leave the left hand free.
TEST_F(WeaponTemplatesTest, TwoHandedGunsCarryALeftHandPoint)
{
    const std::pair<const char*, bool> guns[] = {{"Carbine", true}, {"Shotgun", true}, {"Minigun", true},
                                                 {"Lasergun", true}, {"CompactPistol", false},
                                                 {"MachinePistol", false}, {"Blaster", false}};
    for (const auto& [name, twoHanded] : guns) {
        SCOPED_TRACE(name);
        const GameObject* prototype = Resources::LoadPrototype(std::string("Prefabs/Weapons/") + name);
        ASSERT_NE(prototype, nullptr);
        const auto* point = prototype->GetComponentInChildren<Game::Character::IK::IKPointOnGun>(true);
        EXPECT_EQ(point != nullptr, twoHanded);
        if (point) {
            EXPECT_TRUE(point->LeftHandHintOnWeapon);
        }
    }
}

// A big gun shows its model only while in use: its template lists the model's parts, each drawn, and not
// its own object (hidden, it would never wake to show itself again) nor the muzzle.
TEST_F(WeaponTemplatesTest, BigGunsListTheModelTheyHide)
{
    EXPECT_TRUE(Resources::LoadPrototype("Prefabs/Weapons/Minigun")->GetComponent<Game::Weapons::RangedWeapon>()->BigGun);
    for (const EnumNameTable::Entry& entry : EnumNames<Game::WeaponNameList>().Entries()) {
        if (entry.value < 0)
            continue;
        const GameObject* prototype = Resources::LoadPrototype("Prefabs/Weapons/" + std::string(entry.name));
        const auto* gun = prototype ? prototype->GetComponent<Game::Weapons::RangedWeapon>() : nullptr;
        if (!gun || !gun->BigGun)
            continue;
        SCOPED_TRACE(entry.name);
        ASSERT_FALSE(gun->WeaponObjects.empty());
        for (const Ref<GameObject>& part : gun->WeaponObjects) {
            ASSERT_TRUE(part);
            EXPECT_NE(part.Get(), prototype);
            EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr) << part->Name();
        }
    }
}

} // namespace
