// The hero set-up: the scene's hero taken as the default one, switching to another hero template and back,
// and what the set-up wires into the camera, the minimap and the on-screen controls.
#include "src/character/PlayerManager.h"

#include "support/CameraRigTest.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/camera/config/FPSConfig.h"
#include "src/camera/config/ThirdPersonConfig.h"
#include "src/camera/modes/FPSCameraMode.h"
#include "src/camera/modes/ThirdPersonCameraMode.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerSetuper.h"
#include "src/character/PlayerSetuperHelper.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/core/CharacterStatDisplay.h"
#include "src/core/ControlsType.h"
#include "src/core/PoolManager.h"
#include "src/map/MiniMap.h"
#include "src/progress/StatsManager.h"
#include "src/progress/StuffHelper.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/UIMarkManager.h"
#if CITY_DEVELOPMENT_TOOLS
#include "src/tools/PlayerSwitchTest.h"
#endif
#include "src/weapons/WeaponController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "support/TestProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game::Character::CharacterController;
using Game::GlobalComponent::ControlsType;
using engine::GameObject;
using engine::Vector3;

namespace {

// The shipped hero standing in a world with the game camera (third person to start with, a first-person mode
// beside it), the interface, the minimap and the player manager that takes the hero up when it wakes.
class PlayerManagerTest : public CameraRigTest {
protected:
    // The order matters. Camera modes, interface and managers come first, then the hero with its
    // widgets wired, and the player manager last, because it looks for the hero and the rest of
    // the world when it wakes.
    PlayerManagerTest()
    {
        GameObject* fps = Child("FPS");
        fps->AddComponent<Game::Character::Config::FPSConfig>();
        fpsMode = fps->AddComponent<Game::Character::Modes::FPSCameraMode>();
        thirdPerson = &StartMode<Game::Character::Modes::ThirdPersonCameraMode, Game::Character::Config::ThirdPersonConfig>(
            "ThirdPerson", {});
        ui = GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/UI"));

        GameObject* managers = GameObject::Create("Managers");
        // The managers are put together asleep and wake in one go, once all of them are on the
        // object.
        managers->SetActive(false);
        managers->AddComponent<Game::GlobalComponent::PoolManager>();
        managers->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
        interactions = managers->AddComponent<Game::Character::PlayerInteractionsManager>();
        miniMap = managers->AddComponent<Game::MapStuff::MiniMap>();
        managers->SetActive(true);

        // A yaw of 90 degrees turns forward from +z to +x, which is why a later test expects a
        // switched hero to face Vector3::Right().
        hero = GameObject::Instantiate(HeroTemplate(), {10, 0, 20}, engine::Quaternion::Euler(0, 90, 0));
        // Well below full, so that a reading of 100 later proves the hero was initialised and did
        // not merely keep its template value.
        hero->GetComponent<Player>()->Health.Current = 30.0f;
        auto* weapons = hero->GetComponent<Game::Weapons::WeaponController>();
        // The ammunition text and weapon picture are wired to the scene's hero only; a hero
        // switched in has to get them from him.
        weapons->AmmoText = ui->transform().Find("Canvas/Game/Weapon/AmmoText")->gameObject().GetComponent<engine::ui::Text>();
        weapons->WeaponImage = ui->transform().Find("Canvas/Game/Weapon/WeaponImage")->gameObject().GetComponent<engine::ui::Image>();
        GameObject* owner = GameObject::Create("PlayerManager");
        // The owner is already active, so the manager wakes within this call and the hero must be
        // complete by now.
        playerManager = owner->AddComponent<PlayerManager>();
    }

    static GameObject& HeroTemplate() { return *engine::Resources::LoadPrototype("Prefabs/Hero"); }
    // The shipped hero template with its set-up component changed by `tune`.
    static GameObject& HeroVariant(const std::function<void(PlayerSetuperHelper&)>& tune)
    {
        GameObject& variant = HeroTemplate();
        // `tune` works on the very object that LoadPrototype returned; nothing is copied here. The
        // switch that follows makes its hero from this changed template.
        tune(*variant.GetComponent<PlayerSetuperHelper>());
        return variant;
    }
    // Tells whether the widget's own active flag is set, whatever the state of its parents: a
    // button in a hidden panel still counts as shown. A path that is not found fails the test and
    // gives false.
    bool Shown(const std::string& path) const
    {
        engine::Transform* widget = ui->transform().Find(path);
        EXPECT_NE(widget, nullptr) << path;
        return widget && widget->gameObject().ActiveSelf();
    }
    // The manager must have a hero in play, as the reference is not checked here.
    GameObject* CurrentHero() const { return &playerManager->Player->gameObject(); }

    TestProfile profile;
    Game::Character::Modes::FPSCameraMode* fpsMode = nullptr;
    Game::Character::Modes::ThirdPersonCameraMode* thirdPerson = nullptr;
    GameObject* ui = nullptr;
    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    Game::MapStuff::MiniMap* miniMap = nullptr;
    GameObject* hero = nullptr;
    PlayerManager* playerManager = nullptr;
};

} // namespace

// Until the first switch, each current part and its default counterpart are the same object on the
// scene's hero. The test pins that down, since the switching and resetting tests start from this
// state.
TEST_F(PlayerManagerTest, TheSceneHeroBecomesTheInitialisedDefaultHeroWithAnInactiveRagdollCopy)
{
    Player* player = hero->GetComponent<Player>();
    EXPECT_EQ(&PlayerManager::Instance(), playerManager);
    EXPECT_EQ(playerManager->Player.Get(), player);
    EXPECT_EQ(playerManager->DefaulPlayer(), player);
    EXPECT_TRUE(playerManager->PlayerIsDefault());
    EXPECT_TRUE(playerManager->IsOriginalPlayer());
    EXPECT_EQ(playerManager->AnimationController.Get(), hero->GetComponent<AnimationController>());
    EXPECT_EQ(playerManager->WeaponController.Get(), hero->GetComponent<Game::Weapons::WeaponController>());
    EXPECT_EQ(playerManager->DefaultWeaponController(), playerManager->WeaponController.Get());
    EXPECT_FALSE(playerManager->WeaponIsRecharging());
    EXPECT_EQ(playerManager->CurrentStuffHelper.Get(), hero->GetComponent<Game::StuffHelper>());
    EXPECT_EQ(playerManager->CurrentActionController.Get(),
              hero->GetComponent<Game::Character::PlayerActions::PlayerActionController>());
    EXPECT_EQ(playerManager->GetDefaultHelper(), hero->GetComponent<PlayerSetuperHelper>());
    EXPECT_EQ(interactions->Player(), player);
    // The initializer ran: health and stamina are full from the stat table.
    EXPECT_EQ(player->Health.Current, 100.0f);
    // The stats are reached through a reference, so the test stops here if it is empty instead of
    // reading through it.
    ASSERT_NE(player->stats.Get(), nullptr);
    EXPECT_EQ(player->stats->stamina.Current, 100.0f);
    EXPECT_EQ(player->stats->stamina.Max, 100.0f);

    // The ragdoll is made ahead of need and kept inactive. Finding the hips under metarig shows
    // that it is a figure with bones and not an empty object.
    GameObject* ragdoll = playerManager->PlayerRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FALSE(ragdoll->ActiveSelf());
    EXPECT_NE(ragdoll->transform().Find("metarig/hips"), nullptr);
    EXPECT_EQ(playerManager->PlayerAsTarget(), player);
}

// The copy made at set-up is the one put to use: the hero's current ragdoll has to be the same
// object as before, now switched on, and not a second instance.
TEST_F(PlayerManagerTest, TheHerosRagdollIsTheManagersCopy)
{
    Player* player = hero->GetComponent<Player>();
    GameObject* copy = playerManager->PlayerRagdoll();
    Step();
    player->ReplaceOnRagdoll(false, false);
    EXPECT_EQ(player->CurrentRagdoll(), copy);
    EXPECT_TRUE(copy->ActiveSelf());
}

TEST_F(PlayerManagerTest, ResettingWithTheDefaultHeroInPlayChangesNothing)
{
    GameObject* ragdoll = playerManager->PlayerRagdoll();
    // The empty camera target serves as a marker. A reset that does its full work points the
    // camera at the hero again, so a target that is still null shows that this one returned
    // without touching anything.
    manager->SetCameraTarget(nullptr);
    playerManager->ResetPlayer();
    EXPECT_EQ(CurrentHero(), hero);
    EXPECT_TRUE(hero->ActiveSelf());
    EXPECT_EQ(playerManager->PlayerRagdoll(), ragdoll);
    EXPECT_EQ(manager->CameraTarget.Get(), nullptr);
}

// Covers everything a switch hands over. Place, heading, widgets, camera and minimap pass to the
// new hero, while health values and ragdoll are its own.
TEST_F(PlayerManagerTest, ASwitchedHeroStandsWhereTheOldOneStoodAndTakesTheCameraMinimapAndHealthBar)
{
    Player* defaultHero = hero->GetComponent<Player>();
    // Moved away from where the fixture put him, so the new hero must take the old one's present
    // position and not the starting one.
    hero->transform().SetPosition({3, 1, -7});
    GameObject* defaultRagdoll = playerManager->PlayerRagdoll();

    playerManager->SwitchPlayer(HeroTemplate());
    GameObject* switched = CurrentHero();
    // The checks below compare old with new and would mean nothing if both were the same object.
    ASSERT_NE(switched, hero);
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_FALSE(playerManager->PlayerIsDefault());
    EXPECT_FALSE(playerManager->IsOriginalPlayer());
    EXPECT_EQ(playerManager->DefaulPlayer(), defaultHero);
    EXPECT_EQ(Vector3::Distance(switched->transform().Position(), {3, 1, -7}), 0.0f);
    EXPECT_LT(Vector3::Angle(switched->transform().Forward(), Vector3::Right()), 0.01f);

    EXPECT_EQ(playerManager->AnimationController.Get(), switched->GetComponent<AnimationController>());
    // The switched hero's weapons show in the default hero's ammunition text and weapon picture.
    const auto* defaultWeapons = hero->GetComponent<Game::Weapons::WeaponController>();
    Game::Weapons::WeaponController* weapons = playerManager->WeaponController.Get();
    ASSERT_EQ(weapons, switched->GetComponent<Game::Weapons::WeaponController>());
    EXPECT_EQ(weapons->AmmoText.Get(), defaultWeapons->AmmoText.Get());
    EXPECT_EQ(weapons->WeaponImage.Get(), defaultWeapons->WeaponImage.Get());
    // Two empty references would also compare equal above, so the text must be shown to exist.
    EXPECT_NE(weapons->AmmoText.Get(), nullptr);
    EXPECT_EQ(playerManager->CurrentStuffHelper.Get(), switched->GetComponent<Game::StuffHelper>());
    EXPECT_EQ(interactions->Player(), playerManager->Player.Get());
    EXPECT_EQ(manager->CameraTarget.Get(), &switched->transform());
    EXPECT_EQ(miniMap->Target.Get(), switched);
    // Both heroes refer to the same health bar; only the one in play is active.
    EXPECT_EQ(playerManager->Player->Health.StatDisplay.Get(), defaultHero->Health.StatDisplay.Get());
    // A fresh hero from the template: its own health, full.
    EXPECT_EQ(playerManager->Player->Health.Current, playerManager->Player->Health.Max);

    GameObject* ragdoll = playerManager->PlayerRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    // There are now two ragdolls, the default hero's and the new one's, and both wait inactive.
    EXPECT_NE(ragdoll, defaultRagdoll);
    EXPECT_FALSE(ragdoll->ActiveSelf());
    EXPECT_FALSE(defaultRagdoll->ActiveSelf());
    // The shipped template asks for the third-person mode that is already running, so the switch
    // leaves the mode as it was.
    EXPECT_EQ(manager->GetCurrentCameraMode(), thirdPerson);
}

// A switched hero takes the default hero's stamina bar and its sprint, rope and fly buttons; the rope and fly
// buttons show only for a hero with those abilities, and come back with the default hero.
TEST_F(PlayerManagerTest, ASwitchedHeroTakesTheStaminaBarAndShowsTheButtonsOfItsAbilities)
{
    const Player* defaultHero = hero->GetComponent<Player>();
    auto* defaultMotor = hero->GetComponent<AnimationController>();
    // The bar has to be wired before the switch, since it is handed over from the default hero.
    // The check below keeps the later comparison from passing on two nulls.
    defaultHero->stats->stamina.StatDisplay =
        ui->transform().Find("Canvas/Game/Stats/StaminaBar")->gameObject().GetComponent<Game::Combat::CharacterStatDisplay>();
    ASSERT_NE(defaultHero->stats->stamina.StatDisplay.Get(), nullptr);
    // Plain objects are enough for the buttons, as the test only follows which object is passed on
    // and whether it is active.
    GameObject* sprint = GameObject::Create("SprintButton");
    GameObject* rope = GameObject::Create("RopeButton");
    GameObject* fly = GameObject::Create("FlyButton");
    defaultMotor->SprintButton = sprint;
    defaultMotor->ShootRopeButtons = {rope};
    defaultMotor->FlyInputs = {fly};

    // One ability is taken away and the other set, so the switch has to hide one button and show
    // the other.
    playerManager->SwitchPlayer(HeroVariant([](PlayerSetuperHelper& h) {
        h.Rope = false;
        h.SuperFly = true;
    }));
    const Player* switched = playerManager->Player.Get();
    ASSERT_NE(switched, defaultHero);
    ASSERT_NE(switched->stats.Get(), nullptr);
    EXPECT_EQ(switched->stats->stamina.StatDisplay.Get(), defaultHero->stats->stamina.StatDisplay.Get());
    EXPECT_EQ(switched->stats->stamina.Current, switched->stats->stamina.Max);
    const AnimationController* motor = playerManager->AnimationController.Get();
    EXPECT_EQ(motor->SprintButton.Get(), sprint);
    // The size is asserted before the first element is read.
    ASSERT_EQ(motor->ShootRopeButtons.size(), 1u);
    EXPECT_EQ(motor->ShootRopeButtons[0].Get(), rope);
    ASSERT_EQ(motor->FlyInputs.size(), 1u);
    // Both motors refer to the same button objects. Hiding the rope button for this hero therefore
    // hides it for the default one too, and the reset has to show it again.
    EXPECT_FALSE(rope->ActiveSelf());
    EXPECT_TRUE(fly->ActiveSelf());

    playerManager->ResetPlayer();
    EXPECT_TRUE(rope->ActiveSelf()); // the shipped hero ropes and flies
    EXPECT_TRUE(fly->ActiveSelf());
}

// Default hero and ragdoll are only switched off by a switch, because a reset needs them again. A
// switched hero has no such use and goes with its ragdoll at the next switch.
TEST_F(PlayerManagerTest, SwitchingAgainDestroysTheFirstSwitchedHeroAndRagdollButKeepsTheDefaultOnes)
{
    GameObject* defaultRagdoll = playerManager->PlayerRagdoll();
    playerManager->SwitchPlayer(HeroTemplate());
    // A Ref turns false once its object is destroyed, whereas a plain pointer would be left
    // dangling and could not be tested.
    const engine::Ref<GameObject> first = CurrentHero();
    const engine::Ref<GameObject> firstRagdoll = playerManager->PlayerRagdoll();
    playerManager->SwitchPlayer(HeroTemplate());
    // A frame runs before the references are read, so a destruction put off until the frame's end
    // has taken place.
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstRagdoll);
    ASSERT_TRUE(playerManager->Player);
    EXPECT_TRUE(CurrentHero()->ActiveSelf());
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_FALSE(defaultRagdoll->ActiveSelf());
    EXPECT_NE(playerManager->PlayerRagdoll(), defaultRagdoll);
}

// The way back mirrors the switch: the default hero takes over the pose of the one he replaces,
// and each current part has to be his own again.
TEST_F(PlayerManagerTest, ResettingBringsTheDefaultHeroBackWhereTheSwitchedOneStands)
{
    Player* defaultHero = hero->GetComponent<Player>();
    GameObject* defaultRagdoll = playerManager->PlayerRagdoll();
    // A first-person hero, so that the return to third person at the end is a real change of mode.
    playerManager->SwitchPlayer(HeroVariant([](PlayerSetuperHelper& h) { h.CameraModeType = Game::Character::Modes::Type::FPS; }));
    const engine::Ref<GameObject> switched = CurrentHero();
    const engine::Ref<GameObject> switchedRagdoll = playerManager->PlayerRagdoll();
    // Position and heading are changed after the switch, so the default hero can match them only
    // by taking the switched hero's present pose, not by keeping the one he had.
    switched->transform().SetPosition({-4, 2, 6});
    switched->transform().SetForward(Vector3::Back());
    // The precondition for the mode checks at the end: without it they would hold even if the
    // reset did nothing to the camera.
    ASSERT_EQ(manager->GetCurrentCameraMode(), fpsMode);

    playerManager->ResetPlayer();
    Step();
    EXPECT_FALSE(switched);
    EXPECT_FALSE(switchedRagdoll);
    EXPECT_TRUE(hero->ActiveSelf());
    EXPECT_EQ(playerManager->Player.Get(), defaultHero);
    EXPECT_TRUE(playerManager->IsOriginalPlayer());
    EXPECT_EQ(Vector3::Distance(hero->transform().Position(), {-4, 2, 6}), 0.0f);
    EXPECT_LT(Vector3::Angle(hero->transform().Forward(), Vector3::Back()), 0.01f);
    // Every part is the default hero's again, the equipment and action triggers too.
    EXPECT_EQ(playerManager->AnimationController.Get(), hero->GetComponent<AnimationController>());
    EXPECT_EQ(playerManager->WeaponController.Get(), playerManager->DefaultWeaponController());
    EXPECT_EQ(playerManager->CurrentStuffHelper.Get(), playerManager->DefaultStuffHelper());
    EXPECT_EQ(playerManager->CurrentActionController.Get(), playerManager->DefaultActionController());
    // The ragdoll is the one from before the switch, not a new copy, and it stays inactive.
    EXPECT_EQ(playerManager->PlayerRagdoll(), defaultRagdoll);
    EXPECT_FALSE(defaultRagdoll->ActiveSelf());
    EXPECT_EQ(interactions->Player(), defaultHero);
    EXPECT_EQ(manager->CameraTarget.Get(), &hero->transform());
    EXPECT_EQ(miniMap->Target.Get(), hero);
    EXPECT_EQ(manager->GetCurrentCameraMode(), thirdPerson);
    // The start mode is checked as well as the running one, since the switch changed both.
    EXPECT_EQ(manager->ActivateModeOnStart.Get(), thirdPerson);
}

// The fixture starts in third person, so both the running mode and the one stored for the start
// must have changed.
TEST_F(PlayerManagerTest, AHeroOfAnotherCameraModeMakesThatModeTheStartMode)
{
    playerManager->SwitchPlayer(HeroVariant([](PlayerSetuperHelper& h) { h.CameraModeType = Game::Character::Modes::Type::FPS; }));
    EXPECT_EQ(manager->ActivateModeOnStart.Get(), fpsMode);
    EXPECT_EQ(manager->GetCurrentCameraMode(), fpsMode);
}

TEST_F(PlayerManagerTest, TheViewCollisionTakesTheSwitchedHerosConfigurationAndTheDefaultOneOnReset)
{
    // The configuration is held by reference, so the same variable shows the mode after the switch
    // and again after the reset.
    auto& config = collision->Configuration();
    playerManager->SwitchPlayer(HeroVariant([](PlayerSetuperHelper& h) { h.CollisionConfigName = "Transformer"; }));
    EXPECT_EQ(config.GetCurrentMode(), "Transformer");
    playerManager->ResetPlayer();
    EXPECT_EQ(config.GetCurrentMode(), "Default");
}

// The helper component is what a switch reads its set-up from, so a template without one is turned
// away before the hero in play is touched.
TEST_F(PlayerManagerTest, ATemplateWithoutASetUpComponentIsRefused)
{
    GameObject* stranger = GameObject::Create("Stranger");
    // The capture has to be in place before the call whose message it is to collect.
    engine::LogCapture log;
    playerManager->SwitchPlayer(*stranger);
    // Exactly one message is expected, and the test stops here if there is none, as the next line
    // reads the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "PlayerManager: the hero template Stranger has no PlayerSetuperHelper");
    EXPECT_EQ(CurrentHero(), hero);
    EXPECT_TRUE(hero->ActiveSelf());
}

// A hero with at least one transformation panel changes shape instead of getting into vehicles.
// Its list decides which panels offer the change, while the get-in and get-out buttons go as a
// whole.
TEST_F(PlayerManagerTest, TransformationPanelsDecideWhichTransformGetInAndGetOutButtonsShow)
{
    const std::string onFoot = std::string(Game::Tools::PlayerSetuper::CharacterControls) + "OnGroundControls/";
    const std::string panels = "Canvas/Game/Controls/";
    // Two panels are listed, Car and Mech, so both listed and unlisted ones can be checked in the
    // same switch.
    playerManager->SwitchPlayer(HeroVariant([](PlayerSetuperHelper& h) {
        h.TransformationControlsPanels = {ControlsType::Car, ControlsType::Mech};
    }));
    EXPECT_TRUE(Shown(onFoot + "Transformation"));
    EXPECT_FALSE(Shown(onFoot + "GetInButton"));
    for (const char* panel : {"Car", "Mech"})
        EXPECT_TRUE(Shown(panels + panel + "/Transformation")) << panel;
    for (const char* panel : {"Moto", "Copter", "Tank"})
        EXPECT_FALSE(Shown(panels + panel + "/Transformation")) << panel;
    // Moto, Copter and Tank are not in the list and still lose their button, as Mech does: it
    // depends on whether the hero transforms at all, not on the single panel.
    for (const char* panel : {"Moto", "Copter", "Mech", "Tank"})
        EXPECT_FALSE(Shown(panels + panel + "/GetOutButton")) << panel;

    // The shipped hero lists no panels, so every button checked above must now be the other way
    // round or stay hidden.
    playerManager->ResetPlayer();
    EXPECT_FALSE(Shown(onFoot + "Transformation"));
    EXPECT_TRUE(Shown(onFoot + "GetInButton"));
    for (const char* panel : {"Car", "Moto", "Copter", "Mech", "Tank"})
        EXPECT_FALSE(Shown(panels + panel + "/Transformation")) << panel;
    for (const char* panel : {"Moto", "Copter", "Mech", "Tank"})
        EXPECT_TRUE(Shown(panels + panel + "/GetOutButton")) << panel;
}

// The target can be set by hand to anything, such as a vehicle. ResetTarget asks for the hero in
// play at that moment, which after a switch is not the default one.
TEST_F(PlayerManagerTest, TheMinimapFollowsWhatItIsGivenAndComesBackToTheHeroInPlay)
{
    GameObject* vehicle = GameObject::Create("Vehicle");
    miniMap->SetTarget(vehicle);
    EXPECT_EQ(miniMap->Target.Get(), vehicle);
    playerManager->SwitchPlayer(HeroTemplate());
    // The switch itself pointed the minimap at the new hero, so the vehicle is set again to give
    // the reset something to undo.
    miniMap->SetTarget(vehicle);
    miniMap->ResetTarget();
    EXPECT_EQ(miniMap->Target.Get(), CurrentHero());
}

// The same line is tested twice, first open and then with a wall across it, so the wall alone
// accounts for the change.
TEST_F(PlayerManagerTest, TheSightLineToAPlaceIsBlockedByWhatStandsBetween)
{
    // The mask names the layers whose colliders can block the view; a wall on a layer outside it
    // would not count.
    playerManager->PlayerSignlineMask = engine::Layers::GetMask({"Default", "Terrain", "ComplexStaticObject"});
    hero->transform().SetPosition({0, 0, 0});
    GameObject* place = GameObject::Create("Place");
    place->transform().SetPosition({0, 0, 10});
    EXPECT_TRUE(playerManager->OnPlayerSignline(place->transform()));
    // One metre thick and centred at z 5, the wall spans z 4.5 to 5.5 and crosses the line from
    // the hero at z 0 to the place at z 10.
    SceneryBox("Wall", {0, 0, 5}, {4, 4, 1});
    // No physics step runs between placing the wall and asking, so the new transform has to be
    // passed to the physics scene by hand.
    engine::Physics::SyncTransforms();
    EXPECT_FALSE(playerManager->OnPlayerSignline(place->transform()));
}

#if CITY_DEVELOPMENT_TOOLS
// The aid adds no switching of its own to check: StartTest must leave the manager with another
// hero, StopTest with the original one.
TEST_F(PlayerManagerTest, TheSwitchingAidSwitchesToItsTemplateAndBack)
{
    auto* aid = GameObject::Create("SwitchTest")->AddComponent<Game::Tools::PlayerSwitchTest>();
    aid->NewPlayerPref = &HeroTemplate();
    aid->StartTest();
    EXPECT_FALSE(playerManager->IsOriginalPlayer());
    aid->StopTest();
    EXPECT_TRUE(playerManager->IsOriginalPlayer());
}
#endif

namespace {

// A model of bones down to both hands, by the paths a hero's figure uses.
GameObject* ModelWithHands(const std::string& name, engine::Transform* parent)
{
    // Builds the bones from the model's root down, once for each hand. The right side creates all
    // eight; the left finds metarig, hips, spine and chest in place and adds four below the chest,
    // twelve in all.
    GameObject* model = GameObject::Create(name);
    if (parent)
        model->transform().SetParent(parent, false);
    for (const char* side : {"R", "L"}) {
        // Each side starts again at the root, so the shared bones are walked twice.
        engine::Transform* bone = &model->transform();
        for (const std::string& part : {std::string("metarig"), std::string("hips"), std::string("spine"), std::string("chest"),
                                        "shoulder." + std::string(side), "upper_arm." + std::string(side),
                                        "forearm." + std::string(side), "hand." + std::string(side)}) {
            engine::Transform* next = bone->Find(part);
            // Creating a bone only where Find gives nothing keeps the trunk single. A second
            // metarig would make a lookup by path find just one of the two arms.
            if (!next) {
                next = &GameObject::Create(part)->transform();
                // With false the new bone keeps its local pose, so it sits exactly on its parent.
                next->SetParent(bone, false);
            }
            bone = next;
        }
    }
    return model;
}

} // namespace

// The new model stands in for the old one under the same parent, takes over its hand placeholders with their
// local poses, and becomes the motor's model.
TEST_F(PlayerManagerTest, ASwitchedModelTakesTheHandPlaceholdersAndBecomesTheMotorsModel)
{
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({3, 0, 4});
    GameObject* old = ModelWithHands("OldModel", &holder->transform());
    // Under the holder at (3, 0, 4) this puts the old model at (3, 1, 4), where the copy has to
    // stand too.
    old->transform().SetLocalPosition({0, 1, 0});
    constexpr const char* RightHand = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R";
    constexpr const char* LeftHand = "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L";
    struct Placeholder {
        const char* hand;
        const char* name;
        Vector3 at;
    };
    // Each placeholder is offset along a different axis, so one that ended up with another's pose
    // would be noticed. Two share the right hand, which shows that more than one is taken from a
    // bone.
    const std::vector<Placeholder> placeholders = {{RightHand, "WeaponsPlaceholder", {0.1f, 0, 0}},
                                                   {RightHand, "HookPlaceholder", {0, 0.2f, 0}},
                                                   {LeftHand, "LeftWeaponsPlaceholder", {0, 0, 0.3f}}};
    for (const Placeholder& p : placeholders) {
        engine::Transform& placeholder = GameObject::Create(p.name)->transform();
        // Parented first, then posed locally, so the offset and the 30 degree yaw are relative to
        // the hand.
        placeholder.SetParent(old->transform().Find(p.hand), false);
        placeholder.SetLocalPosition(p.at);
        placeholder.SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    }
    // The new model has the same bone paths but no placeholders, so those found later can only
    // have come from the old one.
    GameObject* newModel = ModelWithHands("NewModel", nullptr);

    PlayerSetuperHelper& helper = *hero->GetComponent<PlayerSetuperHelper>();
    // The models hang on the holder and not on the hero; the helper is passed for its motor, whose
    // CharacterModel is checked at the end.
    GameObject* copy = Game::Tools::PlayerSetuper::SwitchModel(helper, *newModel, *old);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().Parent(), &holder->transform());
    EXPECT_LT(Vector3::Distance(copy->transform().Position(), old->transform().Position()), 1e-4f);
    for (const Placeholder& p : placeholders) {
        SCOPED_TRACE(p.name);
        engine::Transform* moved = copy->transform().Find(std::string(p.hand) + "/" + p.name);
        // The next lines read through the pointer, so a placeholder that did not arrive ends the
        // test here.
        ASSERT_NE(moved, nullptr);
        EXPECT_LT(Vector3::Distance(moved->LocalPosition(), p.at), 1e-5f);
        EXPECT_NEAR(moved->LocalRotation().EulerAngles().y, 30.0f, 1e-3f);
        // The old hand must have lost it: the placeholder is moved, not duplicated.
        EXPECT_EQ(old->transform().Find(std::string(p.hand) + "/" + p.name), nullptr);
    }
    EXPECT_EQ(helper.AnimationController->CharacterModel.Get(), &copy->transform());
}

// A switch and a reset each point the quest arrow afresh: with no quest marked, a shown mark goes.
TEST_F(PlayerManagerTest, SwitchingAndResettingRefreshTheQuestArrow)
{
    // No quest is ever added in this test, so a refresh finds nothing to point at and hides the
    // mark. The mark starts out active, which makes that visible.
    auto* marks = GameObject::Create("Marks")->AddComponent<Game::GlobalComponent::UIMarkManager>();
    marks->m_StaticMark.mark = GameObject::Create("Mark")->AddComponent<Game::GlobalComponent::UIMarkViewBase>();
    GameObject& mark = marks->m_StaticMark.mark->gameObject();
    playerManager->SwitchPlayer(HeroTemplate());
    EXPECT_FALSE(mark.ActiveSelf());
    // Shown again by hand, because the switch has already hidden it and the reset could not
    // otherwise be seen to do anything.
    mark.SetActive(true);
    playerManager->ResetPlayer();
    EXPECT_FALSE(mark.ActiveSelf());
}
