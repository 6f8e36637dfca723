#include "tests/src/character/CharacterPhysicsTest.h"
#include "tests/src/character/HeroFigure.h"

#include "support/TestProfile.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/effects/SprintShake.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/abilities/SuperLandingAbility.h"
#include "src/combat/Explosion.h"
#include "src/core/CharacterStatDisplay.h"
#include "src/core/PoolManager.h"
#include "src/input/CustomInput.h"
#include "src/input/InputManager.h"
#include "src/map/MiniMap.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/progress/StatsManager.h"
#include "src/quests/GameEventManager.h"
#include "src/ui/DangerIndicator.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Game::StatsManager;
using Game::Character::CameraManager;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::Player;
using Game::Character::Input::InputType;
using Game::Character::Input::InputValue;
using MoveState = Game::Character::CharacterController::Player::MoveState;

namespace PlayerStepTesting {

// A third-person stand-in that records the configuration modes the hero asks for.
class RecordingMode : public Game::Character::Modes::CameraMode {
public:
    std::vector<std::string> configs;
    int resets = 0;
    Game::Character::Modes::Type Type() const override { return Game::Character::Modes::Type::ThirdPerson; }
    void SetCameraConfigMode(const std::string& name) override { configs.push_back(name); }
    void Reset() override { ++resets; }
    static void Declare(engine::Declaration<RecordingMode>& d) { d.Inherit<CameraMode>(); }
};

// A fly camera stand-in that counts its activations.
class RecordingFlyMode : public Game::Character::Modes::CameraMode {
public:
    int activations = 0;
    Game::Character::Modes::Type Type() const override { return Game::Character::Modes::Type::Fly; }
    void OnActivate() override { ++activations; }
    static void Declare(engine::Declaration<RecordingFlyMode>& d) { d.Inherit<CameraMode>(); }
};

// Marks the copies of a landing blast taken from the pool.
class BlastMarker : public Component {
public:
    static void Declare(engine::Declaration<BlastMarker>&) {}
};

// Records what the stamina stat tells its display.
class RecordingDisplay : public Game::Combat::CharacterStatDisplay {
public:
    std::vector<float> changes;
    void OnChanged(float amount) override { changes.push_back(amount); }
    void UpdateDisplayValue() override {}
    static void Declare(engine::Declaration<RecordingDisplay>& d) { d.Inherit<CharacterStatDisplay>(); }
};

} // namespace PlayerStepTesting

ENGINE_REGISTER_TYPE(PlayerStepTesting::RecordingMode);
ENGINE_REGISTER_TYPE(PlayerStepTesting::RecordingFlyMode);
ENGINE_REGISTER_TYPE(PlayerStepTesting::RecordingDisplay);
ENGINE_REGISTER_TYPE(PlayerStepTesting::BlastMarker);

namespace PlayerStepTesting {

// The hero on a floor under a camera rig looking along +z: the input hub with the custom preset (slots stay
// as a test sets them), the camera manager with a recording mode and the effect registry, the managers a
// death reaches, and the hero with the stat table of the game.
class PlayerStepTest : public CharacterPhysicsTest {
protected:
    PlayerStepTest() { World(); }

    // The rig, the managers and the floor; again after Fresh() for the next case of a table.
    void World()
    {
        GameObject* root = GameObject::Create("GameCamera");
        GameObject* hub = GameObject::Create("Input");
        hub->transform().SetParent(&root->transform(), false);
        hub->SetActive(false);
        hub->AddComponent<Game::Character::Input::CustomInput>();
        hub->AddComponent<Game::Character::Input::InputManager>()->Preset = Game::Character::Input::InputPreset::Custom;
        hub->SetActive(true);
        GameObject* modeObject = GameObject::Create("Mode");
        modeObject->transform().SetParent(&root->transform(), false);
        mode = modeObject->AddComponent<RecordingMode>();
        GameObject* flyObject = GameObject::Create("FlyMode");
        flyObject->transform().SetParent(&root->transform(), false);
        flyMode = flyObject->AddComponent<RecordingFlyMode>();
        GameObject* rig = GameObject::Create("Rig");
        rig->transform().SetParent(&root->transform(), false);
        rig->SetActive(false);
        rig->transform().SetPosition({0, 2, -4});
        auto* lens = rig->AddComponent<Camera>();
        rig->AddComponent<Game::Character::MultiCamera>()->rigCameras = {lens};
        cameras = rig->AddComponent<CameraManager>();
        cameras->ActivateModeOnStart = mode;
        cameras->CameraTarget = &GameObject::Create("Start")->transform();
        rig->AddComponent<Game::Character::CameraEffects::EffectManager>();
        rig->SetActive(true);

        GameObject* managers = GameObject::Create("Managers");
        interactions = managers->AddComponent<Game::Character::PlayerInteractionsManager>();
        managers->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
        miniMap = managers->AddComponent<Game::MapStuff::MiniMap>();
        GameObject* overlay = GameObject::Create("Danger");
        overlay->SetActive(false);
        danger = overlay->AddComponent<Game::UI::DangerIndicator>();
        danger->Panel = GameObject::Create("Overlay");
        overlay->SetActive(true);
        SceneryBox("Floor", {0, -0.5f, 0}, {200, 1, 200}, "Terrain");
    }

    Player& Hero(const Vector3& at = {0, 0, 0})
    {
        const HeroFigure figure(at);
        hero = figure.player;
        motor = figure.motor;
        hero->Ragdoll = Resources::LoadPrototype("Prefabs/FigureRagdoll");
        stats = hero->gameObject().AddComponent<StatsManager>();
        stats->upgradeValues = Resources::Load<Game::UpgradeList>("Config/UpgradeList");
        display = hero->gameObject().AddComponent<RecordingDisplay>();
        stats->stamina.StatDisplay = display;
        hero->stats = stats;
        interactions->SetPlayer(hero);
        hero->Initialization(true, false);
        cameras->SetCameraTarget(&hero->transform());
        return *hero;
    }

    static void Slot(InputType type, InputValue value)
    {
        Game::Character::Input::InputManager::Instance().GetInput(type) = {true, type, value, true};
    }
    static void Release(InputType type) { Game::Character::Input::InputManager::Instance().GetInput(type).Valid = false; }
    float Stamina() const { return stats->stamina.Current; }

    TestProfile profile;
    Game::MapStuff::MiniMap* miniMap = nullptr;
    Game::UI::DangerIndicator* danger = nullptr;
    RecordingMode* mode = nullptr;
    RecordingFlyMode* flyMode = nullptr;
    CameraManager* cameras = nullptr;
    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    Player* hero = nullptr;
    Game::Character::CharacterController::AnimationController* motor = nullptr;
    StatsManager* stats = nullptr;
    RecordingDisplay* display = nullptr;
};

// The stat table sizes the hero: health 100, stamina 100 regenerating in 60 s.
TEST_F(PlayerStepTest, TheStatTableSetsUpHealthAndStamina)
{
    Hero();
    EXPECT_FLOAT_EQ(hero->Health.Max, 100.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(stats->stamina.Max, 100.0f);
    EXPECT_FLOAT_EQ(stats->stamina.Current, 100.0f);
    EXPECT_FLOAT_EQ(stats->stamina.RegenPerSecond, 100.0f / 60.0f);
    EXPECT_FLOAT_EQ(hero->StaminaPerFlySprint, 0.4f);
    EXPECT_EQ(StatsManager::Instance(), stats);
    EXPECT_FLOAT_EQ(StatsManager::GetPlayerStat(Game::StatsList::SpecialStat1), 0.0f); // not in the table
}

// Upgrades of the flight speed and the melee attack speed reach the motor once the hero's stats are read again:
// flying ahead, back and sideways (at half) and sprinting scale with the flight stat.
TEST_F(PlayerStepTest, TheStatsSetTheFlightSpeedsAndTheMeleeAttackSpeed)
{
    Hero();
    EXPECT_FLOAT_EQ(motor->SuperFlySpeed, motor->SuperFlyDefaultSpeed);
    StatsManager::SaveStat(Game::StatsList::SuperFlySpeedMult, 2);
    StatsManager::SaveStat(Game::StatsList::MeleeWeaponAttackSpeed, 4);
    hero->UpdateStats(false);
    EXPECT_FLOAT_EQ(motor->SuperFlySpeed, motor->SuperFlyDefaultSpeed * 1.2f);
    EXPECT_FLOAT_EQ(motor->SuperFlyBackwardsSpeed, motor->SuperFlyDefaultSpeed * 0.6f);
    EXPECT_FLOAT_EQ(motor->SuperFlyStrafeSpeed, motor->SuperFlyDefaultSpeed * 0.6f);
    EXPECT_FLOAT_EQ(motor->SuperFlySprintSpeed, motor->SuperFlyDefaultSprintSpeed * 1.2f);
    EXPECT_FLOAT_EQ(motor->meleeWeaponAttackSpeedMultipler, 1.2f);
}

// A hero put away lying in flight comes back upright.
TEST_F(PlayerStepTest, TheHeroStandsUprightWhenEnabledAgain)
{
    Hero();
    auto* capsule = hero->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    capsule->SetDirection(2);
    capsule->SetCenter({0, 0.55f, 0});
    hero->gameObject().SetActive(false);
    hero->gameObject().SetActive(true);
    EXPECT_EQ(capsule->Direction(), 1);
    EXPECT_EQ(capsule->Center(), Vector3(0, 1, 0));
}

// Sprinting ahead spends its cost per second and pauses the refill; standing still it refills after the
// pause; a jump costs its own amount.
TEST_F(PlayerStepTest, StaminaIsSpentBySprintAndJumpAndRegainedAfterAPause)
{
    Hero();
    Steps(10);
    hero->StaminaPerSprint = 10.0f; // large enough to measure over a second
    Slot(InputType::Move, Vector2{0, 1});
    Slot(InputType::Sprint, true);
    Steps(50);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Sprint);
    EXPECT_NEAR(Stamina(), 90.0f, 0.5f);
    EXPECT_FLOAT_EQ(hero->StaminaRefillDelay, Player::StaminaRefillDelayTimeout);

    Release(InputType::Sprint);
    Release(InputType::Move);
    Steps(100); // the pause of 1.5 s, and the body comes to rest
    const float rested = Stamina();
    Steps(50);
    EXPECT_NEAR(Stamina() - rested, 100.0f / 60.0f, 0.1f);

    const float before = Stamina();
    hero->ChangeStaminaForJump();
    EXPECT_NEAR(Stamina(), before - 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hero->StaminaRefillDelay, Player::StaminaRefillDelayTimeout);
}

// With less stamina than a sprint costs the sprint is dropped before the state is chosen, the display hears
// of the cost, nothing is spent; a sprint with the stick released runs straight ahead.
TEST_F(PlayerStepTest, ASprintNeedsItsCostAndRunsStraightAhead)
{
    Hero();
    Steps(10);
    stats->stamina.Set(0.3f);
    display->changes.clear();
    Slot(InputType::Sprint, true);
    Steps(1);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Default);
    EXPECT_FALSE(hero->MotorInput().sprint);
    EXPECT_NEAR(Stamina(), 0.3f, 1e-3f);
    ASSERT_FALSE(display->changes.empty());
    EXPECT_FLOAT_EQ(display->changes.back(), 0.4f);

    stats->stamina.Setup();
    Steps(1);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Sprint);
    EXPECT_TRUE(hero->MotorInput().sprint);
    EXPECT_EQ(hero->CurrentInputs().moveInput, (Vector2{0, 1}));
    EXPECT_EQ(hero->MotorInput().inputMove, (Vector3{0, 1, 0}));
    // The camera looks along +z: straight ahead of it.
    EXPECT_NEAR(hero->MotorInput().camMove.z, 1.0f, 1e-4f);
}

// Each move state asks the camera for its configuration once, when it is entered; a sprint shakes the camera
// until it ends.
TEST_F(PlayerStepTest, MoveStatesSwitchTheCameraConfiguration)
{
    Hero();
    Steps(10);
    mode->configs.clear();
    auto* shake = Game::Character::CameraEffects::EffectManager::Instance()
                      ->Create<Game::Character::CameraEffects::SprintShake>();

    Slot(InputType::Crouch, true);
    Steps(3);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Crouch);
    EXPECT_TRUE(hero->MotorInput().crouch);
    Release(InputType::Crouch);
    Slot(InputType::Move, Vector2{0, 1});
    Slot(InputType::Sprint, true);
    Steps(3);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Sprint);
    EXPECT_TRUE(shake->Playing);
    EXPECT_TRUE(shake->Loop);
    Release(InputType::Sprint);
    Steps(3);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Default);
    EXPECT_FALSE(shake->Playing);
    EXPECT_EQ(mode->configs, (std::vector<std::string>{"Crouch", "Sprint", "Default"}));
}

// Sprint in the air is the resting state: a sprint on foot needs the ground.
TEST_F(PlayerStepTest, ASprintInTheAirStaysDefault)
{
    Hero({0, 5, 0});
    Slot(InputType::Sprint, true);
    Steps(5);
    EXPECT_FALSE(motor->AnimOnGround());
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Default);
}

// A held fly button toggles the resting state at most once per 0.3 s, and the state follows it once the
// button is let go.
TEST_F(PlayerStepTest, AHeldFlyButtonTogglesFlightAtMostEveryThirdOfASecond)
{
    Hero();
    motor->UseSuperFly = true;
    Steps(20);
    Slot(InputType::Fly, true);
    Steps(1);
    EXPECT_TRUE(hero->IsFlying());
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Default);
    Steps(10); // 0.2 s held: no second toggle
    EXPECT_TRUE(hero->IsFlying());
    Release(InputType::Fly);
    Steps(1);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Fly);
    EXPECT_TRUE(hero->MotorInput().fly);
    ASSERT_FALSE(mode->configs.empty());
    EXPECT_EQ(mode->configs.back(), "SuperFly");

    Slot(InputType::Fly, true);
    Steps(15); // held past 0.3 s since the first toggle: back on foot, the state left as it was
    EXPECT_FALSE(hero->IsFlying());
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Fly);
    Release(InputType::Fly);
    Steps(1);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Default);
}

// Aiming needs a firearm in hand and frames the camera over the shoulder at once; fire asks the weapon
// controller for an attack, which it only records.
TEST_F(PlayerStepTest, AimNeedsAFirearmAndFireRequestsAnAttack)
{
    Hero();
    auto weapon = [this](auto* made, const char* name) {
        made->gameObject().SetName(name);
        made->gameObject().transform().SetParent(&hero->transform(), false);
        return made;
    };
    GameObject* fistsObject = GameObject::Create("Fists");
    fistsObject->SetActive(false);
    auto* fists = weapon(fistsObject->AddComponent<Game::Weapons::MeleeWeapon>(), "Fists");
    GameObject* pistolObject = GameObject::Create("Pistol");
    pistolObject->SetActive(false);
    auto* pistol = weapon(pistolObject->AddComponent<Game::Weapons::RangedWeapon>(), "Pistol");
    pistol->RangedWeaponType = Game::Weapons::RangedWeaponType::Pistol;
    pistol->AttackDelay = 0.25f;
    pistol->AmmoCartridgeCapacity = 10;
    pistol->AmmoOutOfCartridgeCount = 30;
    auto* controller = hero->gameObject().AddComponent<Game::Weapons::WeaponController>();
    controller->WeaponSet.Slots.push_back({});
    controller->WeaponSet.Slots.back().WeaponInstance = fists;
    controller->Initialization();
    Steps(10);
    mode->configs.clear();

    Slot(InputType::Aim, true);
    Steps(2);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Default);

    controller->AddWeaponInList(pistol);
    controller->InitWeapon(static_cast<int>(controller->Weapons.size()) - 1);
    Steps(2);
    EXPECT_EQ(hero->CurrentMoveState(), MoveState::Aim);
    EXPECT_TRUE(hero->MotorInput().AttackState->Aim);
    EXPECT_EQ(mode->configs, (std::vector<std::string>{"Aim"}));
    EXPECT_EQ(controller->AttackRequest().AttackMethod, Game::Weapons::AttackMethod::None);

    Steps(15); // past the weapon's delay from the start
    Slot(InputType::Fire, true);
    Steps(1);
    EXPECT_NE(controller->AttackRequest().AttackMethod, Game::Weapons::AttackMethod::None);
}

// The motor's record: the stick turned by the camera, walk halving it (and WalkByDefault swapping the two),
// jump, reset and the look point far along the look vector.
TEST_F(PlayerStepTest, TheRecordHandedToTheMotor)
{
    Hero();
    Steps(5);
    Slot(InputType::Move, Vector2{1, 0});
    Slot(InputType::Jump, true);
    Steps(1);
    const auto& sent = hero->MotorInput();
    EXPECT_NEAR(sent.camMove.x, 1.0f, 1e-4f);
    EXPECT_NEAR(sent.camMove.z, 0.0f, 1e-4f);
    EXPECT_EQ(sent.inputMove, (Vector3{1, 0, 0}));
    EXPECT_TRUE(sent.jump);
    EXPECT_FALSE(sent.crouch);
    EXPECT_FALSE(sent.die);
    EXPECT_FALSE(sent.fly);
    EXPECT_NE(sent.AttackState, nullptr);
    const Vector3 look = hero->transform().Position() + hero->LookVector() * 100.0f;
    EXPECT_NEAR((sent.lookPos - look).Magnitude(), 0.0f, 1e-3f);

    Release(InputType::Jump);
    const struct {
        bool walkSlot;
        bool walkByDefault;
        float length;
    } cases[] = {{false, false, 1.0f}, {true, false, 0.5f}, {false, true, 0.5f}, {true, true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "walk " << c.walkSlot << ", by default " << c.walkByDefault);
        hero->WalkByDefault = c.walkByDefault;
        Slot(InputType::Walk, c.walkSlot);
        Steps(1);
        EXPECT_NEAR(hero->MotorInput().camMove.Magnitude(), c.length, 1e-4f);
    }
}

// A camera looking back at the hero gives a look vector turned to the hero's side.
TEST_F(PlayerStepTest, TheLookVectorNeverPointsBehindTheHero)
{
    Hero();
    Steps(1);
    Transform& camera = *cameras->MainCameraTransform();
    camera.SetForward({0, 0, -1});
    EXPECT_NEAR(hero->LookVector().z, 1.0f, 1e-4f);
    camera.SetForward(Vector3(1, 0, 1).Normalized());
    EXPECT_NEAR(hero->LookVector().x, std::sqrt(0.5f), 1e-4f);
}

// Landing speed to damage: nothing up to 10 m/s, then (speed - 10)² × mass / 75; a hurt landing knocks the
// hero down, one in water neither hurts nor knocks down.
TEST_F(PlayerStepTest, FallDamageGrowsWithTheSquareOfTheSpeedOverTen)
{
    const struct {
        const char* name;
        float speed;
        bool inWater;
        float damage;
    } cases[] = {{"ten exactly", 10.0f, false, 0.0f},
                 {"fifteen", 15.0f, false, 25.0f * 70.0f / 75.0f},
                 {"twenty", 20.0f, false, 100.0f * 70.0f / 75.0f},
                 {"into water", 20.0f, true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        World();
        Hero();
        Steps(2);
        hero->IsInWater = c.inWater;
        hero->OnFallImpact({0, -c.speed, 0});
        EXPECT_NEAR(100.0f - hero->Health.Current, c.damage, 1e-3f);
        EXPECT_EQ(hero->CurrentRagdoll() != nullptr, c.damage > 0.0f);
        EXPECT_FALSE(hero->IsDead());
    }
}

// With the super landing on, a fast landing hurts nothing and sets off the blast from the pool on the ground
// below the hero: the hero owns it, it hurts a bystander and spares him. Switched off again, the same landing
// hurts.
TEST_F(PlayerStepTest, ASuperLandingBlastsInsteadOfHurting)
{
    GameObject* managers = GameObject::Create("Pool");
    managers->AddComponent<Game::GlobalComponent::PoolManager>();
    // A hit with an owner raises an alarm, which asks the relations.
    managers->AddComponent<Game::FactionsManager>()->m_RelationManager =
        Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    GameObject* blast = GameObject::Create("Blast");
    blast->AddComponent<BlastMarker>();
    auto* explosion = blast->AddComponent<Game::Combat::Explosion>();
    explosion->ExplosionRange = 10.0f;
    explosion->MaxDamage = 50.0f;
    blast->SetActive(false);
    GameObject* bystander = GameObject::Create("Bystander");
    // Its nearest point is 2.5 m from where the blast should go off (0.03 m above the ground under the hero).
    bystander->transform().SetPosition({5, 2.53f, 4});
    bystander->AddComponent<BoxCollider>();
    auto* struck = bystander->AddComponent<Game::Character::HitEntity>();
    struck->Initialization(true, false);
    Hero({3, 0, 4});
    hero->LandingExplosionPrefab = blast;
    hero->UseSuperLandingExplosion = true;
    Steps(110); // past the level's first 2 s
    Game::Character::Abilities::SuperLandingAbility::SetEnabled(true, *motor);
    motor->OnFallImpactCallback.Invoke({0, -20, 0});
    Game::Character::Abilities::SuperLandingAbility::SetEnabled(false, *motor);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f) << "spared by his own blast";
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
    EXPECT_NEAR(100.0f - struck->Health.Current, 50.0f * (1.0f - 2.5f / 10.0f), 1e-2f) << "the blast's place";
    EXPECT_EQ(struck->LastHitOwner.Get(), hero);
    EXPECT_EQ(struck->LastDamageType, Game::Character::DamageType::Explosion);
    std::vector<BlastMarker*> copies = FindObjectsOfType<BlastMarker>(true);
    std::erase_if(copies, [&](const BlastMarker* copy) { return &copy->gameObject() == blast; });
    ASSERT_FALSE(copies.empty());
    for (const BlastMarker* copy : copies)
        EXPECT_FALSE(copy->gameObject().ActiveSelf()) << "back in the pool once it went off";

    motor->OnFallImpactCallback.Invoke({0, -20, 0});
    EXPECT_LT(hero->Health.Current, 100.0f);
}

// A fast fall with room below glides: the camera switches to the fly mode once for the whole glide and goes
// back to its start mode on landing.
TEST_F(PlayerStepTest, AGlideFlipsTheCameraToTheFlyModeOnceAndLandingBringsItBack)
{
    Hero({0, 30, 0});
    Steps(1);
    ASSERT_EQ(cameras->GetCurrentCameraMode(), mode);
    motor->GetComponent<Rigidbody>()->SetVelocity({0, -12, 0});
    Steps(1);
    ASSERT_TRUE(motor->IsGliding());
    EXPECT_EQ(cameras->GetCurrentCameraMode(), flyMode);
    Steps(20);
    EXPECT_TRUE(motor->IsGliding());
    EXPECT_EQ(flyMode->activations, 1);
    bool landed = false;
    for (int i = 0; i < 200 && !landed; ++i) {
        Steps(1);
        landed = !motor->IsGliding();
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), mode);
    EXPECT_EQ(flyMode->activations, 1);
}

// A landing that kills leaves the final ragdoll: no stand-up component is put into it.
TEST_F(PlayerStepTest, AFatalLandingLeavesTheFinalRagdoll)
{
    GameObject::Create("Pool")->AddComponent<Game::GlobalComponent::PoolManager>();
    GameObject* wakeUp = GameObject::Create("WakeUp");
    wakeUp->SetActive(false);
    Hero();
    hero->RagdollWakeUper = wakeUp;
    Steps(2);
    hero->OnFallImpact({0, -25, 0}); // 15² × 70 / 75 = 210
    ASSERT_TRUE(hero->IsDead());
    const Transform* hips = hero->GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    for (const Transform* child : hips->Children())
        EXPECT_EQ(child->gameObject().Name().find("WakeUp"), std::string::npos);
}

// Dropped from a height, the hero lands through the motor: a low drop is harmless, a high one hurts.
TEST_F(PlayerStepTest, FallsFromAHeightHurtOnlyWhenHighEnough)
{
    const struct {
        float height;
        bool hurts;
    } cases[] = {{2.0f, false}, {12.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Fresh();
        World();
        Hero({0, c.height, 0});
        Steps(150);
        const float damage = 100.0f - hero->Health.Current;
        EXPECT_EQ(damage > 0.0f, c.hurts);
        EXPECT_EQ(hero->CurrentRagdoll() != nullptr, c.hurts);
        if (c.hurts) {
            // About 15.3 m/s at the ground, sampled up to five steps before.
            EXPECT_GT(damage, 5.0f);
            EXPECT_LT(damage, 35.0f);
        }
    }
}

// Swimming drains stamina; swimming without stamina drowns the hero in DamagePerDrow seconds.
TEST_F(PlayerStepTest, SwimmingDrainsStaminaAndWithoutItTheHeroDrowns)
{
    // Away from the floor: the origin marks the surface, the volume hangs below it.
    BoxCollider& water = SceneryBox("Pool", {0, 0, 300}, {20, 20, 20}, "Water");
    water.SetTrigger(true);
    water.SetCenter({0, -10, 0});
    Hero({0, -3, 300});
    auto* sensor = hero->gameObject().GetComponent<Game::Character::SurfaceSensor>();
    hero->Health.Setup();
    Steps(5);
    ASSERT_TRUE(sensor->InWater());
    ASSERT_TRUE(hero->IsSwiming);
    hero->StaminaPerSwim = 10.0f;
    const float before = Stamina();
    Steps(50);
    EXPECT_NEAR(before - Stamina(), 10.0f, 0.5f);
    EXPECT_FALSE(hero->IsDrowning);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);

    stats->stamina.Set(0.0f);
    Steps(50);
    EXPECT_TRUE(hero->IsDrowning);
    EXPECT_NEAR(100.0f - hero->Health.Current, 10.0f, 0.5f);
}

// Held, the reset slot brings the hero back to full health on every step, and out of death too.
TEST_F(PlayerStepTest, TheResetSlotHealsOnEveryStepItIsHeld)
{
    Hero();
    Steps(5);
    Slot(InputType::Reset, true);
    for (int i = 0; i < 3; ++i) {
        hero->OnHit(Game::Character::DamageType::Bullet, nullptr, 30.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
        EXPECT_FLOAT_EQ(hero->Health.Current, 70.0f);
        Steps(1);
        EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
        EXPECT_TRUE(hero->MotorInput().reset);
    }
    Release(InputType::Reset);

    hero->OnHit(Game::Character::DamageType::Bullet, nullptr, 500.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    ASSERT_TRUE(hero->IsDead());
    EXPECT_NE(hero->CurrentRagdoll(), nullptr);
    EXPECT_FALSE(hero->gameObject().ActiveSelf());
    hero->Resurrect(true);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
    EXPECT_TRUE(hero->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(Stamina(), 100.0f);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), mode);
    ASSERT_FALSE(mode->configs.empty());
    EXPECT_EQ(mode->configs.back(), "Default");
    EXPECT_EQ(motor->CurAnimState(), AnimState::Move);
    EXPECT_EQ(miniMap->Target.Get(), &hero->gameObject());
}

// Above the flight ceiling the hero loses OverHighDamagePerTic health a second.
TEST_F(PlayerStepTest, FlyingAboveTheCeilingHurts)
{
    SceneryBox("Ledge", {0, 4.5f, 0}, {4, 1, 4}, "Terrain");
    Hero({0, 5, 0});
    motor->MaxHigh = 3.0f;
    Steps(5);
    EXPECT_FALSE(danger->Panel->ActiveSelf());
    hero->defMoveState = MoveState::Fly;
    const float before = hero->Health.Current;
    Steps(50);
    EXPECT_NEAR(before - hero->Health.Current, 25.0f, 0.6f);
    EXPECT_TRUE(danger->IsActive());
    EXPECT_TRUE(danger->Panel->ActiveSelf());
    hero->defMoveState = MoveState::Default;
    const float after = hero->Health.Current;
    Steps(10);
    EXPECT_FLOAT_EQ(hero->Health.Current, after);
    EXPECT_FALSE(danger->Panel->ActiveSelf());
}

// The trace reads the hero in play.
TEST_F(PlayerStepTest, TheHeroIsTheTracedHero)
{
    Hero({1, 0, 2});
    Steps(5);
    const auto* traced = Game::Character::TracedHero::Current();
    ASSERT_EQ(traced, hero);
    EXPECT_EQ(traced->TraceMoveState(), "Default");
    EXPECT_FLOAT_EQ(traced->TraceHealth(), 100.0f);
    EXPECT_FLOAT_EQ(traced->TraceStamina(), 100.0f);
    std::vector<std::string> states;
    traced->TraceAnimatorStates(states);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states[0], "Grounded");
    Object::Destroy(&hero->gameObject());
    Steps(1);
    EXPECT_EQ(Game::Character::TracedHero::Current(), nullptr);
}

} // namespace PlayerStepTesting
