// The shipped hero's fists and the bat a fresh profile is given, taken from the pool into his hand as the game
// takes them: their blows strike in the hero's name, spare his friends, pay for a kill and run at the hero's
// attack speed.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/combat/EntityManager.h"
#include "src/core/BaseProfile.h"
#include "src/core/PoolManager.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/progress/StatsList.h"
#include "src/quests/GameEventManager.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/WeaponController.h"

#include "support/HeroManagers.h"
#include "support/TestProfile.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Character::HitEntity;
using Game::Weapons::MeleeWeapon;

namespace {

// The city's managers that a blow reaches and the shipped hero taken up by the player manager, with its
// melee attack-speed stat upgraded to its last step (1.25).
class HeroMeleeTest : public ::testing::Test {
protected:
    HeroMeleeTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
        Random::InitState(20240611);
        Game::BaseProfile::StoreValue(5, "MeleeWeaponAttackSpeed");
        GameObject* managers = &HeroManagers();
        GameObject* items = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Managers/Items"), &managers->transform());
        managers->SetActive(true);
        GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Hero"), {0, 0, 0}, Quaternion::Identity());
        GameObject::Create("PlayerManager")->AddComponent<Game::Character::CharacterController::PlayerManager>();
        hero = Game::Character::PlayerInteractionsManager::Player();
        weapons = hero->GetComponent<Game::Weapons::WeaponController>();
        // The bat the shop gives a fresh profile, in the melee slot.
        weapons->EquipWeapon(*items->transform().Find("Weapons/Bat")->gameObject().GetComponent<Game::GameItemWeapon>(), 1, false);
        runtime.StepFrames(60, 0.02f);
    }
    ~HeroMeleeTest() override
    {
        Paths::SetDataDirectory({});
        Layers::Reset();
    }

    // A damageable body of `faction` with a collider, standing where the blow lands.
    HitEntity* Figure(Game::Faction faction)
    {
        GameObject* object = GameObject::Create("Figure");
        object->transform().SetPosition({0, 1, 0.6f});
        object->AddComponent<BoxCollider>()->SetSize({0.5f, 1.8f, 0.5f});
        auto* figure = object->AddComponent<HitEntity>();
        figure->Faction = faction;
        figure->Health.Max = 10.0f;
        figure->ExperienceForAKill = 40.0f;
        figure->Initialization(true, true);
        return figure;
    }

    MeleeWeapon* InHand() const { return dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon()); }

    // Strikes every blow of the weapon in hand with the victim inside each blow's trigger, through the
    // trigger's contact.
    void StrikeAt(HitEntity& victim)
    {
        MeleeWeapon* weapon = InHand();
        ASSERT_NE(weapon, nullptr);
        for (const MeleeWeapon::MeleeAnim& blow : weapon->MeleeAnimations) {
            runtime.StepFrames(50, 0.02f); // past the cooldown
            weapon->MeleeAttack(blow.AnimationState);
            runtime.StepFrames(static_cast<int>(blow.AnimationLength / 2.0f / 0.02f), 0.02f);
            Game::Weapons::MeleeDamageTrigger* trigger = blow.DamageTrigger.Get();
            ASSERT_TRUE(trigger && trigger->AttackStatus());
            trigger->OnTriggerEnter(*victim.GetComponent<Collider>());
        }
    }

    TestProfile profile;
    Runtime runtime;
    Game::Character::CharacterController::Player* hero = nullptr;
    Game::Weapons::WeaponController* weapons = nullptr;
};

TEST_F(HeroMeleeTest, TheFistsAndTheBatInHandStrikeInTheHerosName)
{
    int kills = 0;
    Game::Combat::EntityManager::Instance().PlayerKillEvent.Add(Delegate<HitEntity*>([&kills](HitEntity*) { ++kills; }));
    for (const int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        weapons->ChooseSlot(slot);
        MeleeWeapon* weapon = InHand();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->WeaponOwner(), hero);
        EXPECT_NE(weapon->transform().Parent(), nullptr);

        HitEntity* ally = Figure(Game::Faction::Player);
        StrikeAt(*ally);
        EXPECT_FLOAT_EQ(ally->Health.Current, ally->Health.Max) << "the hero's own side was hurt";

        HitEntity* gangster = Figure(Game::Faction::Gang);
        const int experience = Game::PlayerInfoManager::Experience();
        kills = 0;
        StrikeAt(*gangster);
        ASSERT_TRUE(gangster->IsDead());
        EXPECT_EQ(gangster->LastHitOwner.Get(), hero);
        EXPECT_EQ(Game::PlayerInfoManager::Experience(), experience + 40);
        EXPECT_EQ(kills, 1);
        ally->gameObject().SetActive(false);
        gangster->gameObject().SetActive(false);
    }
}

// The fists wake in the pool and only then go to the hero's hand: the upgraded stat still speeds them up.
TEST_F(HeroMeleeTest, TheFistsTakeTheHerosAttackSpeedWhenTakenInHand)
{
    MeleeWeapon* fists = InHand();
    ASSERT_NE(fists, nullptr);
    EXPECT_FLOAT_EQ(fists->AttackSpeedFactor(), 1.25f);
    EXPECT_FLOAT_EQ(fists->AttackDelay, 0.6f / 1.25f);
    EXPECT_FLOAT_EQ(fists->MeleeAnimations[0].AnimationLength, 0.6f / 1.25f);
}

} // namespace
