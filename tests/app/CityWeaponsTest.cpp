// The hero's weapons in the city, played as a scripted run under the desktop controls: a step from the target
// box ahead of his start, facing it, he punches (or kicks) it, takes the pistol with 3 and shoots it, takes the carbine with 4 and
// shoots it; the box's health follows every blow and shot, and the trace shows the attack states.
#include "app/CityReplay.h"

#include "src/character/HitEntity.h"
#include "src/combat/TargetManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace app {
namespace {

// The script's phases, in frames: the blow, the pistol, the carbine.
constexpr int BlowEnds = 100, PistolEnds = 212, CarbineEnds = 324;

class CityWeaponsTest : public ::testing::Test {
protected:
    // Within a blow of the box, 4 m ahead of his start, facing it as he starts.
    CityWeaponsTest() : replay("CityWeapons") { replay.PlaceHero({-42.0f + 2.6f * 0.7071f, 0.15f, -45.0f + 2.6f * 0.7071f}, 45.0f); }

    Game::Character::HitEntity& Box()
    {
        engine::GameObject* box = engine::GameObject::Find("TargetBox");
        EXPECT_NE(box, nullptr);
        return *box->GetComponent<Game::Character::HitEntity>();
    }
    float Damage() { return Box().Health.Max - Box().Health.Current; }
    static Game::Weapons::WeaponController& Weapons()
    {
        return *Game::Character::PlayerInteractionsManager::Player()->GetComponent<Game::Weapons::WeaponController>();
    }
    // The firearm in hand, with the number of rounds it has fired from its full cartridge.
    static int RoundsFired()
    {
        const auto* gun = dynamic_cast<const Game::Weapons::RangedWeapon*>(Weapons().CurrentWeapon());
        EXPECT_NE(gun, nullptr);
        return gun ? gun->AmmoCartridgeCapacity - gun->AmmoInCartridgeCount() : 0;
    }
    int StateFrames(const std::string& state, int from, int to) const
    {
        const std::vector<TracedFrame>& trace = replay.Trace();
        EXPECT_LE(static_cast<std::size_t>(to), trace.size());
        int count = 0;
        for (std::size_t i = static_cast<std::size_t>(from); i < std::min(static_cast<std::size_t>(to), trace.size()); ++i)
            count += trace[i].InState(state) ? 1 : 0;
        return count;
    }

    CityReplay replay;
};

TEST_F(CityWeaponsTest, TheHeroPunchesThenShootsAPistolAndACarbineAtTheTargetBox)
{
    // The people along the street would take fright at the shots and come into the line of fire: this run is
    // the weapons' alone.
    replay.Play(1);
    std::array<Game::NPC::BaseNPC*, 16> people{};
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    for (int i = pool.GetItemInUse<Game::NPC::BaseNPC>(people) - 1; i >= 0; --i)
        pool.ReturnToPool(&people[static_cast<std::size_t>(i)]->gameObject());
    replay.Play(BlowEnds - 1);
    const auto* fists = dynamic_cast<const Game::Weapons::MeleeWeapon*>(Weapons().CurrentWeapon());
    ASSERT_NE(fists, nullptr);
    EXPECT_EQ(fists->Name, "Fists");
    EXPECT_TRUE(StateFrames("Punch", 0, BlowEnds) + StateFrames("Kick", 0, BlowEnds) > 0) << "no blow was played";
    EXPECT_FLOAT_EQ(Damage(), fists->Damage) << "one blow, one hit";

    replay.Play(PistolEnds - BlowEnds);
    EXPECT_EQ(Weapons().CurrentWeapon()->Name, "CompactPistol");
    const int pistolRounds = RoundsFired();
    EXPECT_GE(pistolRounds, 2);
    EXPECT_GT(StateFrames("Shoot", BlowEnds, PistolEnds), 0);
    const float afterPistol = Damage();
    // The auto-aim found the box and the crosshair, on it, is red.
    const Game::Combat::TargetManager* targets = Game::Combat::TargetManager::Instance();
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->AutoAimTarget.Get(), &Box().transform());
    EXPECT_EQ(targets->CrosshairImage->GetColor(), engine::Color::Red());
    EXPECT_FLOAT_EQ(afterPistol - fists->Damage, 15.0f * static_cast<float>(pistolRounds)) << "every round hit";

    replay.Play(CarbineEnds - PistolEnds);
    EXPECT_EQ(Weapons().CurrentWeapon()->Name, "Carbine");
    ASSERT_TRUE(Weapons().WeaponImage);
    EXPECT_EQ(Weapons().WeaponImage->Sprite(), "UI/Weapons/Carbine") << "the HUD shows the weapon in hand";
    const int carbineRounds = RoundsFired();
    EXPECT_GE(carbineRounds, 2);
    EXPECT_GT(StateFrames("Shoot", PistolEnds, CarbineEnds), 0);
    EXPECT_FLOAT_EQ(Damage() - afterPistol, 30.0f * static_cast<float>(carbineRounds));
    EXPECT_TRUE(replay.Finished());
    EXPECT_EQ(replay.Trace().size(), std::size_t{CarbineEnds});
    EXPECT_FALSE(Box().IsDead());
}

} // namespace
} // namespace app
