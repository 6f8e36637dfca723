#include "tests/src/weapons/WeaponTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/StatsManager.h"
#include "src/services/HelpfulAds.h"
#include "src/services/HelpfullAdsManager.h"
#include "src/shop/ShopManager.h"
#include "src/weapons/AmmoManager.h"
#include "src/weapons/EnergyAmmoRangedWeapon.h"
#include "src/weapons/MinigunRangedWeapon.h"

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace engine;
using Game::Weapons::RangedAttackState;
using Game::Weapons::RangedWeapon;

namespace {

class FirearmTest : public weapons_testing::WeaponTestWorld {
protected:
    FirearmTest() { Frames(50); } // past every weapon's delay from the start of the game

    // An ammunition store of one item of type mm9 (ID 9, stacks of 12) holding `stored` rounds.
    Game::Weapons::JointAmmoContainer* AddAmmoStore(int stored)
    {
        Game::ShopManager::SetBIValue(AmmoItemId, stored, false);
        GameObject* root = GameObject::Create("Ammo");
        root->SetActive(false);
        ammoManager = root->AddComponent<Game::AmmoManager>();
        GameObject* child = GameObject::Create("mm9");
        child->transform().SetParent(&root->transform(), false);
        item = child->AddComponent<Game::GameItemAmmo>();
        item->ID = AmmoItemId;
        item->AmmoType = Game::Weapons::AmmoTypes::mm9;
        item->ShopVariables.PerStackAmount = 12;
        auto* container = child->AddComponent<Game::Weapons::JointAmmoContainer>();
        container->GameItemAmmo = item;
        root->SetActive(true);
        return container;
    }
    static int Stored() { return Game::ShopManager::GetBIValue(AmmoItemId, false); }

    Game::StatsManager* GiveStamina(float amount)
    {
        auto* table = hero->gameObject().AddComponent<Game::StatsManager>();
        table->stamina.Setup(amount, 100.0f);
        hero->stats = table;
        return table;
    }

    static constexpr int AmmoItemId = 9;
    Game::AmmoManager* ammoManager = nullptr;
    Game::GameItemAmmo* item = nullptr;
};

TEST_F(FirearmTest, ScatterStaysInsideTheConeAcrossTheMuzzleAndIsNoneAtAngleZero)
{
    auto* pistol = AddPistol();
    Hold(pistol);
    EXPECT_EQ(pistol->GetScatterVector(), Vector3::Zero());
    struct Case {
        float angle;
    };
    for (const Case c : {Case{5.0f}, Case{30.0f}}) {
        pistol->ScatterAngle = c.angle;
        pistol->Awake(); // the cone radius is taken when the weapon starts
        const float radius = std::tan(c.angle * Mathf::Deg2Rad);
        EXPECT_NEAR(pistol->MaxScatterRadius(), radius, 1e-6f) << c.angle;
        float largest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            const Vector3 scatter = pistol->GetScatterVector();
            EXPECT_NEAR(Vector3::Dot(scatter, pistol->Muzzle->Forward()), 0.0f, 1e-5f) << c.angle;
            EXPECT_LE(scatter.Magnitude(), radius + 1e-5f) << c.angle;
            largest = std::max(largest, scatter.Magnitude());
        }
        EXPECT_GT(largest, radius * 0.5f) << c.angle;
    }
}

TEST_F(FirearmTest, ShotsAreSpacedByTheDelayAndAnEmptyCartridgeReloadsAfterTheReloadTime)
{
    auto* pistol = AddPistol(2, 5);
    pistol->RechargeDelay = 1.0f;
    Hold(pistol);
    pistol->Attack(hero);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 1);
    pistol->Attack(hero); // still cooling down
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 1);
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Idle);
    Frames(13); // 0.26 s
    pistol->Attack(hero);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 0);
    Frames(13);
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Recharge);
    EXPECT_TRUE(pistol->IsRecharging);
    Frames(45); // 0.9 s of the reload
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Recharge);
    Frames(6);
    EXPECT_FALSE(pistol->IsRecharging);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 2);
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 1);
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Shoot);
}

TEST_F(FirearmTest, AReloadMovesWhatTheReserveHasUpToTheCapacity)
{
    struct Case {
        int reserve, cartridge, expectedCartridge, expectedReserve;
    };
    auto* pistol = AddPistol(10, 0);
    Hold(pistol);
    for (const Case c : {Case{3, 4, 7, 0}, Case{20, 4, 10, 14}, Case{0, 4, 4, 0}}) {
        pistol->AmmoOutOfCartridgeCount = c.reserve;
        pistol->SetAmmoInCartridgeCount(c.cartridge);
        pistol->RechargeFinish();
        EXPECT_EQ(pistol->AmmoInCartridgeCount(), c.expectedCartridge) << c.reserve;
        EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, c.expectedReserve) << c.reserve;
    }
    pistol->IsFiniteAmmo = false;
    pistol->SetAmmoInCartridgeCount(1);
    pistol->RechargeFinish();
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 10);
    EXPECT_EQ(pistol->AmmoCountText(), "10");
    pistol->IsFiniteAmmo = true;
    pistol->SetAmmoInCartridgeCount(7);
    pistol->AmmoOutOfCartridgeCount = 30;
    EXPECT_EQ(pistol->AmmoCountText(), "7 / 30");
}

TEST_F(FirearmTest, WeaponsOfOneAmmunitionShareTheHerosReserveAndTheStoreFollowsEveryShot)
{
    AddAmmoStore(25);
    auto* first = AddPistol(10, 0);
    auto* second = AddPistol(10, 0);
    first->AmmoType = second->AmmoType = Game::Weapons::AmmoTypes::mm9;
    Hold(first);
    ASSERT_NE(first->AmmoContainer.Get(), nullptr);
    EXPECT_EQ(first->AmmoInCartridgeCount(), 10);
    EXPECT_EQ(first->AmmoContainer->AmmoCount(), 15);
    EXPECT_EQ(Stored(), 25);
    first->Attack(hero);
    EXPECT_EQ(Stored(), 24); // the shot is stored at once, cartridge included

    Hold(second); // the first gives its 9 back; the second loads 10 from the same reserve
    EXPECT_EQ(second->AmmoContainer.Get(), first->AmmoContainer.Get());
    EXPECT_EQ(first->AmmoInCartridgeCount(), 0);
    EXPECT_EQ(second->AmmoInCartridgeCount(), 10);
    EXPECT_EQ(second->AmmoContainer->AmmoCount(), 14);
    EXPECT_EQ(Stored(), 24);

    ammoManager->AddAmmo(Game::Weapons::AmmoTypes::mm9);
    EXPECT_EQ(second->AmmoContainer->AmmoCount(), 26);
    EXPECT_EQ(Stored(), 36);
}

TEST_F(FirearmTest, PausingOrQuittingStoresTheAmmunitionAgain)
{
    AddAmmoStore(25);
    auto* pistol = AddPistol(10, 0);
    pistol->AmmoType = Game::Weapons::AmmoTypes::mm9;
    Hold(pistol);
    pistol->Attack(hero);
    Game::ShopManager::SetBIValue(AmmoItemId, 0, false); // lost behind the container's back
    runtime.SendApplicationPause(false);
    EXPECT_EQ(Stored(), 0);
    runtime.SendApplicationPause(true);
    EXPECT_EQ(Stored(), 24);
    Game::ShopManager::SetBIValue(AmmoItemId, 0, false);
    runtime.SendApplicationQuit();
    EXPECT_EQ(Stored(), 24);
}

TEST_F(FirearmTest, EnergyWeaponsCountAndSpendTheHerosStamina)
{
    Game::StatsManager* table = GiveStamina(9.5f);
    auto* blaster = AddWeapon<Game::Weapons::EnergyAmmoRangedWeapon>("Blaster");
    blaster->EnergyPerShot = 2.0f;
    blaster->AttackDelay = 0.1f;
    blaster->ShootAlarmRange = 0.0f;
    Hold(blaster);
    EXPECT_EQ(blaster->AmmoInCartridgeCount(), 4);
    EXPECT_EQ(blaster->AmmoCount(), 4);
    EXPECT_EQ(blaster->AmmoCountText(), "4");
    blaster->Attack(hero, Vector3::Forward());
    EXPECT_FLOAT_EQ(table->stamina.Current, 7.5f);
    table->stamina.Set(1.0f);
    Frames(10);
    EXPECT_EQ(blaster->GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_FALSE(blaster->IsRecharging); // it never reloads

    // A plain firearm with an energy cost also shoots from the stamina for the hero.
    auto* pistol = AddPistol(10, 30);
    pistol->EnergyCost = 3.0f;
    table->stamina.Set(10.0f);
    Hold(pistol);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 3);
    Frames(15);
    pistol->Attack(hero);
    EXPECT_FLOAT_EQ(table->stamina.Current, 7.0f);
    EXPECT_EQ(pistol->AmmoInCartridgeCount(), 2);
}

TEST_F(FirearmTest, AMinigunFiresOnlyOnceItsBarrelSpinsAndSpinsDownWhenNotFiring)
{
    auto* minigun = AddWeapon<Game::Weapons::MinigunRangedWeapon>("Minigun");
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform().SetParent(&minigun->transform(), false);
    minigun->RotatedObject = barrel;
    minigun->CrankingCounter = 50.0f; // one unit of speed per 0.02 s step
    minigun->AttackDelay = 0.1f;
    minigun->AmmoCartridgeCapacity = 100;
    minigun->AmmoOutOfCartridgeCount = 100;
    minigun->ShootAlarmRange = 0.0f;
    Hold(minigun);
    int idle = 0;
    while (minigun->GetRangedAttackState() == RangedAttackState::Idle && idle < 100) {
        ++idle;
        Frame();
    }
    EXPECT_GT(minigun->CurrentRotateSpeed(), minigun->RotateToShooting);
    // 11 steps of spin-up, then the attack delay after it.
    EXPECT_GE(idle, 11 + 5);
    EXPECT_LE(idle, 11 + 6);
    EXPECT_GT(Quaternion::Angle(barrel->transform().LocalRotation(), Quaternion::Identity()), 0.0f);

    const float spinning = minigun->CurrentRotateSpeed();
    Frames(45); // not yet a second past the delay since the last spin-up: still spinning
    EXPECT_FLOAT_EQ(minigun->CurrentRotateSpeed(), spinning);
    Frames(15);
    EXPECT_LT(minigun->CurrentRotateSpeed(), spinning);
    controller->ActivateFists();
    EXPECT_FLOAT_EQ(minigun->CurrentRotateSpeed(), 0.0f);
}

TEST_F(FirearmTest, AShotgunSpendsOneRoundPerPullAndResolvesEachPelletOnItsOwn)
{
    auto* shotgun = AddPistol(6, 12);
    shotgun->RangedWeaponType = Game::Weapons::RangedWeaponType::Shotgun;
    shotgun->ShotgunBulletsCount = 8;
    shotgun->Damage = 5.0f;
    shotgun->ScatterAngle = 1.0f;
    shotgun->Awake();
    int pellets = 0;
    std::vector<Vector3> directions;
    shotgun->AfterAttackEvent.Add(Delegate<Game::Weapons::Weapon*>::Bound(*shotgun, [&](Game::Weapons::Weapon*) {
        ++pellets;
        directions.push_back(shotgun->LastHitDirectionVector);
    }));
    Hold(shotgun);
    shotgun->Attack(hero, Vector3::Forward());
    EXPECT_EQ(shotgun->AmmoInCartridgeCount(), 5);
    EXPECT_EQ(pellets, 8);
    EXPECT_FLOAT_EQ(box->Health.Current, 60.0f); // every pellet of the narrow cone hits the box
    for (std::size_t i = 1; i < directions.size(); ++i)
        EXPECT_NE(directions[i], directions[0]) << i; // each with its own scatter

    Frames(15);
    shotgun->ShotgunBulletsCount = 0; // a pull without pellets still spends its round
    shotgun->Attack(hero, Vector3::Forward());
    EXPECT_EQ(shotgun->AmmoInCartridgeCount(), 4);
    EXPECT_EQ(pellets, 8);
}

TEST_F(FirearmTest, AFriendOnTheCharacterLayerInTheLineOfFireStopsTheShot)
{
    constexpr int CharacterLayer = 20;
    Layers::SetName(CharacterLayer, "Character");
    auto* pistol = AddPistol();
    Hold(pistol); // the layer is looked up when a firearm is first taken in hand
    struct Case {
        Game::Faction faction;
        int layer;
        RangedAttackState state;
    };
    for (const Case c : {Case{Game::Faction::Mafia, CharacterLayer, RangedAttackState::ShootInFriendly},
                         Case{Game::Faction::Mafia, 0, RangedAttackState::Shoot},
                         Case{Game::Faction::Gang, CharacterLayer, RangedAttackState::Shoot}}) {
        auto* other = Spawn<Game::Character::HitEntity>("Other", c.faction, {0.3f, 1, 5});
        other->gameObject().AddComponent<BoxCollider>();
        other->gameObject().SetLayer(c.layer);
        EXPECT_EQ(pistol->GetRangedAttackState(), c.state) << static_cast<int>(c.faction) << " on " << c.layer;
        other->gameObject().SetActive(false);
    }
    Layers::Reset();
}

// The first character anywhere on the line within AttackDistance decides, also beyond the NPCs' fire distance
// (a shot that passes its target flies on): a probe cut short at the target would miss the friend behind.
TEST_F(FirearmTest, TheFirstCharacterOnTheLineDecidesNearOrBeyondTheNPCsReach)
{
    constexpr int CharacterLayer = 20;
    Layers::SetName(CharacterLayer, "Character");
    auto* pistol = AddPistol();
    pistol->AttackDistance = 50.0f;
    pistol->RangedFireDistanceNPC = 15.0f; // the muzzle is at z 0.5: the NPCs' reach ends at z 15.5
    Hold(pistol);
    struct Standing {
        Game::Faction faction;
        float z;
    };
    struct Case {
        std::vector<Standing> line;
        RangedAttackState state;
    };
    const std::vector<Case> cases{
        {{{Game::Faction::Mafia, 5}}, RangedAttackState::ShootInFriendly},
        {{{Game::Faction::Mafia, 35}}, RangedAttackState::ShootInFriendly},
        {{{Game::Faction::Mafia, 15.5f}}, RangedAttackState::ShootInFriendly}, // across the reach's end
        {{{Game::Faction::Gang, 5}, {Game::Faction::Mafia, 35}}, RangedAttackState::Shoot},
        {{{Game::Faction::Gang, 35}, {Game::Faction::Mafia, 45}}, RangedAttackState::Shoot},
        {{{Game::Faction::Mafia, 60}}, RangedAttackState::Shoot}, // beyond AttackDistance
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> placed;
        for (const Standing& s : c.line) {
            auto* other = Spawn<Game::Character::HitEntity>("Other", s.faction, {0.3f, 1, s.z});
            other->gameObject().AddComponent<BoxCollider>();
            other->gameObject().SetLayer(CharacterLayer);
            placed.push_back(&other->gameObject());
        }
        EXPECT_EQ(pistol->GetRangedAttackState(), c.state) << "first at z " << c.line.front().z;
        for (GameObject* other : placed)
            other->SetActive(false);
    }
    Layers::Reset();
}

TEST_F(FirearmTest, AnotherOwnersFriendInTheLineIsSeenWithinTheProbePeriodAndAtOnceWhenItTurns)
{
    constexpr int CharacterLayer = 20;
    Layers::SetName(CharacterLayer, "Character");
    // An armed character of the hero's side that is not the hero: it aims along its own forward direction.
    auto* gunman = Spawn<Game::Character::HitEntity>("Gunman", Game::Faction::Player, {-20, 0, 0});
    auto* pistol = AddPistol();
    pistol->transform().SetParent(&gunman->transform(), false);
    pistol->gameObject().SetActive(true);
    pistol->Init();
    const auto friendAt = [&](const Vector3& position) {
        auto* other = Spawn<Game::Character::HitEntity>("Friend", Game::Faction::Mafia, position);
        other->gameObject().AddComponent<BoxCollider>();
        other->gameObject().SetLayer(CharacterLayer);
        return other;
    };
    const auto stepsUntil = [&](RangedAttackState wanted) {
        int steps = 0;
        for (; pistol->GetRangedAttackState() != wanted && steps < 50; ++steps)
            Frame();
        return steps;
    };
    const int withinPeriod = static_cast<int>(RangedWeapon::FriendProbePeriod / 0.02f) + 1;
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Shoot);

    auto* ahead = friendAt({-19.7f, 1, 5}); // steps into the line straight ahead
    EXPECT_LE(stepsUntil(RangedAttackState::ShootInFriendly), withinPeriod);
    ahead->gameObject().SetActive(false);
    EXPECT_LE(stepsUntil(RangedAttackState::Shoot), withinPeriod);

    friendAt({-25, 1, 0.5f}); // on the gunman's left; turning to it is seen at the same step
    gunman->transform().SetRotation(Quaternion::Euler(0, -90, 0));
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::ShootInFriendly);
    Layers::Reset();
}

TEST_F(FirearmTest, AnEmptyHeroWeaponWithoutReserveOffersTheHelpOfItsKind)
{
    GameObject* ads = GameObject::Create("Ads");
    ads->SetActive(false);
    ads->AddComponent<Game::Services::HelpfullAdsManager>();
    ads->AddComponent<Game::Services::SecondBreathAds>(); // stamina help only
    ads->SetActive(true);
    auto* pistol = AddPistol(2, 0);
    Hold(pistol);
    pistol->SetAmmoInCartridgeCount(0);
    // The offer names its kind; the scene holds no help for ammunition.
    EXPECT_THROW(pistol->GetRangedAttackState(), std::runtime_error);
    pistol->EnergyCost = 5.0f; // a weapon shooting from stamina asks for stamina
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Idle);

    pistol->EnergyCost = 0.0f;
    pistol->AmmoOutOfCartridgeCount = 4; // a reserve to reload from: no offer
    EXPECT_EQ(pistol->GetRangedAttackState(), RangedAttackState::Recharge);
}

TEST_F(FirearmTest, ABigGunIsShownOnlyWhileInUseAndWhileReloading)
{
    auto* launcher = AddPistol(1, 5);
    launcher->BigGun = true;
    launcher->RechargeDelay = 2.0f;
    GameObject* model = GameObject::Create("Model");
    model->transform().SetParent(&launcher->transform(), false);
    launcher->WeaponObjects = {model};
    Hold(launcher);
    launcher->GetRangedAttackState();
    Frames(40);
    EXPECT_TRUE(model->ActiveSelf());
    Frames(15); // 1.1 s since the last state query
    EXPECT_FALSE(model->ActiveSelf());
    launcher->Attack(hero);
    Frame();
    EXPECT_TRUE(model->ActiveSelf());
    Frames(15);
    launcher->GetRangedAttackState(); // the empty cartridge starts a reload, which shows the gun throughout
    ASSERT_TRUE(launcher->IsRecharging);
    Frames(75); // 1.5 s without a state query
    EXPECT_TRUE(model->ActiveSelf());
}

} // namespace

namespace {

// The shop registers each ammunition item as it starts: a container made then takes the stock the player
// saved; without a stored stock it holds one stack, stored at once so that a purchase adds to it.
TEST_F(FirearmTest, AContainerMadeForARegisteredItemKeepsTheSavedStock)
{
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        Game::ShopManager::ClearBI(false);
        if (saved)
            Game::ShopManager::SetBIValue(AmmoItemId, 75, false);
        GameObject* root = GameObject::Create("Ammo");
        auto* manager = root->AddComponent<Game::AmmoManager>();
        auto* registered = GameObject::Create("mm9")->AddComponent<Game::GameItemAmmo>();
        registered->ID = AmmoItemId;
        registered->AmmoType = Game::Weapons::AmmoTypes::mm9;
        registered->ShopVariables.PerStackAmount = 12;
        manager->CreateContainer(*registered);
        Game::Weapons::JointAmmoContainer* container = manager->GetContainer(Game::Weapons::AmmoTypes::mm9);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->AmmoCount(), saved ? 75 : 12);
        EXPECT_TRUE(Game::ShopManager::HasBIValue(AmmoItemId, false));
        EXPECT_EQ(Stored(), saved ? 75 : 12);
        container->SetAmmoCount(container->AmmoCount() - 1);
        EXPECT_EQ(Stored(), saved ? 74 : 11);
        root->SetActive(false);
    }
}

} // namespace
