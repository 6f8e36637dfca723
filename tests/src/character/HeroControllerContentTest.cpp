// The hero's animator controller, read from the game's assets with the game's state behaviours registered.
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class HeroControllerContentTest : public ::testing::Test {
protected:
    HeroControllerContentTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        figure = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Figure"));
        animator = figure->GetComponent<Animator>();
        animator->SetController("Animation/Controllers/Hero");
    }
    ~HeroControllerContentTest() override { Paths::SetDataDirectory({}); }

    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            animator->Update(0.02f);
    }

    Runtime runtime;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
};

// The hero's controller binds cleanly and offers the states the locomotion motor relies on.
TEST_F(HeroControllerContentTest, TheHeroControllerHasTheMotorsStates)
{
    LogCapture log;
    animator->Update(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_TRUE(animator->GetBool("OnGround"));
    EXPECT_FLOAT_EQ(animator->GetFloat("GroundedSpeedMultiplier"), 1.0f);
    const struct {
        const char* trigger;
        const char* state;
    } cases[] = {{"RopeFail", "Fail"}, {"ShootRopeDrag", "RopeDrag"}, {"Die", "Death"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        animator->SetTrigger(c.trigger);
        for (int i = 0; i < 20; ++i)
            animator->Update(0.02f);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        animator->SetTrigger("Reset");
        for (int i = 0; i < 100; ++i)
            animator->Update(0.02f);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
        animator->ResetTrigger("Reset");
    }
}

// A blow's state is entered on "DoMelee" with its id in "Melee" and plays once; the shot state lasts while
// "RangedWeaponShoot" is on. Their behaviours find the weapon controller beside the animator.
TEST_F(HeroControllerContentTest, TheBlowIdsAndTheShotLeadToTheirAttackStates)
{
    figure->AddComponent<Game::Weapons::WeaponController>();
    LogCapture log;
    const struct {
        int blow;
        const char* state;
    } blows[] = {{0, "Punch"}, {100, "Kick"}, {20, "Stab"}, {21, "StabBack"}, {30, "Swing"}, {40, "Chop"}};
    for (const auto& c : blows) {
        SCOPED_TRACE(c.state);
        animator->SetInteger("Melee", c.blow);
        animator->SetBool("DoMelee", true);
        Run(10);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        animator->SetBool("DoMelee", false);
        Run(60);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    }
    animator->SetBool("RangedWeaponShoot", true);
    Run(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    animator->SetBool("RangedWeaponShoot", false);
    Run(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The shot state plays at "ShootSpeed", which the state sets to 1 / the delay of the weapon in hand: one pass
// of the shot lasts the delay, so a quick weapon's burst is not held to a slow clip.
TEST_F(HeroControllerContentTest, AShotPassLastsTheDelayOfTheWeaponInHand)
{
    auto* weapons = figure->AddComponent<Game::Weapons::WeaponController>();
    GameObject* gun = GameObject::Create("Gun");
    gun->SetActive(false);
    gun->transform().SetParent(&figure->transform(), false);
    GameObject::Create("Muzzle")->transform().SetParent(&gun->transform(), false);
    auto* pistol = gun->AddComponent<Game::Weapons::RangedWeapon>();
    pistol->AttackDelay = 0.25f;
    weapons->AddWeaponInList(pistol);
    weapons->InitWeapon(0);
    LogCapture log; // the state fires with no attack recorded here
    // The shot state starts with the 0.1 s blend into it.
    animator->SetBool("RangedWeaponShoot", true);
    float sinceShot = 0.0f;
    const auto passed = [this] {
        const auto state = animator->GetCurrentAnimatorStateInfo(0);
        return state.IsName("Shoot") && state.normalizedTime >= 1.0f;
    };
    while (!passed() && sinceShot < 2.0f) {
        Run(1);
        sinceShot += 0.02f;
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), 4.0f);
    EXPECT_NEAR(sinceShot, 0.25f, 0.03f);
}

} // namespace
