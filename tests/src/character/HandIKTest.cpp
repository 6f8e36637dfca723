// The left hand on a held gun: the goals the hand handlers give the animator, in play (only while aiming) and in
// the shop's preview (whenever a gun point holds the hand), and the gun points that own the handler.
#include "tests/src/character/MotorTestFixture.h"

#include "src/character/PlayerManager.h"
#include "src/character/ik/IKPointOnGun.h"
#include "src/character/ik/PreviewHandTarget.h"
#include "src/character/ik/PreviewIKHandler.h"
#include "src/character/ik/ShootinIKHandler.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace Game::Character::IK;
using motor_test::LocomotionMotorTest;

namespace {

class HandIKTest : public LocomotionMotorTest {
protected:
    HandIKTest()
    {
        Floor();
        Hero();
        input.lookPos = {0, 1.5f, 20};
        Drive(input);
    }

    // The handler's hand target and elbow hint under the figure.
    template <typename Handler>
    Handler& HandlerOn(GameObject& figure)
    {
        auto* handler = figure.AddComponent<Handler>();
        handler->leftIKHandTarget = &Child(figure, "LeftHandTarget", {0, 1, 0.3f});
        handler->leftIKHandHint = &Child(figure, "LeftElbowHint", {-0.4f, 1, 0});
        return *handler;
    }
    static Transform& Child(GameObject& parent, const char* name, const Vector3& local)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        o->transform().SetLocalPosition(local);
        return o->transform();
    }
    // A gun model with its hand point at `at` and its elbow hint beside it, enabled.
    template <typename Point>
    Point& Gun(const char* name, const Vector3& at)
    {
        GameObject* gun = GameObject::Create(name);
        gun->SetActive(false);
        gun->transform().SetPosition(at);
        auto* point = gun->AddComponent<Point>();
        point->LeftHandHintOnWeapon = &Child(*gun, "ElbowHint", {-0.3f, -0.2f, -0.3f});
        gun->SetActive(true);
        return *point;
    }
    // The hero holding a pistol, so that aiming is aiming with a firearm.
    void Pistol()
    {
        GameObject* managerObject = GameObject::Create("PlayerManager");
        managerObject->SetActive(false);
        auto* manager = managerObject->AddComponent<Game::Character::CharacterController::PlayerManager>();
        auto* weapons = motor->gameObject().AddComponent<Game::Weapons::WeaponController>();
        GameObject* gun = GameObject::Create("Pistol");
        gun->SetActive(false);
        gun->transform().SetParent(&motor->transform(), false);
        weapons->AddWeaponInList(gun->AddComponent<Game::Weapons::RangedWeapon>());
        weapons->InitWeapon(0);
        managerObject->SetActive(true);
        manager->WeaponController = weapons;
    }
    void Aim(bool aim)
    {
        attack.Aim = aim;
        attack.RangedAttackState = aim ? Game::Character::RangedAttackState::Idle : Game::Character::RangedAttackState::None;
        Drive(input);
        Steps(3);
    }
    float HandWeight() const { return Anim().GetIKPositionWeight(AvatarIKGoal::LeftHand); }
    float ElbowWeight() const { return Anim().GetIKHintPositionWeight(AvatarIKHint::LeftElbow); }
};

// In play the hand goes to the gun point only while the hero aims, and lets go when he stops.
TEST_F(HandIKTest, InPlayTheHandHoldsTheGunOnlyWhileAiming)
{
    Pistol();
    ShootinIKHandler& handler = HandlerOn<ShootinIKHandler>(motor->gameObject());
    handler.ikWeightHand = 0.8f;
    handler.ikWeightElbow = 0.6f;
    IKPointOnGun& point = Gun<IKPointOnGun>("Rifle", {0.2f, 1.3f, 0.5f});
    EXPECT_TRUE(handler.DoIKAnimation);

    for (const auto& [aim, hand, elbow] : {std::tuple{false, 0.0f, 0.0f}, std::tuple{true, 0.8f, 0.6f},
                                           std::tuple{false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(aim);
        Aim(aim);
        ASSERT_EQ(motor->IsAming(), aim);
        EXPECT_FLOAT_EQ(HandWeight(), hand);
        EXPECT_FLOAT_EQ(ElbowWeight(), elbow);
        if (aim) {
            EXPECT_LT(Vector3::Distance(Anim().GetIKPosition(AvatarIKGoal::LeftHand), point.transform().Position()), 1e-4f);
            EXPECT_LT(Vector3::Distance(Anim().GetIKHintPosition(AvatarIKHint::LeftElbow),
                                        point.LeftHandHintOnWeapon->Position()),
                      1e-4f);
        }
    }
}

// The preview holds the gun whenever a point has the hand, and its controls switch that off and on.
TEST_F(HandIKTest, ThePreviewHoldsTheGunWithoutAimingUntilSwitchedOff)
{
    PreviewIKHandler& handler = HandlerOn<PreviewIKHandler>(motor->gameObject());
    PreviewHandTarget& point = Gun<PreviewHandTarget>("PreviewRifle", {0.1f, 1.2f, 0.6f});
    Steps(2);
    EXPECT_FLOAT_EQ(HandWeight(), 1.0f);
    EXPECT_LT(Vector3::Distance(Anim().GetIKPosition(AvatarIKGoal::LeftHand), point.transform().Position()), 1e-4f);

    handler.TurnThisShitOff();
    Steps(1);
    EXPECT_FLOAT_EQ(HandWeight(), 0.0f);
    EXPECT_FLOAT_EQ(ElbowWeight(), 0.0f);
    handler.TurnThisShitOn();
    Steps(1);
    EXPECT_FLOAT_EQ(HandWeight(), 1.0f);
}

// A point enabled later takes the handler over; disabling any point lets the hand go; a point of the
// other kind never touches the play handler.
TEST_F(HandIKTest, TheLastEnabledPointOwnsTheHandAndDisablingAnyLetsItGo)
{
    PreviewIKHandler& handler = HandlerOn<PreviewIKHandler>(motor->gameObject());
    PreviewHandTarget& first = Gun<PreviewHandTarget>("First", {0.1f, 1.2f, 0.6f});
    PreviewHandTarget& second = Gun<PreviewHandTarget>("Second", {-0.1f, 1.0f, 0.4f});
    first.SetEnabled(false);
    EXPECT_FALSE(handler.DoIKAnimation);
    second.SetEnabled(false);
    second.SetEnabled(true);
    Steps(1);
    EXPECT_LT(Vector3::Distance(Anim().GetIKPosition(AvatarIKGoal::LeftHand), second.transform().Position()), 1e-4f);

    IKPointOnGun& playPoint = Gun<IKPointOnGun>("PlayGun", {0, 1, 1});
    EXPECT_EQ(playPoint.IKHandler.Get(), nullptr) << "no play handler in the scene";
    second.gameObject().SetActive(false);
    Steps(1);
    EXPECT_FALSE(handler.DoIKAnimation);
    EXPECT_FLOAT_EQ(HandWeight(), 0.0f);
}

// The hero carries the play handler, with its hand target and elbow hint.
TEST_F(HandIKTest, TheHeroTemplateCarriesThePlayHandler)
{
    const GameObject* hero = Resources::LoadPrototype("Prefabs/Hero");
    ASSERT_NE(hero, nullptr);
    const auto* handler = hero->GetComponent<ShootinIKHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->leftIKHandTarget);
    EXPECT_TRUE(handler->leftIKHandHint);
}

} // namespace
