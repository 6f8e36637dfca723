/*
 * Checks the aiming service from two sides: the periodic probe that picks an auto-aim target and
 * steers the crosshair, and the casts that tell what a shot hits. The fixture adds a camera, a
 * crosshair and the service to the base world, which supplies the hero and the box. Tests place
 * bodies along the z axis, so that hit positions and ray lengths can be worked out by hand, then
 * read the cast result, the shot's direction or the crosshair's state.
 */
#include "tests/src/weapons/WeaponTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/camera/MultiCamera.h"
#include "src/core/BaseProfile.h"
#include "src/vehicles/VehicleStatus.h"

using namespace engine;
using Game::Character::HitEntity;
using Game::Combat::CastResult;
using Game::Combat::TargetManager;
using Game::Combat::TargetType;

namespace {

// A targeting service with a crosshair at the screen centre, under a camera at (0, 1, -2) looking along +z;
// layer 20 is "Character".
class TargetManagerTest : public weapons_testing::WeaponTestWorld {
protected:
    static constexpr int CharacterLayer = 20;

    TargetManagerTest()
    {
        Layers::SetName(CharacterLayer, "Character");
        GameObject* rig = GameObject::Create("Main Camera");
        // Inactive until its camera list is filled, so that the rig does not wake with an empty
        // one.
        rig->SetActive(false);
        rig->transform().SetPosition({0, 1, -2});
        lens = rig->AddComponent<engine::Camera>();
        camera = rig->AddComponent<Game::Character::MultiCamera>();
        camera->rigCameras = {lens};
        rig->SetActive(true);

        GameObject* object = GameObject::Create("Aiming");
        // The service wakes only after its camera, crosshair and speed are set.
        object->SetActive(false);
        aim = object->AddComponent<TargetManager>();
        aim->Camera = camera;
        centre = Vector3(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f);
        // Start and image are separate objects at the same point: the image moves with the aim,
        // while the start marks the rest position it returns to.
        GameObject* start = GameObject::Create("CrosshairStart");
        start->transform().SetPosition(centre);
        aim->CrosshairStart = start->AddComponent<ui::RectTransform>();
        GameObject* image = GameObject::Create("Crosshair");
        image->transform().SetPosition(centre);
        crosshair = image->AddComponent<ui::Image>();
        aim->CrosshairImage = crosshair;
        aim->autoAimPositioningSpeed = 5.0f;
        object->SetActive(true);
        Frame();
    }
    // Layer names are set through static calls and outlive the fixture, so they are reset for the
    // next test.
    ~TargetManagerTest() override { Layers::Reset(); }

    // Spawns an entity whose body is a cube of 2 units, so its near face lies 1 unit before its
    // position: at z 5, a ray flying along +z meets it at z 4.
    HitEntity* SpawnBox(const std::string& name, Game::Faction faction, const Vector3& position)
    {
        auto* entity = Spawn<HitEntity>(name, faction, position);
        entity->gameObject().AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        return entity;
    }

    engine::Camera* lens = nullptr;
    Game::Character::MultiCamera* camera = nullptr;
    TargetManager* aim = nullptr;
    ui::Image* crosshair = nullptr;
    Vector3 centre;
};

TEST_F(TargetManagerTest, AutoAimIsOnUntilThePlayerTurnsItOffAndTheChoiceIsKept)
{
    EXPECT_EQ(TargetManager::Instance(), aim);
    EXPECT_TRUE(aim->UseAutoAim); // nothing saved yet
    aim->ChangeAutoAim();
    EXPECT_FALSE(aim->UseAutoAim);
    EXPECT_EQ(crosshair->transform().Position(), centre);
    // The flag is put back by hand, which saves nothing, so the load below can only turn it off
    // from the saved choice.
    aim->UseAutoAim = true;
    aim->LoadAutoAim();
    EXPECT_FALSE(aim->UseAutoAim);
    // The default passed is true, so the answer false must come from the saved value.
    EXPECT_FALSE(Game::BaseProfile::ResolveValue(TargetManager::AutoAimKey, true));
}

TEST_F(TargetManagerTest, TheProbeTakesTheLivingDamageableUnderTheCrosshairTwiceASecond)
{
    box->transform().SetPosition({0.8f, 1, 10}); // still under the crosshair, right of the centre
    // The target is set by a periodic probe and not by moving the box, so frames have to pass
    // before it can be read. The same wait is needed below, after the box moves away.
    Frames(26);
    ASSERT_EQ(aim->AutoAimTarget.Get(), &box->transform());
    // The crosshair glides towards the target and turns red.
    const Vector3 target = camera->WorldToScreenPoint(box->transform().Position());
    // The target must lie clearly to the right of the centre, or the next two checks would prove
    // nothing: the crosshair has to have left the centre without overshooting the target.
    EXPECT_GT(target.x, centre.x + 1.0f);
    EXPECT_GT(crosshair->transform().Position().x, centre.x);
    EXPECT_LT(crosshair->transform().Position().x, target.x + 1e-3f);
    EXPECT_EQ(crosshair->GetColor(), Color::Red());
    EXPECT_EQ(aim->CurrCrosshairPosition(), crosshair->transform().Position());

    // Hidden during a melee blow: neither moved nor coloured.
    aim->HideCrosshair = true;
    Frame();
    EXPECT_FALSE(crosshair->Enabled());
    box->transform().SetPosition({30, 1, 10});
    Frames(26);
    EXPECT_EQ(aim->AutoAimTarget.Get(), nullptr);
    // The target is gone, yet the hidden crosshair is still red. Its colour catches up in the
    // first frame in which it is shown again.
    EXPECT_EQ(crosshair->GetColor(), Color::Red());
    aim->HideCrosshair = false;
    Frame();
    EXPECT_TRUE(crosshair->Enabled());
    EXPECT_EQ(crosshair->GetColor(), aim->CrosshairColor);
    Frames(100); // back to the rest position without a target
    EXPECT_NEAR(crosshair->transform().Position().x, centre.x, 0.5f);

    struct Case {
        const char* what;
        bool dead;
        int aimingMask;
    };
    box->transform().SetPosition({0, 1, 10});
    for (const Case c : {Case{"a dead body", true, ~0}, Case{"a layer the probe does not hit", false, 0}}) {
        if (c.dead)
            box->Die();
        aim->AimingLayerMask = c.aimingMask;
        // Runs the probe directly instead of waiting for its next turn.
        aim->SlowUpdate();
        EXPECT_EQ(aim->AutoAimTarget.Get(), nullptr) << c.what;
    }
}

TEST_F(TargetManagerTest, AShotReportsWhatItHitByFactionLifeAndOwner)
{
    struct Case {
        const char* what;
        Game::Faction faction;
        bool dead;
        bool ownBody;
        TargetType type;
        bool entity;
    };
    // A neutral counts as an enemy target just as a hostile does. A friend or a dead entity gives
    // the default type but is still reported as the entity hit. For the shooter's own body the
    // entity is left null, although the object hit is still named.
    const Case cases[] = {
        {"a hostile", Game::Faction::Gang, false, false, TargetType::Enemy, true},
        {"a neutral", Game::Faction::Police, false, false, TargetType::Enemy, true},
        {"a friend", Game::Faction::Mafia, false, false, TargetType::Default, true},
        {"a dead hostile", Game::Faction::Gang, true, false, TargetType::Default, true},
        {"the shooter itself", Game::Faction::Player, false, true, TargetType::Default, false},
    };
    const Ray ray({0, 1, -2}, {0, 0, 1});
    for (const Case& c : cases) {
        HitEntity* target = c.ownBody ? static_cast<HitEntity*>(hero) : SpawnBox(c.what, c.faction, {0, 1, 5});
        // This has to be the last case: the collider given to the hero stays on him at z 0, where
        // it would catch the ray before a body at z 5.
        if (c.ownBody) {
            box->gameObject().SetActive(false);
            hero->gameObject().AddComponent<BoxCollider>()->SetSize({1, 4, 1});
        }
        if (c.dead)
            target->Die();
        const CastResult& result = aim->CastWithRay(hero, ray, 50.0f);
        EXPECT_EQ(result.TargetType, c.type) << c.what;
        EXPECT_EQ(result.HitEntity.Get(), c.entity ? target : nullptr) << c.what;
        EXPECT_EQ(result.TargetObject.Get(), &target->gameObject()) << c.what;
        EXPECT_EQ(result.HitVector, Vector3::Forward()) << c.what;
        if (!c.ownBody) {
            // The near face is at 5 - 1 = 4 and the ray starts at z -2, so its length is 4 + 2 =
            // 6.
            EXPECT_NEAR(result.HitPosition.z, 4.0f, 1e-4f) << c.what;
            EXPECT_NEAR(result.RayLength, 6.0f, 1e-4f) << c.what;
            // Switched off, or it would stand in the way of the next target, which is spawned at
            // the same place.
            target->gameObject().SetActive(false);
        }
    }
}

TEST_F(TargetManagerTest, OthersShotsHitTheHeroWhoseOwnAimPassesThroughHim)
{
    // The hero's body on a layer the shooting mask leaves out, a gang member 5 units in front of him.
    constexpr int PlayerLayer = 21;
    Layers::SetName(PlayerLayer, "Player");
    // All bits are set but bit 21, so a cast with this mask alone would pass through the hero for
    // everybody. The gunman's shot has to hit him all the same.
    aim->ShootingLayerMask = ~(1 << PlayerLayer);
    hero->gameObject().SetLayer(PlayerLayer);
    hero->gameObject().AddComponent<BoxCollider>()->SetSize({1, 4, 1});
    HitEntity* gunman = Spawn<HitEntity>("Gunman", Game::Faction::Gang, {0, 1, 5});
    Frame();

    const CastResult& shot = aim->CastWithRay(gunman, Ray({0, 1, 4}, {0, 0, -1}), 50.0f);
    EXPECT_EQ(shot.HitEntity.Get(), hero);
    EXPECT_EQ(shot.TargetType, TargetType::Enemy);
    // The shot flies towards -z and meets the face on the gunman's side, half of the collider's
    // depth of 1 from the hero's centre.
    EXPECT_NEAR(shot.HitPosition.z, 0.5f, 1e-4f);

    // His own shot from the camera behind him flies on to the box.
    const CastResult& own = aim->CastWithRay(hero, Ray({0, 1, -2}, {0, 0, 1}), 50.0f);
    EXPECT_EQ(own.HitEntity.Get(), box);
    EXPECT_EQ(own.TargetType, TargetType::Enemy);
}

TEST_F(TargetManagerTest, AMissEndsAtItsDistanceAndNoDistanceMeansTheViewDistance)
{
    box->gameObject().SetActive(false);
    lens->SetFarClipPlane(300.0f);
    // A distance of 0 or less is replaced by the camera's far plane, so the last two cases both
    // end at 300.
    for (const float distance : {40.0f, 0.0f, -5.0f}) {
        // The direction is 2 units long but the first shot ends at 40, not 80, so only its heading
        // counts.
        const CastResult& result = aim->ShootFromAt(hero, {0, 1, 0}, {0, 0, 2}, distance);
        const float expected = distance > 0.0f ? distance : 300.0f;
        EXPECT_EQ(result.TargetType, TargetType::None) << distance;
        EXPECT_EQ(result.TargetObject.Get(), nullptr) << distance;
        EXPECT_FLOAT_EQ(result.RayLength, expected) << distance;
        EXPECT_NEAR(result.HitPosition.z, expected, 1e-3f) << distance;
    }
    // From the hold height above the owner, in world axes.
    hero->transform().SetEulerAngles({0, 90, 0});
    // Were the direction turned with the owner, his yaw of 90 degrees would send the shot along x,
    // to (10, 1, 0).
    const CastResult& result = aim->ShootAt(*hero, {0, 0, 1}, 10.0f);
    EXPECT_EQ(result.HitPosition, Vector3(0, 1, 10));
}

TEST_F(TargetManagerTest, AShotThroughAHostileVehicleReachesACharacterJustBehindIt)
{
    aim->Awake(); // the character layer is looked up as the service wakes
    box->gameObject().SetActive(false);
    auto* vehicle = Spawn<Game::Vehicle::VehicleStatus>("Car", Game::Faction::Gang, {0, 1, 10});
    vehicle->gameObject().AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    struct Case {
        float behind;
        bool reached;
    };
    // The two cases sit on either side of the reach, which therefore ends between 3.9 and 4.1
    // units behind the vehicle's near face.
    for (const Case c : {Case{3.9f, true}, Case{4.1f, false}}) {
        // A thin character whose front is `behind` past the vehicle's near face (z 9).
        HitEntity* occupant = Spawn<HitEntity>("Occupant", Game::Faction::Civilian, {0, 1, 9.0f + c.behind + 0.05f});
        // The body is 0.1 deep, so the extra 0.05 in its position puts its front exactly at the
        // stated distance: 9 + 3.9 = 12.9 in the first case.
        occupant->gameObject().AddComponent<BoxCollider>()->SetSize({1, 2, 0.1f});
        occupant->gameObject().SetLayer(CharacterLayer);
        const CastResult& result = aim->CastWithRay(hero, Ray({0, 1, 0}, {0, 0, 1}), 100.0f);
        EXPECT_EQ(result.TargetType, TargetType::Enemy) << c.behind;
        // The object reported stays the vehicle even when the character behind it is reached; only
        // the entity and the hit position move on to him.
        EXPECT_EQ(result.TargetObject.Get(), &vehicle->gameObject()) << c.behind;
        EXPECT_EQ(result.HitEntity.Get(), c.reached ? occupant : static_cast<HitEntity*>(vehicle)) << c.behind;
        EXPECT_NEAR(result.HitPosition.z, c.reached ? 9.0f + c.behind : 9.0f, 1e-3f) << c.behind;
        // Left in place, the first occupant would be reached again in the second case.
        occupant->gameObject().SetActive(false);
    }
}

TEST_F(TargetManagerTest, AShotThroughTheCrosshairFliesFromBesideTheBodyToWhatTheCameraSees)
{
    auto* pistol = AddPistol();
    Hold(pistol);
    Vector3 direction;
    // The camera ray meets the box's near face at (0, 1, 9); the shot starts at the muzzle's side, hold height.
    const CastResult& hit = aim->ShootFromCamera(hero, Vector3::Zero(), direction, 50.0f, pistol, true);
    EXPECT_EQ(hit.TargetType, TargetType::Enemy);
    const Vector3 origin(0.3f, 1.0f, 0.0f);
    EXPECT_NEAR(Vector3::Distance(direction, (Vector3(0, 1, 9) - origin).Normalized()), 0.0f, 1e-4f);

    box->gameObject().SetActive(false);
    // With nothing in view the aim point is taken on the far plane and not at the shot's distance
    // of 50: the camera stands at z -2, so 200 units on is z 198.
    lens->SetFarClipPlane(200.0f);
    aim->ShootFromCamera(hero, Vector3::Zero(), direction, 50.0f, pistol, true);
    EXPECT_NEAR(Vector3::Distance(direction, (Vector3(0, 1, 198) - origin).Normalized()), 0.0f, 1e-4f);

    // A muzzle facing away from the aim point shoots along the camera's forward, unless told to ignore it.
    pistol->Muzzle->SetEulerAngles({0, 180, 0});
    aim->ShootFromCamera(hero, Vector3::Zero(), direction, 50.0f, pistol, false);
    EXPECT_EQ(direction, Vector3::Forward());
    // Also while the crosshair is drawn off the centre: the view's forward, not the crosshair's ray.
    crosshair->transform().SetPosition(centre + Vector3(Screen::Width() * 0.25f, 0.0f, 0.0f));
    aim->ShootFromCamera(hero, Vector3::Zero(), direction, 50.0f, pistol, false);
    EXPECT_EQ(direction, Vector3::Forward());
    // Back to the centre, because the checks below expect the crosshair's ray to end at (0, 1,
    // 198) again.
    crosshair->transform().SetPosition(centre);
    pistol->IgnoreMuzzleDirection = true;
    aim->ShootFromCamera(hero, Vector3::Zero(), direction, 50.0f, pistol, false);
    EXPECT_NEAR(Vector3::Distance(direction, (Vector3(0, 1, 198) - pistol->Muzzle->Position()).Normalized()), 0.0f, 1e-4f);

    // The scatter is added to the unit direction.
    pistol->IgnoreMuzzleDirection = false;
    pistol->Muzzle->SetEulerAngles({0, 0, 0});
    aim->ShootFromCamera(hero, Vector3(0, 0.5f, 0), direction, 50.0f, pistol, true);
    // This is almost (0, 0, 1), so with the scatter it becomes about (0, 0.5, 1) and, scaled back
    // to unit length, about (0, 0.45, 0.89).
    const Vector3 straight = (Vector3(0, 1, 198) - origin).Normalized();
    EXPECT_NEAR(Vector3::Distance(direction, (straight + Vector3(0, 0.5f, 0)).Normalized()), 0.0f, 1e-4f);
}

} // namespace
