/*
 * Checks how a controller chooses the weapon in hand, records an attack request and later carries
 * it out, and how it passes on damage. Weapons reach the hand by two routes: the plain Weapons
 * list, walked by index, and the slots of WeaponSet, which can be locked. A request changes
 * nothing but the record; AttackWithWeapon is what fires, using the weapon in hand at that time.
 * Taking a weapon in hand also sets its event handlers and loads its cartridge, and putting it
 * away undoes both.
 */
#include "src/weapons/WeaponTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "src/progress/StatsManager.h"

using Game::Weapons::AttackMethod;
using Game::Weapons::RangedAttackState;
using weapons_testing::WeaponTestWorld;

namespace {

class WeaponControllerTest : public WeaponTestWorld {};

TEST_F(WeaponControllerTest, AfterInitialisationTheFistsAreInHandAndNoAttackIsRecorded)
{
    EXPECT_EQ(controller->CurrentWeapon(), fists);
    EXPECT_TRUE(fists->gameObject().ActiveSelf());
    EXPECT_EQ(controller->AttackRequest().AttackMethod, AttackMethod::None);
    engine::LogCapture log;
    // With None recorded there is nothing to carry out, and the controller reports that as an
    // error in the log.
    controller->AttackWithWeapon();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unsupported attack method!"));
}

TEST_F(WeaponControllerTest, ARequestOnlyRecordsAndEveryFiringRepeatsIt)
{
    auto* pistol = AddPistol();
    Hold(pistol);
    Frames(15); // a weapon's delay also runs from the start of the game
    controller->Attack(engine::Vector3::Forward());
    EXPECT_EQ(controller->AttackRequest().AttackMethod, AttackMethod::AttackByDirection);
    EXPECT_FLOAT_EQ(box->Health.Current, 100.0f);

    // Each firing takes the pistol's 20 from the box and one round from its cartridge of 10. The
    // second needs no new request, only the end of the delay, which 15 frames (0.3 s) cover.
    controller->AttackWithWeapon();
    EXPECT_FLOAT_EQ(box->Health.Current, 80.0f);
    Frames(15); // past the pistol's 0.25 s delay
    controller->AttackWithWeapon();
    EXPECT_FLOAT_EQ(box->Health.Current, 60.0f);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 8);
}

TEST_F(WeaponControllerTest, RequestsWithoutAWeaponInHandAreIgnored)
{
    // The list starts empty, so index 0 is one of these null entries and choosing it leaves the
    // hand empty.
    controller->Weapons.push_back(nullptr);
    controller->Weapons.push_back(nullptr);
    controller->InitWeapon(0);
    ASSERT_EQ(controller->CurrentWeapon(), nullptr);
    controller->Attack(box);
    EXPECT_EQ(controller->AttackRequest().AttackMethod, AttackMethod::None);
}

TEST_F(WeaponControllerTest, TheWeaponsListWrapsBothWaysAndAnIndexOutsideItGivesNoWeapon)
{
    Game::Weapons::Weapon* list[] = {AddPistol(), AddPistol(), AddPistol()};
    for (auto* weapon : list)
        controller->AddWeaponInList(weapon);
    controller->InitWeapon(0);
    // Going back from 0 lands on the last entry, 2, and going forward from there returns to 0.
    controller->SwitchWeapon(false);
    EXPECT_EQ(controller->CurrentWeaponIndex(), 2);
    EXPECT_EQ(controller->CurrentWeapon(), list[2]);
    controller->SwitchWeapon(true);
    EXPECT_EQ(controller->CurrentWeaponIndex(), 0);
    EXPECT_EQ(controller->CurrentWeapon(), list[0]);

    for (int index : {-1, 3, 7}) {
        // Starting again from a real weapon each time shows that the index itself empties the
        // hand, not the round before. Unlike SwitchWeapon, GetWeapon does not wrap.
        controller->InitWeapon(0);
        controller->GetWeapon(index);
        EXPECT_EQ(controller->CurrentWeapon(), nullptr) << index;
    }
}

TEST_F(WeaponControllerTest, PuttingAFirearmAwayClearsItsHandlersAndReturnsItsCartridge)
{
    // A cartridge of 10 with 30 rounds in reserve. Taking it in hand moves 10 over and leaves 20;
    // putting it away returns them, so no round is gained or lost.
    auto* pistol = AddPistol(10, 30);
    Hold(pistol);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 10);
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 20);
    EXPECT_TRUE(pistol->PerformAttackEvent.IsSet());
    controller->ActivateFists();
    EXPECT_FALSE(pistol->PerformAttackEvent.IsSet());
    EXPECT_FALSE(pistol->InflictDamageEvent.IsSet());
    EXPECT_FALSE(pistol->gameObject().ActiveSelf());
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 0);
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 30);
}

TEST_F(WeaponControllerTest, ALockedSetKeepsTheWeaponInHand)
{
    auto* pistol = AddPistol();
    controller->WeaponSet.Slots.push_back({});
    controller->WeaponSet.Slots.back().WeaponSlotType = Game::Weapons::WeaponSlotTypes::Additional;
    controller->WeaponSet.Slots.back().WeaponInstance = pistol;
    controller->ChooseSlot(1);
    ASSERT_EQ(controller->CurrentWeapon(), pistol);
    // While the set is locked, both ways of changing weapon, fists and slot, are ignored without
    // disturbing the pistol.
    controller->LockWeponSet();
    controller->ActivateFists();
    controller->ChooseSlot(0);
    EXPECT_EQ(controller->CurrentWeapon(), pistol);
    controller->UnlockWeponSet();
    controller->ActivateFists();
    EXPECT_EQ(controller->CurrentWeapon(), fists);
    // ActivateFists changes the weapon in hand but not the chosen slot, which stays at the
    // pistol's.
    EXPECT_EQ(controller->CurrentSlotIndex(), 1);
}

// The shipped stat table with all five points spent on melee damage (1.5) and melee speed (1.25); a bat
// waits in the melee slot (index 1).
TEST_F(WeaponControllerTest, TheHerosMeleeStatsScaleOnlyHisMeleeHitsAndHisMeleeSlotsSpeed)
{
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    // The points are saved before Init, which turns them into values with the help of the upgrade
    // table set just above it.
    Game::StatsManager::SaveStat(Game::StatsList::MeleeWeaponDamage, 5);
    Game::StatsManager::SaveStat(Game::StatsList::MeleeWeaponAttackSpeed, 5);
    auto* stats = hero->gameObject().AddComponent<Game::StatsManager>();
    stats->upgradeValues = engine::Resources::Load<Game::UpgradeList>("Config/UpgradeList");
    stats->Init();
    auto* bat = AddWeapon<Game::Weapons::MeleeWeapon>("Bat");
    bat->AttackDelay = 1.0f;
    controller->WeaponSet.Slots.push_back({});
    controller->WeaponSet.Slots.back().WeaponInstance = bat;
    controller->ChooseSlot(1);
    controller->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(controller->MeleeWeaponDamageMultipler(), 1.5f);
    // The delay is divided by the speed stat: 1.0 / 1.25 = 0.8.
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.8f);

    auto* pistol = AddPistol();
    auto* gangster = Spawn<Game::Character::HitEntity>("Gangster", Game::Faction::Gang, {5, 0, 0});
    auto* theirs = gangster->gameObject().AddComponent<Game::Weapons::WeaponController>();
    struct Case {
        const char* what;
        Game::Weapons::WeaponController* holder;
        Game::Weapons::Weapon* weapon;
        float damageTaken;
    };
    // Only the first case is scaled, 20 * 1.5 = 30. The hero is passed as the attacker in all
    // three, so it is the controller whose handler runs that decides, together with the kind of
    // weapon.
    for (const Case c : {Case{"hero's bat", controller, bat, 30.0f}, Case{"hero's pistol", controller, pistol, 20.0f},
                         Case{"gangster's bat", theirs, bat, 20.0f}}) {
        // Equal damage and full health in each case leave the multiplier as the only difference.
        c.weapon->Damage = 20.0f;
        box->Health.Current = 100.0f;
        // The handler is called directly, so no blow, cooldown or ammunition plays a part.
        c.holder->InflictDamageEvent(c.weapon, hero, box, box->transform().Position(), engine::Vector3::Forward(), 0.0f);
        EXPECT_FLOAT_EQ(100.0f - box->Health.Current, c.damageTaken) << c.what;
    }
    engine::Paths::SetDataDirectory({});
}

} // namespace
