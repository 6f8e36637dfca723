/*
 * Raises the entity manager's player-kill event with freshly spawned victims and watches how the
 * combo manager counts them. The manager keeps two combos, one over all kills and one per weapon,
 * and the base fixture records the multipliers announced for both, so tests can compare the state
 * held with the events sent. Game time is stepped by hand to fall inside or outside the window
 * between kills. A second fixture adds a special weapon whose controller turns weapon combos into
 * effects, and shows how these end through a finisher or the hero's death.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/combat/EntityManager.h"
#include "src/combat/PlayerDieManager.h"
#include "src/combat/combos/ComboManager.h"
#include "src/core/BaseProfile.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/combos/ComboEffects.h"
#include "src/weapons/combos/ComboTriggers.h"

#include <string>
#include <vector>

using namespace engine;
using Game::Faction;
using Game::WeaponNameList;
using Game::Character::HitEntity;
using Game::Combat::ComboManager;

namespace {

// The combat world with a combo manager whose window is fixed at 3 s, its HUD meter, and a record of what
// it announced.
class ComboTest : public combat_testing::CombatTestWorld {
protected:
    // The combo object stays inactive until its window, HUD parts and listeners are set, so they
    // are in place when the manager is activated. The closing frame lets it start before a test
    // raises its first kill.
    ComboTest()
    {
        dieManager = GameObject::Create("Deaths")->AddComponent<Game::Combat::PlayerDieManager>();
        GameObject* object = GameObject::Create("Combos");
        object->SetActive(false);
        combos = object->AddComponent<ComboManager>();
        // With the automatic window on, the 3 s below would give way to a value worked out from
        // the pedestrian density, as the density test shows.
        combos->AutoСalculateMaxTime = false;
        combos->MaxTimeBetweenKills = 3.0f;
        GameObject* panel = GameObject::Create("ComboPanel");
        combos->ComboPanel = &panel->transform();
        combos->ComboMeterText = GameObject::Create("ComboText")->AddComponent<ui::Text>();
        combos->ComboMeterSlider = GameObject::Create("ComboSlider")->AddComponent<ui::Slider>();
        combos->OverallComboEvent.Add([this](const ComboManager::ComboInfo& info) { overall.push_back(info.ComboMultiplier); });
        combos->WeaponComboEvent.Add([this](const ComboManager::ComboInfo& info) { weapon.push_back(info.ComboMultiplier); });
        object->SetActive(true);
        Frame();
    }

    // Advances game time by `seconds` in frames of 0.1 s.
    void Wait(float seconds)
    {
        // Rounds to the nearest frame: 3.5 s gives 35 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i)
            Frame(0.1f);
    }

    // No damage is dealt: the victim is marked with the weapon and the kill event is raised
    // directly, so the manager hears it before this returns. The running number gives each victim
    // its own name.
    void Kill(WeaponNameList with)
    {
        HitEntity* victim = Spawn<HitEntity>("Victim" + std::to_string(++victims), Faction::Gang, {5, 0, 0});
        victim->KilledByAbillity = with;
        EntityManagerEvent()(victim);
    }

    static Game::Combat::EntityManager::PlayerKill& EntityManagerEvent()
    {
        return Game::Combat::EntityManager::Instance().PlayerKillEvent;
    }

    Game::Combat::PlayerDieManager* dieManager = nullptr;
    ComboManager* combos = nullptr;
    // Multipliers in the order they were announced; a kill that is counted but not announced, or
    // the reverse, shows up as a difference from the combo infos.
    std::vector<int> overall;
    std::vector<int> weapon;
    int victims = 0;
};

TEST_F(ComboTest, KillsWithinTheWindowBuildBothCombos)
{
    // The kills come 1 s apart, well inside the 3 s window, and the knife follows 1 s after the
    // last bat. The change of weapon restarts the weapon combo at 1 while the overall one goes on
    // to 4.
    for (int i = 0; i < 3; ++i) {
        Kill(WeaponNameList::Bat);
        Wait(1.0f);
    }
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 3);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 3);
    Kill(WeaponNameList::Knife);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 4);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, WeaponNameList::Knife);
    EXPECT_EQ(overall, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(weapon, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(combos->ComboMeterText->GetText(), "");
}

TEST_F(ComboTest, AKillAfterTheWindowStartsAgainAtOne)
{
    Kill(WeaponNameList::Bat);
    Kill(WeaponNameList::Bat);
    // Half a second more than the window, with the manager enabled, so its own update clears the
    // count before the next kill.
    Wait(3.5f);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0) << "the frame loop resets an expired combo";
    Kill(WeaponNameList::Bat);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 1);
}

// A kill that comes after the window before the frame loop reset the combo (the manager paused here) only
// restarts the timing: nothing is counted or announced; the next kill inside the window starts at one.
TEST_F(ComboTest, AKillThatOnlyRestartsTheTimingAnnouncesNothing)
{
    Kill(WeaponNameList::Bat);
    // A disabled manager skips its frame update but still hears the kill event, which is how a
    // late kill can meet a combo that was not reset.
    combos->SetEnabled(false);
    Wait(3.5f);
    Kill(WeaponNameList::Bat);
    EXPECT_EQ(overall, (std::vector<int>{1}));
    EXPECT_EQ(weapon, (std::vector<int>{1}));
    combos->SetEnabled(true);
    Wait(0.5f);
    // Comes 0.5 s after the kill that restarted the timing. The overall combo goes on from the 1
    // it still held to 2, while the weapon combo is announced at 1.
    Kill(WeaponNameList::Bat);
    EXPECT_EQ(overall, (std::vector<int>{1, 2}));
    EXPECT_EQ(weapon, (std::vector<int>{1, 1}));
}

// A scene with the manager but no meter on its HUD: an expiring combo hides nothing and nothing breaks.
TEST_F(ComboTest, AManagerWithoutItsMeterCountsAndExpiresCombos)
{
    // Cleared after the manager has started, so both the expiry and the next count have to cope
    // with a null panel.
    combos->ComboPanel = nullptr;
    Kill(WeaponNameList::Bat);
    Wait(3.5f);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0);
    Kill(WeaponNameList::Bat);
    EXPECT_EQ(overall, (std::vector<int>{1, 1}));
}

TEST_F(ComboTest, VehicleKillsAreNotCountedAndDrivingSilencesTheWeaponCombo)
{
    auto* car = Spawn<Game::Vehicle::VehicleStatus>("Car", Faction::NoneFaction, {8, 0, 0});
    EntityManagerEvent()(car);
    EXPECT_TRUE(overall.empty());
    // From the driver's seat a kill still counts for the overall combo, but no weapon combo is
    // announced.
    interactions->inVehicle = true;
    Kill(WeaponNameList::Bat);
    EXPECT_EQ(overall, (std::vector<int>{1}));
    EXPECT_TRUE(weapon.empty());
}

TEST_F(ComboTest, ADestroyedManagerHearsNoMoreKills)
{
    Kill(WeaponNameList::Bat);
    // The frame lets the destruction take effect; the manager must have left the kill event by
    // then, or the next kill would call into a dead object.
    Object::Destroy(&combos->gameObject());
    Frame();
    Kill(WeaponNameList::Bat); // must not reach the destroyed manager
    EXPECT_EQ(overall.size(), 1u);
}

TEST_F(ComboTest, TheWindowFollowsThePedestrianDensity)
{
    // The expected windows fit 90 s divided by the pedestrian count: 90 / 30 = 3 and 90 / 5 = 18.
    // Zero pedestrians must give 90 instead of a division by zero.
    const struct {
        int pedestrians;
        float expected;
    } cases[] = {{30, 3.0f}, {0, 90.0f}, {5, 18.0f}};
    for (const auto& c : cases) {
        // Stored before the manager exists, so the value is there when it starts. Each case's
        // manager is destroyed again so that they do not pile up on the kill event.
        Game::BaseProfile::StoreValue(c.pedestrians, "MaxCountPedestrians");
        GameObject* object = GameObject::Create("AutoCombos");
        auto* manager = object->AddComponent<ComboManager>();
        Frame();
        EXPECT_FLOAT_EQ(manager->MaxTimeBetweenKillsInForce(), c.expected) << c.pedestrians;
        Object::Destroy(object);
        Frame();
    }
}

// A special weapon (a melee weapon of damage 20) with a 10 % damage burst per stack from the first kill and a
// 5 s finisher at ten kills.
class SpecialComboTest : public ComboTest {
protected:
    // Weapon, controller and effects share one object, inactive until the trigger table is filled,
    // so the controller never starts with half of its links. The base fixture's manager is already
    // running by then.
    SpecialComboTest()
    {
        GameObject* object = GameObject::Create("Special");
        object->SetActive(false);
        sword = object->AddComponent<Game::Weapons::MeleeWeapon>();
        sword->WeaponNameInList = WeaponNameList::PlasmaBlades;
        sword->Damage = 20.0f;
        controller = object->AddComponent<Game::Combat::SpecialWeaponComboController>();
        controller->LinkedWeapon = sword;
        burst = object->AddComponent<Game::Combat::DamageBurstCombo>();
        burst->MaxStacks = 3;
        burst->EffectDuration = 30.0f;
        finisher = object->AddComponent<Game::Combat::EnrageCombo>();
        finisher->IsFinisher = true;
        finisher->EffectDuration = 5.0f;
        // Pairs a weapon combo count with the effects it sets off: the burst from count 1, the
        // finisher at 10.
        controller->comboEffectTriggers = {{1, {burst}}, {10, {finisher}}};
        object->SetActive(true);
        Frame();
    }

    Game::Weapons::MeleeWeapon* sword = nullptr;
    Game::Combat::SpecialWeaponComboController* controller = nullptr;
    Game::Combat::DamageBurstCombo* burst = nullptr;
    Game::Combat::EnrageCombo* finisher = nullptr;
};

TEST_F(SpecialComboTest, StacksRaiseTheDamageFromItsStartValueAndTheFinisherBlocksCombos)
{
    // Five kills reach the limit of 3 stacks. The bonus is taken from the start value, 20 x (1 + 3
    // x 0.1) = 26; compounding would give 26.62.
    for (int i = 0; i < 5; ++i)
        Kill(WeaponNameList::PlasmaBlades);
    EXPECT_EQ(burst->CurrentStacks(), 3);
    EXPECT_FLOAT_EQ(sword->Damage, 26.0f);
    Kill(WeaponNameList::Bat);
    EXPECT_EQ(burst->CurrentStacks(), 3) << "another weapon's kill is not this weapon's combo";

    // The bat kill broke the weapon combo, so these count from 1 to 10 and the last one starts the
    // finisher. That ends the burst and puts the damage back to 20.
    for (int i = 0; i < 10; ++i)
        Kill(WeaponNameList::PlasmaBlades);
    EXPECT_TRUE(finisher->IsActive());
    EXPECT_FALSE(burst->IsActive());
    EXPECT_FLOAT_EQ(sword->Damage, 20.0f);
    EXPECT_FALSE(controller->ComboAllowed());
    Kill(WeaponNameList::PlasmaBlades);
    EXPECT_FALSE(burst->IsActive()) << "no effect starts while the finisher blocks";

    // Just past the finisher's 5 s, and also past the 3 s window since the last kill, so the
    // weapon combo stands at 0 as well.
    Wait(5.2f);
    EXPECT_TRUE(controller->ComboAllowed());
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
}

TEST_F(SpecialComboTest, TheHerosDeathStopsEveryEffect)
{
    Kill(WeaponNameList::PlasmaBlades);
    ASSERT_TRUE(burst->IsActive());
    Kill(WeaponNameList::PlasmaBlades);
    // The death is announced by hand and no frame follows, so effects and both counts must be
    // cleared within the event call itself.
    dieManager->PlayerDiedEvent(Time::Now());
    EXPECT_FALSE(burst->IsActive());
    EXPECT_FLOAT_EQ(sword->Damage, 20.0f);
    EXPECT_EQ(combos->OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
}

} // namespace
