// The hero's kick: when it may start, what it costs, and how it throws each kind of body it holds.
#include "tests/src/character/HeroFigure.h"
#include "tests/src/vehicles/VehicleTestWorld.h"

#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/abilities/SuperKick.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/RagdollStatus.h"
#include "src/progress/StatsManager.h"
#include "src/props/PseudoDynamicObject.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <functional>

using Game::Character::SuperKick;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using engine::GameObject;
using engine::Vector3;

namespace {

// Presses the kick button early in the frame, as the on-screen button or the K key would.
class KickPresser : public engine::Component {
public:
    static void Declare(engine::Declaration<KickPresser>& d) { d.Order(-500); }
    void Update() override
    {
        if (press)
            engine::VirtualInput::SetButtonDown(SuperKick::SuperKickAxisName);
        else if (engine::VirtualInput::GetButton(SuperKick::SuperKickAxisName))
            engine::VirtualInput::SetButtonUp(SuperKick::SuperKickAxisName);
        press = false;
    }
    bool press = false;
};

// The hero's step as far as the kick needs it: the motor moved each physics step, so it knows the ground.
class StandStill : public engine::Component {
public:
    void FixedUpdate() override
    {
        Game::Character::CharacterController::Input input;
        input.AttackState = &attack;
        GetComponent<AnimationController>()->Move(input);
    }
    Game::Character::AttackState attack;
};

class SuperKickTest : public VehicleTestWorld {
protected:
    SuperKickTest()
    {
        const HeroFigure figure({0, 0, 0});
        hero = figure.player;
        GameObject* o = &hero->gameObject();
        hero->stats = stats = o->AddComponent<Game::StatsManager>();
        stats->stamina.Setup(100.0f, 100.0f);
        o->AddComponent<StandStill>();

        GameObject* volume = GameObject::Create("Kick");
        volume->SetLayer(Layer("CollisionSensor"));
        volume->transform().SetParent(&o->transform(), false);
        volume->transform().SetLocalPosition({0, 0.9f, 0.9f});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetSize({1.0f, 1.2f, 1.2f});
        box->SetTrigger(true);
        kick = volume->AddComponent<SuperKick>();
        kick->SuperKickButton = button = GameObject::Create("KickButton");
        presser = GameObject::Create("Presser")->AddComponent<KickPresser>();
    }

    engine::Animator& Anim() const { return *hero->GetComponent<engine::Animator>(); }
    static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }

    // A free body hanging in the air in front of the hero, on `layer`.
    engine::Rigidbody& LooseBody(const char* layer, const Vector3& at = {0, 1.0f, 1.6f}, float mass = 10.0f)
    {
        GameObject* o = GameObject::Create("Loose");
        o->SetLayer(Layer(layer));
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        return *body;
    }
    // Steps until the volume holds a target (at most a second).
    void Settle()
    {
        for (int i = 0; i < 50 && !kick->Target(); ++i)
            Steps(1);
    }
    void Press()
    {
        presser->press = true;
        Steps(1);
    }
    // Presses the button and steps past the blow and the physics step that applies its push.
    void KickNow()
    {
        Press();
        Steps(static_cast<int>(kick->TimeOffsetForAnimation / Step) + 2);
    }

    Player* hero = nullptr;
    Game::StatsManager* stats = nullptr;
    SuperKick* kick = nullptr;
    GameObject* button = nullptr;
    KickPresser* presser = nullptr;
};

// The push of one physics step: (forward × 700 + up × 250) × mass × multiplier, so every mass gains the same
// speed: 0.02 s × 1.5 (the loose-body multiplier) × (700, 250) per unit of mass.
// Made without layer numbers, the kick tells bodies apart by the layers the game's table names.
TEST_F(SuperKickTest, TheKindsOfBodyAreTheLayersOfTheirNames)
{
    EXPECT_EQ(kick->CharacterLayerIndex, Layer("Character"));
    EXPECT_EQ(kick->SmallDynamicLayerIndex, Layer("SmallDynamic"));
    EXPECT_EQ(kick->BigDynamicLayerIndex, Layer("BigDynamic"));
    EXPECT_GE(std::min({kick->CharacterLayerIndex, kick->SmallDynamicLayerIndex, kick->BigDynamicLayerIndex}), 0);
}

TEST_F(SuperKickTest, ALooseBodyIsThrownAlongTheHerosForwardAndUpWhateverItsMass)
{
    for (float mass : {10.0f, 400.0f}) {
        SCOPED_TRACE(mass);
        stats->stamina.Current = 100.0f;
        engine::Rigidbody& body = LooseBody("BigDynamic", {0, 1.0f, 1.6f}, mass);
        Settle();
        ASSERT_EQ(kick->Target(), body.GetComponent<engine::Collider>());
        Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
        const Vector3 before = body.Velocity();
        KickNow();
        const Vector3 gained = body.Velocity() - before;
        EXPECT_NEAR(gained.z, 700.0f * 1.5f * Step, 1.0f);
        EXPECT_NEAR(gained.y, 250.0f * 1.5f * Step, 1.0f);
        EXPECT_NEAR(gained.x, 0.0f, 0.5f);
        EXPECT_FALSE(SuperKick::IsInKickState());
        engine::Object::DestroyImmediate(&body.gameObject());
        Steps(1);
    }
}

// Each kind the kick knows: a street prop turns loose and flies, the parked car is hurt and thrown, a ragdoll
// bone passes the blow to the bone that carries the ragdoll's receiver, which hurts the ragdoll's status, and
// throws that one.
TEST_F(SuperKickTest, PropsCarsAndRagdollsAreThrownAndHurtByTheirKind)
{
    struct Case {
        const char* name;
        std::function<GameObject*()> make;
        // The body expected to fly and the entity expected to be hurt, once the kick is done.
        std::function<void(GameObject&)> check;
    };
    const Case cases[] = {
        {"street prop",
         [] {
             GameObject* bin = GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/City/Bin"),
                                                       {0, 0, 1.4f}, engine::Quaternion::Identity());
             return bin;
         },
         [](GameObject& bin) {
             auto* body = bin.GetComponent<engine::Rigidbody>();
             ASSERT_NE(body, nullptr) << "the kick turns the prop loose";
             EXPECT_GT(body->Velocity().z, 5.0f);
         }},
        {"parked car",
         [this] { return &Car({0, 0, 3.4f}).gameObject(); },
         [](GameObject& car) {
             const auto* status = car.GetComponentInChildren<Game::Vehicle::VehicleStatus>();
             EXPECT_FLOAT_EQ(status->Health.Current, status->Health.Max - 100.0f);
             EXPECT_GT(car.GetComponent<engine::Rigidbody>()->Velocity().z, 5.0f);
         }},
        {"ragdoll bone",
         [this] {
             engine::Rigidbody& hips = LooseBody("SmallDynamic", {0, 1.0f, 3.0f});
             auto* receiver = hips.gameObject().AddComponent<Game::NPC::RagdollDamageReciever>();
             GameObject* wakeUp = GameObject::Create("WakeUp");
             wakeUp->transform().SetParent(&hips.transform(), false);
             auto* status = wakeUp->AddComponent<Game::NPC::RagdollStatus>();
             status->Health.Setup(500.0f, 500.0f);
             receiver->RdStatus = status;
             engine::Rigidbody& shin = LooseBody("SmallDynamic", {0, 1.0f, 1.6f});
             shin.transform().SetParent(&hips.transform(), true);
             return &hips.gameObject();
         },
         [](GameObject& hips) {
             EXPECT_FLOAT_EQ(hips.GetComponentInChildren<Game::NPC::RagdollStatus>()->Health.Current, 400.0f);
             EXPECT_GT(hips.GetComponent<engine::Rigidbody>()->Velocity().z, 5.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats->stamina.Current = 100.0f;
        GameObject* target = c.make();
        Settle();
        ASSERT_NE(kick->Target(), nullptr);
        Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
        KickNow();
        c.check(*target);
        EXPECT_FALSE(SuperKick::IsInKickState());
        engine::Object::DestroyImmediate(target);
        Steps(1);
    }
}

// The blow is reported where it lands on the target's surface, the face turned to the hero.
TEST_F(SuperKickTest, TheHitLandsOnTheFaceOfTheTargetTurnedToTheHero)
{
    LooseBody("BigDynamic", {0, 1.0f, 1.6f});
    Settle();
    Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
    Press();
    Steps(static_cast<int>(kick->TimeOffsetForAnimation / Step) + 1);
    EXPECT_NEAR(kick->HitPosition().z, 1.3f, 0.05f);
    EXPECT_NEAR(kick->HitPosition().x, 0.0f, 0.05f);
}

// The button shows exactly while a kick may start: enough stamina, a target close enough, on the ground, not
// cooling down. A kick spends its stamina and starts the ability clip.
TEST_F(SuperKickTest, TheButtonShowsWhileAKickMayStartAndAKickSpendsItsStamina)
{
    LooseBody("BigDynamic");
    Settle();
    Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
    stats->stamina.Current = 49.0f;
    Steps(2);
    EXPECT_FALSE(button->ActiveSelf()) << "49 stamina";
    Press();
    EXPECT_FALSE(SuperKick::IsInKickState());

    stats->stamina.Current = 50.0f;
    Steps(2);
    EXPECT_TRUE(button->ActiveSelf()) << "50 stamina";
    Press();
    EXPECT_TRUE(SuperKick::IsInKickState());
    EXPECT_FLOAT_EQ(stats->stamina.Current, 0.0f);
    EXPECT_TRUE(Anim().IsTriggerSet("DoAbility") || Anim().GetNextAnimatorStateInfo(0).IsName("Ability") ||
                Anim().GetCurrentAnimatorStateInfo(0).IsName("Ability"))
        << Anim().GetCurrentAnimatorStateInfo(0).IsName("Grounded");
    Steps(1);
    EXPECT_FALSE(button->ActiveSelf()) << "cooling down";
}

TEST_F(SuperKickTest, ASecondPressWithinTheCooldownIsRefused)
{
    LooseBody("BigDynamic");
    Settle();
    Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
    Press();
    Steps(static_cast<int>(1.0f / Step));
    EXPECT_FALSE(SuperKick::IsInKickState());
    const float stamina = stats->stamina.Current;
    Press();
    EXPECT_FALSE(SuperKick::IsInKickState());
    EXPECT_FLOAT_EQ(stats->stamina.Current, stamina);
    EXPECT_GT(kick->KickTimer(), 0.0f);
}

// A target stays held up to 5 m away; beyond, it is dropped and the button hides.
TEST_F(SuperKickTest, ATargetFartherThanFiveMetresIsDropped)
{
    engine::Rigidbody& body = LooseBody("BigDynamic");
    Settle();
    Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
    // The volume is left behind with the body: the hold is kept by distance alone until the body leaves.
    for (const auto& [away, held] : {std::pair{5.0f, true}, std::pair{5.1f, false}}) {
        SCOPED_TRACE(away);
        const Vector3 feet = hero->transform().Position();
        const float rise = 1.0f;
        body.transform().SetPosition(feet + Vector3{0, rise, std::sqrt(away * away - rise * rise) - 0.001f});
        kick->FixedUpdate();
        kick->Update();
        EXPECT_EQ(kick->Target() != nullptr, held);
        EXPECT_EQ(button->ActiveSelf(), held);
    }
}

// In the air (or swimming) the hero cannot kick.
TEST_F(SuperKickTest, NoKickOffTheGround)
{
    LooseBody("BigDynamic", {0, 8.0f, 1.6f});
    hero->transform().SetPosition({0, 7.0f, 0});
    Settle();
    ASSERT_NE(kick->Target(), nullptr);
    Steps(5);
    EXPECT_FALSE(button->ActiveSelf());
    Press();
    EXPECT_FALSE(SuperKick::IsInKickState());
}

// A kick that finds nothing it can throw (a character without a status) still ends, so the hero can get
// into a vehicle again; a kick under way blocks the way in.
TEST_F(SuperKickTest, AKickThatThrowsNothingStillEndsAndFreesVehicleEntry)
{
    LooseBody("Character");
    Settle();
    Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
    Press();
    EXPECT_TRUE(SuperKick::IsInKickState());
    Steps(static_cast<int>(kick->TimeOffsetForAnimation / Step) + 1);
    EXPECT_FALSE(SuperKick::IsInKickState());
}

TEST_F(SuperKickTest, AKickUnderWayBlocksGettingIntoAVehicle)
{
    GameObject* managers = GameObject::Create("Interactions");
    auto* interactions = managers->AddComponent<Game::Character::PlayerInteractionsManager>();
    interactions->SetPlayer(hero);
    Game::Vehicle::DrivableCar& car = Car({4.0f, 0, 0});
    LooseBody("BigDynamic");
    Settle();
    Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
    Press();
    ASSERT_TRUE(SuperKick::IsInKickState());
    interactions->LastDrivableVehicle = &car;
    interactions->GetIntoVehicle();
    EXPECT_FALSE(hero->MoveToCar);
    Steps(static_cast<int>(kick->TimeOffsetForAnimation / Step) + 1);
    interactions->GetIntoVehicle();
    EXPECT_TRUE(hero->MoveToCar);
}

// Reset (a hero switch) and a disabled volume drop the pending kick and hide the button.
TEST_F(SuperKickTest, ResetDropsThePendingKick)
{
    engine::Rigidbody& body = LooseBody("BigDynamic");
    Settle();
    Steps(static_cast<int>(SuperKick::KickCooldown / Step) + 1);
    Press();
    ASSERT_TRUE(SuperKick::IsInKickState());
    kick->Reset();
    EXPECT_FALSE(SuperKick::IsInKickState());
    EXPECT_FALSE(button->ActiveSelf());
    const Vector3 before = body.Velocity();
    Steps(static_cast<int>(kick->TimeOffsetForAnimation / Step) + 2);
    EXPECT_NEAR((body.Velocity() - before).z, 0.0f, 0.01f) << "the cancelled blow never lands";
}

} // namespace
