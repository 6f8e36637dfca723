/*
 * Takes the hero through the whole course of using a vehicle: being offered the nearest one,
 * walking to its door, sliding onto the seat, blending onto the driver's skeleton, and leaving by
 * button, jump, death or teleport. The fixture builds a hero with a physics body and a motor, and
 * HeroStep feeds that motor in the physics step. The interactions manager holds the vehicle on
 * offer; tests let it choose one or set LastDrivableVehicle themselves to skip the choice. Entry
 * and exit spread over many steps, so tests wait with StepUntil under a time limit, and a normal
 * get-out has to wait for IsPossibleGetOut.
 */
#include "tests/src/vehicles/VehicleTestWorld.h"

#include "src/character/AnimationController.h"
#include "src/character/CharacterSensor.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/SurfaceSensor.h"
#include "src/core/PoolManager.h"
#include "src/map/MetroManager.h"
#include "src/map/MiniMap.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/quests/GameEventManager.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleAccessories.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/animation/Animator.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"

#include <cmath>

using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::VehicleType;
using engine::Vector3;

namespace {

// Stands in for the hero's own step: the walk to a vehicle when one is under way, else the stick, handed to
// the motor each physics step.
class HeroStep : public engine::Component {
public:
    Vector3 stick;
    void FixedUpdate() override
    {
        auto* hero = GetComponent<Player>();
        auto* motor = GetComponent<AnimationController>();
        // A seated hero, or one playing his get-out clip, has his Player component switched off.
        // Moving the motor then would pull him away from the place the vehicle code holds him in.
        if (!hero->Enabled() || !motor->Enabled())
            return;
        Game::Character::CharacterController::Input input;
        // WalkToCar is given the stick as well, because pushing the stick is one of the ways to
        // call the walk off.
        input.camMove = hero->MoveToCar ? hero->WalkToCar(stick) : stick;
        // The stick lies in the ground plane as x and z, while the input wants its two axes in x
        // and y.
        input.inputMove = {stick.x, stick.z, 0};
        // Points at a member rather than a local, so the state lives as long as this component and
        // carries over from step to step.
        input.AttackState = &attack;
        motor->Move(input);
    }
    Game::Character::AttackState attack;
};

// A vehicle of any kind, for the kinds the city has no vehicle of yet, with the kinds' animations.
class KindVehicle : public Game::Vehicle::DrivableVehicle {
public:
    // Kind() sets this while the object is still inactive, so the vehicle wakes up as the right
    // kind.
    VehicleType kind = VehicleType::Car;
    VehicleType GetVehicleType() const override { return kind; }
    // The two lists differ on purpose: a helicopter has an exit animation but no enter animation.
    bool HasEnterAnimation() const override { return kind == VehicleType::Car || kind == VehicleType::Motorbike; }
    bool HasExitAnimation() const override
    {
        return kind == VehicleType::Car || kind == VehicleType::Motorbike || kind == VehicleType::Copter;
    }
    bool IsControlsPlayerAnimations() const override { return kind == VehicleType::Bicycle; }
    static void Declare(engine::Declaration<KindVehicle>& d) { d.Inherit<DrivableVehicle>(); }
};

// One hero on foot at the origin, already known to the manager, with both vehicle buttons under a
// common HUD object. Vehicles are left to the tests.
class VehicleEntryTest : public VehicleTestWorld {
protected:
    VehicleEntryTest()
    {
        engine::GameObject* hud = engine::GameObject::Create("Hud");
        getIn = engine::GameObject::Create("GetIn");
        getOut = engine::GameObject::Create("GetOut");
        getIn->transform().SetParent(&hud->transform(), false);
        getOut->transform().SetParent(&hud->transform(), false);
        engine::GameObject* managers = engine::GameObject::Create("Interactions");
        // The object stays inactive until both buttons are assigned, so the manager comes to life
        // with them in place.
        managers->SetActive(false);
        interactions = managers->AddComponent<PlayerInteractionsManager>();
        interactions->GetInVehicleButton = getIn;
        interactions->GetOutVehicleButton = getOut;
        managers->SetActive(true);
        hero = &Hero({0, 0, 0});
        interactions->SetPlayer(hero);
    }

    // The shift binds tighter than the bitwise or, so the two layers are joined first and then
    // inverted. What is left is every layer except the hero's own and the ignored one, which keeps
    // his ground checks from hitting his own capsule.
    static int Mask() { return ~(1 << engine::Layers::NameToLayer("Player") | engine::Physics::IgnoreRaycastLayer); }

    Player& Hero(const Vector3& at)
    {
        engine::GameObject* o = engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Figure"));
        o->SetTag("Player");
        o->SetLayer(engine::Layers::NameToLayer("Player"));
        o->transform().SetPosition(at);
        o->GetComponent<engine::Animator>()->SetController("Animation/Controllers/Hero");
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        // A height of 1.8 around a centre at 0.9 puts the bottom of the capsule exactly at the
        // feet, which are the object's origin.
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.3f);
        capsule->SetCenter({0, 0.9f, 0});
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetMass(70);
        // Physics may push the hero but not tip him over; turning him is left to the motor.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        auto* sensor = o->AddComponent<Game::Character::SurfaceSensor>();
        // The ray starts 0.3 above the feet and is 0.6 long, so cast straight down it reaches 0.3
        // below them and still finds the ground on a small unevenness.
        sensor->TransformPositionOffset = {0, 0.3f, 0};
        sensor->CheckingRayLenght = 0.6f;
        sensor->SurfaceLayerMask = Mask();
        // The hero template's walker: it steers, the body moves.
        auto* agent = o->AddComponent<engine::NavigationAgent>();
        agent->updatePosition = false;
        agent->updateRotation = false;
        Player* player = o->AddComponent<Player>();
        player->SetRootModel(o);
        player->MainCollider = capsule;
        player->Faction = Game::Faction::Player;
        player->BlockedLayerMask = engine::Layers::GetMask({"SimpleStaticObject", "ComplexStaticObject"});
        player->DriverStatusPrefab = engine::Resources::LoadPrototype("Prefabs/Vehicles/PlayerDriverStatus");
        auto* motor = o->AddComponent<AnimationController>();
        // The mask has to be set before Initialization, so the motor is set up with it.
        motor->advancedSettings.GroundLayerMask = Mask();
        motor->Initialization();
        // Added last, since it uses the Player and the motor without checking that they exist.
        step = o->AddComponent<HeroStep>();
        return *player;
    }
    AnimationController& Motor() const { return *hero->GetComponent<AnimationController>(); }
    DrivableCar& ParkedCar(const Vector3& at, float heading = 0.0f)
    {
        DrivableCar& car = Car(at, heading);
        return car;
    }
    KindVehicle& Kind(VehicleType kind, const Vector3& at)
    {
        engine::GameObject* o = engine::GameObject::Create("Kind");
        // Built inactive and switched on at the end, so the kind, the controller prefab, the entry
        // points and the status are all there when the vehicle wakes.
        o->SetActive(false);
        o->transform().SetPosition(at);
        // Kinematic, so it stays exactly where a test puts it. The distance cases depend on that.
        o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        auto* v = o->AddComponent<KindVehicle>();
        v->kind = kind;
        v->VehicleControllerPrefab = engine::Resources::LoadPrototype("Prefabs/Vehicles/CarController");
        // Positions in the vehicle's own space. Their order matters: entry 0 is the driver's door
        // that the hero walks to.
        for (const Vector3& p : {Vector3{-1.5f, 0, 0}, Vector3{1.5f, 0, 0}, Vector3{-1.5f, 0, -1}, Vector3{-0.4f, 0.5f, 0}}) {
            engine::GameObject* point = engine::GameObject::Create("Point");
            point->transform().SetParent(&o->transform(), false);
            point->transform().SetLocalPosition(p);
            v->VehiclePoints.EnterFromPositions.emplace_back(&point->transform());
        }
        // The collider and the status share a child object, so the vehicle itself is found on the
        // parent.
        engine::GameObject* status = engine::GameObject::Create("Status");
        status->transform().SetParent(&o->transform(), false);
        status->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.5f, 3});
        status->AddComponent<Game::Vehicle::VehicleStatus>();
        o->SetActive(true);
        return *v;
    }

    engine::GameObject* getIn = nullptr;
    engine::GameObject* getOut = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    Player* hero = nullptr;
    // Set by Hero(). Tests steer the hero by writing its stick.
    HeroStep* step = nullptr;
};

} // namespace

ENGINE_REGISTER_TYPE(KindVehicle);

TEST_F(VehicleEntryTest, TheNearestCandidateWithinSixMetresIsOffered)
{
    Steps(5);
    struct Case {
        // How far each car stands from the hero, in the order the cars are reported to the
        // manager.
        std::vector<float> distances;
        int offered; // index, -1 for none
        std::size_t kept;
    };
    // The limit itself is out: 5.9 is offered, 6.0 is dropped. For {7, 5, 3} the 7 is dropped and
    // two stay in the list, and the nearest is the 3 at index 2.
    const std::vector<Case> cases = {
        {{5.9f}, 0, 1},
        {{6.0f}, -1, 0},
        // The nearest, whatever the order: a running minimum, not the last one no farther than the first.
        {{4.0f, 2.0f, 3.0f}, 1, 3},
        {{3.0f, 5.0f, 2.5f}, 2, 3},
        {{7.0f, 5.0f, 3.0f}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.distances));
        // Both the list and the last choice are cleared, or the previous case's car could pass for
        // this one's.
        interactions->ClearNearestVehicle();
        interactions->LastDrivableVehicle = nullptr;
        std::vector<DrivableVehicle*> cars;
        // An angle in radians. Each car is turned 1 radian further round the hero, which keeps the
        // cars apart, and cosine with sine keeps each at exactly its distance d.
        float x = 20.0f;
        for (float d : c.distances) {
            cars.push_back(&Kind(VehicleType::Car, {d * std::cos(x), 0, d * std::sin(x)}));
            x += 1.0f;
            interactions->NewNearestVehicle(cars.back());
        }
        interactions->ChooseNearestVehicle();
        EXPECT_EQ(interactions->LastDrivableVehicle.Get(), c.offered < 0 ? nullptr : cars[c.offered]);
        EXPECT_EQ(interactions->NearestVehicles().size(), c.kept);
        EXPECT_EQ(getIn->ActiveSelf(), c.offered >= 0);
        for (DrivableVehicle* car : cars)
            car->gameObject().SetActive(false);
    }
}

TEST_F(VehicleEntryTest, TheHeroWalksToTheDoorGetsInAndSitsOnTheDriverSkeleton)
{
    // Behind the car and to its right: the way to the driver's door goes round its back.
    DrivableCar& car = ParkedCar({-4, 0, 4});
    // Half a second at 0.02 s a step, for the car to settle on its wheels and the hero on his
    // feet.
    Steps(25);
    interactions->NewNearestVehicle(&car);
    interactions->ChooseNearestVehicle();
    ASSERT_EQ(interactions->LastDrivableVehicle.Get(), &car);
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero->MoveToCar);
    EXPECT_EQ(hero->CarToMove.Get(), car.VehiclePoints.EnterFromPositions[0].Get());
    // While he walks, the car he is heading for counts as an obstacle too, so that he goes round
    // it and not through it. The entry clears this again.
    EXPECT_TRUE(car.HasObstacle());
    // The walk ends at the door with the entry.
    ASSERT_TRUE(StepUntil([&] { return interactions->inVehicle; }, 8.0f));
    EXPECT_FALSE(hero->MoveToCar);
    EXPECT_FALSE(car.HasObstacle());
    // The entry happens at the door, so he must still be within 1.5 of it and not already moved to
    // the seat.
    EXPECT_LT((hero->transform().Position() - car.VehiclePoints.EnterFromPositions[0]->Position()).Magnitude(), 1.5f);
    // He now rides as a child of the car, with his own step off and his body kinematic, so neither
    // the motor nor physics can pull him out of the seat.
    EXPECT_EQ(hero->transform().Parent(), &car.transform());
    ASSERT_NE(car.Controller(), nullptr);
    EXPECT_FALSE(hero->Enabled());
    EXPECT_TRUE(hero->MainRigidbody()->IsKinematic());
    // The stand-in the enemies aim at.
    ASSERT_NE(hero->InitiatedDriverStatus.Get(), nullptr);
    EXPECT_EQ(car.CurrentDriver.Get(), hero->InitiatedDriverStatus.Get());
    EXPECT_EQ(hero->InitiatedDriverStatus->Faction, Game::Faction::Player);
    // Getting out stays barred until the slide and the blend are both over; leaving halfway would
    // catch the skeleton between two parents.
    EXPECT_FALSE(interactions->IsPossibleGetOut());
    // Slid onto the seat, then blended onto the driver skeleton.
    ASSERT_TRUE(StepUntil([&] { return interactions->sitInVehicle; }, 3.0f));
    ASSERT_NE(interactions->DriverHips(), nullptr);
    // For the blend his hips are moved out of his own skeleton and placed beside the driver's
    // hips, under the same parent.
    EXPECT_EQ(interactions->CharacterHips()->Parent(), interactions->DriverHips()->Parent());
    ASSERT_TRUE(StepUntil([&] { return interactions->IsPossibleGetOut(); }, 4.0f));
    // Being allowed out means the blend has finished, so the two hips must practically coincide.
    EXPECT_LT((interactions->CharacterHips()->Position() - interactions->DriverHips()->Position()).Magnitude(), 0.05f);
    // The get-out button comes 5 s after the entry.
    EXPECT_TRUE(StepUntil([&] { return getOut->ActiveSelf(); }, 5.5f));
}

TEST_F(VehicleEntryTest, TheWalkEndsWhenTheStickMovesOrTheHeroIsFarAway)
{
    struct Case {
        const char* name;
        Vector3 stick;
        Vector3 heroAt;
    };
    // The stick case leaves him where he is and pushes the stick. The range case leaves the stick
    // alone and moves him to x = 16, about 20 from the car at x = -4.
    for (const Case c : {Case{"stick", {0, 0, 1}, {0, 0, 0}}, Case{"range", {0, 0, 0}, {16, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        DrivableCar& car = ParkedCar({-4, 0, 2});
        Steps(5);
        interactions->LastDrivableVehicle = &car;
        interactions->GetIntoVehicle();
        ASSERT_TRUE(hero->MoveToCar);
        hero->transform().SetPosition(c.heroAt);
        step->stick = c.stick;
        // The walk is called off inside WalkToCar, which HeroStep calls in the physics step, so
        // moving him or the stick has no effect until steps have run.
        Steps(2);
        EXPECT_FALSE(hero->MoveToCar);
        EXPECT_FALSE(interactions->inVehicle);
        // HeroStep goes on reading the stick, so a leftover push would carry him off and end the
        // next walk for the wrong reason.
        step->stick = {};
        car.gameObject().SetActive(false);
        hero->transform().SetPosition({0, 0, 0});
    }
}

TEST_F(VehicleEntryTest, TheActionButtonGetsInAndOutOnlyWhileItsButtonShows)
{
    // Hidden by hand, so that a button found showing later was put up by the manager.
    getIn->SetActive(false);
    getOut->SetActive(false);
    DrivableCar& car = ParkedCar({-4, 0, 4});
    Steps(25);
    // Update is called by hand between pressing and releasing, so the manager sees the key down in
    // exactly that call. The step afterwards lets the result take effect with the key already up.
    auto press = [&] {
        engine::VirtualInput::SetButtonDown("Action");
        interactions->Update();
        engine::VirtualInput::SetButtonUp("Action");
        Steps(1);
    };
    // Nothing offered yet: the key does nothing.
    interactions->LastDrivableVehicle = &car;
    press();
    EXPECT_FALSE(hero->MoveToCar);
    interactions->NewNearestVehicle(&car);
    interactions->ChooseNearestVehicle();
    ASSERT_TRUE(getIn->ActiveSelf());
    press();
    EXPECT_TRUE(hero->MoveToCar);
    ASSERT_TRUE(StepUntil([&] { return interactions->inVehicle; }, 8.0f));
    // Waiting for this shows that the next press fails because of the hidden button alone, and not
    // because he is still being seated.
    ASSERT_TRUE(StepUntil([&] { return interactions->IsPossibleGetOut(); }, 4.0f));
    // In, but the get-out button only shows 5 s after the entry; until then the key keeps him in.
    ASSERT_FALSE(getOut->ActiveSelf());
    press();
    EXPECT_TRUE(interactions->inVehicle);
    ASSERT_TRUE(StepUntil([&] { return getOut->ActiveSelf(); }, 5.5f));
    press();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(car.Controller(), nullptr);
    // Still beside it, and asked about it ten times a second, he is offered it again 5 s later.
    interactions->NewNearestVehicle(&car);
    EXPECT_TRUE(StepUntil([&] { return getIn->ActiveSelf(); }, 5.5f));
    // By the time the vehicle is offered again, the state of having just left a car must be over.
    EXPECT_FALSE(interactions->OutFromCar());
}

TEST_F(VehicleEntryTest, AMassacreTaskKeepsEveryVehicleShut)
{
    getIn->SetActive(false);
    DrivableCar& car = ParkedCar({-4, 0, 2});
    Steps(5);
    // The flag sits on the shared event manager, so it has to be taken back before the test ends.
    Game::GlobalComponent::Qwest::GameEventManager::Instance().MassacreTaskActive = true;
    interactions->NewNearestVehicle(&car);
    interactions->ChooseNearestVehicle();
    EXPECT_FALSE(getIn->ActiveSelf());
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), nullptr);
    // Even a walk already at the door does not get him in.
    interactions->LastDrivableVehicle = &car;
    // Called directly, as the end of a walk would, to show that the entry checks the task for
    // itself and does not rely on the offer having been refused.
    interactions->InteractionWithVehicle();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(car.Controller(), nullptr);
    Game::GlobalComponent::Qwest::GameEventManager::Instance().MassacreTaskActive = false;
    // The car was reported while the task was running and is not reported again. Choosing once
    // more is enough, so the list has kept it.
    interactions->ChooseNearestVehicle();
    EXPECT_TRUE(getIn->ActiveSelf());
}

TEST_F(VehicleEntryTest, TheGetInIconFollowsTheKindOnOffer)
{
    auto* icon = getIn->AddComponent<engine::ui::Image>();
    interactions->m_EnterButtonIcon = icon;
    // Filled by position, so this order has to match the order of the fields.
    interactions->GetInSprites = {"car", "moto", "bike", "tank", "copter", "mech", "boat"};
    struct Case {
        VehicleType kind;
        const char* icon; // what the icon shows after it, the previous one for the kinds without their own
    };
    // The order of the cases is part of the test. Plane has no icon and must keep the tank's from
    // the case before it; Any must keep the helicopter's in the same way.
    for (const Case c : {Case{VehicleType::Car, "car"}, Case{VehicleType::Motorbike, "moto"},
                         Case{VehicleType::Bicycle, "bike"}, Case{VehicleType::Tank, "tank"},
                         Case{VehicleType::Plane, "tank"}, Case{VehicleType::Copter, "copter"},
                         Case{VehicleType::Any, "copter"}, Case{VehicleType::Mech, "mech"},
                         Case{VehicleType::Boat, "boat"}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        KindVehicle& vehicle = Kind(c.kind, {3, 0, 0});
        // The previous vehicle stood at the same spot, so it has to leave the list before this one
        // can be the clear choice.
        interactions->ClearNearestVehicle();
        interactions->NewNearestVehicle(&vehicle);
        interactions->ChooseNearestVehicle();
        EXPECT_EQ(icon->Sprite(), c.icon);
        vehicle.gameObject().SetActive(false);
    }
    // A kind whose icon is not set leaves the icon as it is.
    interactions->GetInSprites.Car.clear();
    KindVehicle& car = Kind(VehicleType::Car, {3, 0, 0});
    interactions->NewNearestVehicle(&car);
    interactions->ChooseNearestVehicle();
    EXPECT_EQ(icon->Sprite(), "boat");
}

TEST_F(VehicleEntryTest, TheMinimapFollowsTheVehicleWhileTheHeroDrivesIt)
{
    auto* map = engine::GameObject::Create("MiniMap")->AddComponent<Game::MapStuff::MiniMap>();
    DrivableCar& car = ParkedCar({-4, 0, 2});
    Steps(25);
    // Skips the walk and the door. The map must change over at once, before he is settled in the
    // seat.
    interactions->InstantEnterVehicle(car, false);
    EXPECT_EQ(map->Target.Get(), &car.gameObject());
    ASSERT_TRUE(StepUntil([&] { return interactions->IsPossibleGetOut(); }, 3.0f));
    interactions->GetOutFromVehicle(false);
    // Only checks that the map has let go of the car; what it follows instead is left open.
    EXPECT_NE(map->Target.Get(), &car.gameObject());
}

TEST_F(VehicleEntryTest, TheMetroManagerTellsWhetherTheHeroIsInTheMetro)
{
    // No metro manager exists yet, and the question must still be answered with no. After that
    // come a manager with the hero outside, and one with him inside.
    EXPECT_FALSE(PlayerInteractionsManager::IsPlayerInMetro());
    auto* metro = engine::GameObject::Create("Metro")->AddComponent<Game::MapStuff::MetroManager>();
    EXPECT_FALSE(PlayerInteractionsManager::IsPlayerInMetro());
    metro->InMetro = true;
    EXPECT_TRUE(PlayerInteractionsManager::IsPlayerInMetro());
}

TEST_F(VehicleEntryTest, EveryKindHasItsGetInAndGetOutStates)
{
    Steps(25);
    // The first name in the trace is the state compared here. An empty trace gives an empty
    // string, which matches none of the names waited for.
    auto state = [&] {
        std::vector<std::string> names;
        hero->TraceAnimatorStates(names);
        return names.empty() ? std::string() : names[0];
    };
    auto reaches = [&](const std::string& name, float seconds) {
        return StepUntil([&] { return state() == name; }, seconds);
    };
    struct Case {
        VehicleType kind;
        const char* name;
    };
    for (const Case c : {Case{VehicleType::Car, "Car"}, Case{VehicleType::Motorbike, "Motorbike"},
                         Case{VehicleType::Bicycle, "Bicycle"}, Case{VehicleType::Tank, "Tank"},
                         Case{VehicleType::Copter, "Copter"}, Case{VehicleType::Boat, "Boat"},
                         Case{VehicleType::Plane, "Plane"}, Case{VehicleType::Mech, "Mech"}}) {
        SCOPED_TRACE(c.name);
        // Talks to the motor directly, with no vehicle involved, so only the animator's path is
        // tested. The second argument is true for getting in and false for getting out.
        Motor().GetInOutVehicle(c.kind, true, false, true, false, false);
        // State names are put together from the direction and the kind, as in GetInCar or
        // GetOutCar. The short limit checks that the clip starts promptly; the longer one below
        // leaves time for it to play.
        EXPECT_TRUE(reaches(std::string("GetIn") + c.name, 0.3f)) << state();
        EXPECT_TRUE(reaches("Seated", 2.0f)) << state();
        Motor().GetInOutVehicle(c.kind, false, false, true, false, false);
        EXPECT_TRUE(Motor().IsGettingInOrOut());
        EXPECT_TRUE(reaches(std::string("GetOut") + c.name, 0.3f)) << state();
        EXPECT_TRUE(reaches("Grounded", 2.0f)) << state();
        // The animator may be back on the ground before the motor has finished, and the next kind
        // must not start during this get-out.
        EXPECT_TRUE(StepUntil([&] { return !Motor().IsGettingInOrOut(); }, 2.0f));
    }
    // A vehicle of no known kind seats him at once and lets him straight back onto his feet.
    Motor().GetInOutVehicle(VehicleType::Any, true, false, true, false, false);
    // There is no clip to wait for here, so 0.3 s has to do where the known kinds are given 2 s.
    EXPECT_TRUE(reaches("Seated", 0.3f)) << state();
    Motor().GetInOutVehicle(VehicleType::Any, false, false, true, false, false);
    EXPECT_TRUE(reaches("Grounded", 0.3f)) << state();
}

TEST_F(VehicleEntryTest, EachKindStartsItsOwnWayIn)
{
    // The skeleton found first; the hidden model is a part of the hero, as on the hero's template.
    hero->GetHips();
    hero->GetMetarig();
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform().SetParent(&hero->transform(), false);
    // Getting in at once hides the root model. The fixture had made the whole hero his own root
    // model, and hiding that would switch him off entirely, so an empty child takes its place.
    hero->rootModel = model;
    struct Case {
        VehicleType kind;
        bool walks;
        bool inAtOnce;
    };
    // Tank and mech take him in without a walk. Boat and plane are false in both columns: asking
    // to get in starts nothing.
    for (const Case c : {Case{VehicleType::Car, true, false}, Case{VehicleType::Motorbike, true, false},
                         Case{VehicleType::Bicycle, true, false}, Case{VehicleType::Copter, true, false},
                         Case{VehicleType::Tank, false, true}, Case{VehicleType::Mech, false, true},
                         Case{VehicleType::Boat, false, false}, Case{VehicleType::Plane, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Steps(10);
        KindVehicle& vehicle = Kind(c.kind, {3, 0, 0});
        interactions->LastDrivableVehicle = &vehicle;
        interactions->GetIntoVehicle();
        EXPECT_EQ(hero->MoveToCar, c.walks);
        EXPECT_EQ(interactions->inVehicle, c.inAtOnce);
        // Every walk sets the skeleton blend's time-out, the helicopter's too.
        if (c.walks) {
            EXPECT_EQ(interactions->TweakTimeOut(), 3.0f);
        }
        if (c.inAtOnce) {
            // He is not seen sitting in these kinds, so his model is hidden while he is inside and
            // must come back when he leaves.
            EXPECT_FALSE(model->ActiveSelf());
            ASSERT_TRUE(StepUntil([&] { return interactions->IsPossibleGetOut(); }, 3.0f));
            interactions->GetOutFromVehicle(false);
            EXPECT_FALSE(interactions->inVehicle);
            EXPECT_EQ(vehicle.Controller(), nullptr);
            EXPECT_TRUE(model->ActiveSelf());
        }
        // The walking cases stop right after the start, so the walk is called off by hand. He is
        // then detached and put back, or the next case would begin from somewhere else.
        hero->MoveToCar = false;
        hero->transform().SetParent(nullptr, true);
        hero->transform().SetPosition({0, 0, 0});
        vehicle.gameObject().SetActive(false);
    }
}

namespace {

// The hero put in the city's car at once, as a hero switch or a transformer does, and seated.
// The stand-in the enemies aim at comes 2 s late on a motorbike taken from its rider (who is still falling off
// it), at once on one that stood empty.
TEST_F(VehicleEntryTest, OnAMotorbikeTakenFromItsRiderTheHerosDriverStatusComesTwoSecondsLate)
{
    engine::GameObject::Create("Factions")->AddComponent<Game::FactionsManager>()->m_RelationManager =
        engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    // The first bike stays in the world, so the second goes to the other side of the hero, at x =
    // -3 instead of 3.
    for (const bool ridden : {true, false}) {
        SCOPED_TRACE(ridden ? "taken from its rider" : "standing empty");
        auto& bike = *Game::GlobalComponent::PoolManager::Instance()
                          .GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Vehicles/Motorbike"),
                                       Vector3(ridden ? 3.0f : -3.0f, 0, 0), engine::Quaternion::Identity())
                          ->GetComponent<DrivableVehicle>();
        Steps(30);
        if (ridden) {
            auto* rider = Game::GlobalComponent::PoolManager::Instance().GetFromPool<Game::NPC::DummyDriver>(
                *engine::Resources::LoadPrototype("Prefabs/Traffic/CitizenDriver"));
            // The rider is seated as traffic would have it, as a child of the bike and then
            // initialised with it. That is what makes the bike count as taken from someone.
            rider->transform().SetParent(&bike.transform(), false);
            rider->InitDriver(&bike);
        }
        interactions->LastDrivableVehicle = &bike;
        // Goes straight to the entry, with no walk in between, so the delay below is counted from
        // the moment he gets in.
        interactions->InteractionWithVehicle();
        ASSERT_TRUE(interactions->inVehicle);
        Game::Vehicle::DriverStatus* status = hero->InitiatedDriverStatus.Get();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(bike.CurrentDriver.Get(), status);
        // The status already exists and is already the bike's driver in both cases. Only its
        // object is kept inactive while the rider falls.
        EXPECT_EQ(status->gameObject().ActiveSelf(), !ridden);
        // 1.9 s and then 0.2 s more bracket the 2 s delay from both sides. The cast to int may cut
        // a step, and the 0.1 s on either side absorbs that.
        Steps(static_cast<int>(1.9f / Step));
        EXPECT_EQ(status->gameObject().ActiveSelf(), !ridden);
        Steps(static_cast<int>(0.2f / Step));
        EXPECT_TRUE(status->gameObject().ActiveSelf());
        interactions->InstantExitVehicle(false);
        Steps(5);
    }
}

// Starts where the entry tests end, with the hero at the wheel, so that the ways out can be tested
// alone.
class SeatedTest : public VehicleEntryTest {
protected:
    DrivableCar& Seated(const Vector3& at = {0, 0, 6})
    {
        // Given before he is seated, because jumping out or dying in the car replaces him with
        // this ragdoll.
        hero->Ragdoll = engine::Resources::LoadPrototype("Prefabs/FigureRagdoll");
        DrivableCar& car = ParkedCar(at);
        Steps(25);
        interactions->InstantEnterVehicle(car, false);
        // Waits for the blend to finish, so that a test may call the get-out straight away.
        EXPECT_TRUE(StepUntil([&] { return interactions->IsPossibleGetOut(); }, 3.0f));
        return car;
    }
};

} // namespace

TEST_F(SeatedTest, LeavingACarAtRestPlaysTheGetOutAndHandsControlBackAfterIt)
{
    DrivableCar& car = Seated();
    ASSERT_TRUE(interactions->inVehicle);
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(car.Controller(), nullptr);
    // Passes if the driver status is gone or if its object is. The object is looked at only while
    // the status still exists.
    EXPECT_EQ(hero->InitiatedDriverStatus.Get() ? hero->initiatedDriverStatusGO.Get() : nullptr, nullptr);
    // Put at the main door, the get-out clip playing: the hero's own step is off until it has played.
    EXPECT_LT((hero->transform().Position() - car.VehiclePoints.EnterFromPositions[0]->Position()).Magnitude(), 0.01f);
    EXPECT_TRUE(Motor().IsGettingInOrOut());
    EXPECT_FALSE(hero->Enabled());
    ASSERT_TRUE(StepUntil([&] { return !Motor().IsGettingInOrOut(); }, 2.0f));
    EXPECT_TRUE(hero->Enabled());
    EXPECT_EQ(hero->transform().Parent(), nullptr);
    EXPECT_FALSE(hero->MainRigidbody()->IsKinematic());
    // The hips, moved next to the driver's for the ride, must hang on his own skeleton again, or
    // his animations would no longer move his body.
    EXPECT_EQ(interactions->CharacterHips()->Parent(), interactions->SkeletonOfCharacter());
}

TEST_F(SeatedTest, LeavingAFastCarIsAJumpThatEndsAsARagdollThrownAlong)
{
    struct Case {
        float speed;
        bool jump;
    };
    // The two speeds stand on either side of the limit, and 15 itself already counts as a jump.
    for (const Case c : {Case{14.9f, false}, Case{15.0f, true}}) {
        SCOPED_TRACE(c.speed);
        DrivableCar& car = Seated();
        // The exit follows with no step in between, since any slowing down would take 15 below the
        // limit and turn the jump into an ordinary get-out.
        car.MainRigidbody()->SetVelocity({0, 0, c.speed});
        interactions->GetOutFromVehicle(false);
        EXPECT_FALSE(interactions->inVehicle);
        if (!c.jump) {
            // An ordinary get-out stops the car at once.
            EXPECT_LT(car.MainRigidbody()->Velocity().Magnitude(), 0.01f);
            EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
        } else {
            // A physics step, then a tenth of the 1.05 s jump, then the ragdoll.
            Steps(3);
            EXPECT_EQ(hero->CurrentRagdoll(), nullptr);
            // One step and a tenth of 1.05 s make about 0.125 s. The 0.06 s already stepped is too
            // early for the ragdoll, and 0.2 s more is ample.
            ASSERT_TRUE(StepUntil([&] { return hero->CurrentRagdoll() != nullptr; }, 0.2f));
            engine::Transform* hips = hero->GetRagdollHips();
            ASSERT_NE(hips, nullptr);
            // More than the car's own 15, so the throw adds to the speed he takes over from the
            // car.
            EXPECT_GT(hips->gameObject().GetComponent<engine::Rigidbody>()->Velocity().z, 15.0f);
        }
        StepUntil([&] { return !Motor().IsGettingInOrOut(); }, 2.0f);
        // Puts the hero back on his feet for the next case: the ragdoll is removed first, then his
        // own object is switched on again in its place.
        hero->ClearCurrentRagdoll();
        hero->gameObject().SetActive(true);
        car.gameObject().SetActive(false);
        hero->transform().SetPosition({0, 0, 0});
    }
}

TEST_F(SeatedTest, DyingInACarThrowsTheHeroOutAsARagdollThatStaysDown)
{
    DrivableCar& car = Seated();
    interactions->DieInCar();
    // He is out of the vehicle at once, while the ragdoll may take up to half a second to appear.
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(car.Controller(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return hero->CurrentRagdoll() != nullptr; }, 0.5f));
    // Outside the vehicle: the ragdoll lies in the world, not under the car.
    EXPECT_EQ(hero->CurrentRagdoll()->transform().Parent(), nullptr);
    // Dying again outside a vehicle changes nothing.
    interactions->DieInCar();
}

TEST_F(SeatedTest, ATeleportTakesTheHeroOutOfTheVehicleAndPlacesHim)
{
    DrivableCar& car = Seated();
    const Vector3 target{40, 0.5f, -30};
    // True means the teleport was accepted, not that he has arrived; he still has to get out of
    // the car first.
    ASSERT_TRUE(interactions->TeleportPlayerToPosition(target, engine::Quaternion::Euler(0, 90, 0)));
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(car.Controller(), nullptr);
    // Placed once the get-out of the instant exit has played.
    ASSERT_TRUE(StepUntil([&] { return hero->gameObject().ActiveSelf() && hero->transform().Parent() == nullptr &&
                                       Vector3::Distance(hero->transform().Position(), target) < 0.5f; },
                          2.0f));
    EXPECT_NEAR(hero->transform().EulerAngles().y, 90.0f, 0.5f);
    // The car stays where it was.
    EXPECT_LT(Vector3::Distance(car.transform().Position(), {0, 0, 6}), 0.5f);
}

// The car a quest takes away goes once the hero is off its seat; the transformer's car is his own and stays.
TEST_F(SeatedTest, ACarTakenAwayGoesWhenTheHeroHasLeftItButTheTransformersStays)
{
    for (const bool transformer : {false, true}) {
        SCOPED_TRACE(transformer ? "transformer" : "default hero");
        hero->IsTransformer = transformer;
        // A Ref turns false once its object is destroyed, so the car can still be asked about
        // afterwards. A plain pointer could not tell.
        engine::Ref<DrivableCar> car = &Seated(transformer ? Vector3{0, 0, -6} : Vector3{0, 0, 6});
        interactions->TakeVehicleAway(*car);
        // The request has to stay pending while he is seated, and these steps give it time to go
        // wrong.
        Steps(10);
        ASSERT_TRUE(car) << "not while he sits in it";
        interactions->GetOutFromVehicle(false);
        ASSERT_TRUE(StepUntil([&] { return !Motor().IsGettingInOrOut(); }, 2.0f));
        // The get-out is over at this point; the removal gets two more steps to take effect.
        Steps(2);
        EXPECT_EQ(static_cast<bool>(car), transformer);
        hero->transform().SetPosition({0, 0, 0});
    }
}

// What a quest's vehicle point asks of the hero at the wheel: the body of the car he drives counts as his, as
// his own body collider does; another car's body does not.
TEST_F(SeatedTest, TheQuestsSeeTheCarHeDrivesAndCountItsBodyAsHis)
{
    DrivableCar& car = Seated();
    DrivableCar& other = ParkedCar({12, 0, 6});
    const Game::GlobalComponent::Qwest::IQuestHero* asked = Game::GlobalComponent::Qwest::IQuestHero::Find();
    // The manager itself is what the quests find when they look for the hero.
    ASSERT_EQ(asked, interactions);
    EXPECT_TRUE(asked->IsDrivingAVehicle());
    EXPECT_EQ(asked->LastVehicle(), &car);
    // A car's body is the object in its hierarchy that carries the VehicleSource. The car's root
    // is a different object and does not count, as the third check shows.
    const auto body = [](const DrivableCar& v) -> const engine::GameObject& {
        return v.gameObject().GetComponentInChildren<Game::Vehicle::VehicleSource>()->gameObject();
    };
    EXPECT_TRUE(asked->IsHeroBody(body(car)));
    EXPECT_FALSE(asked->IsHeroBody(body(other)));
    EXPECT_FALSE(asked->IsHeroBody(car.gameObject()));
    engine::GameObject* own = engine::GameObject::Create("HeroBody");
    // This object is not attached to the hero at all; carrying a CharacterSource is enough to
    // count as his body.
    own->AddComponent<Game::Character::CharacterSource>();
    EXPECT_TRUE(asked->IsHeroBody(*own));
    EXPECT_FALSE(asked->HeroIsTransformer());
    hero->IsTransformer = true;
    EXPECT_TRUE(asked->HeroIsTransformer());
}

// Teleported out of the car far from any vehicle: the wait after leaving runs out there, and a vehicle met
// later is offered on the next tick.
TEST_F(SeatedTest, AfterATeleportOutOfTheCarTheNextVehicleIsOfferedAtOnce)
{
    Seated();
    ASSERT_TRUE(interactions->TeleportPlayerToPosition(Vector3{40, 0.5f, -30}));
    ASSERT_TRUE(StepUntil([&] { return hero->gameObject().ActiveSelf() && hero->transform().Parent() == nullptr; }, 2.0f));
    // 6 s, longer than the 5 s wait after leaving, and spent with no vehicle near. The wait has to
    // run down by itself and not only while a candidate is at hand.
    Steps(static_cast<int>(6.0f / 0.02f));
    DrivableCar& other = ParkedCar({42, 0, -30});
    Steps(2);
    interactions->NewNearestVehicle(&other);
    // The manager looks ten times a second, so 0.2 s allows for two looks. A wait that only began
    // now would miss it.
    EXPECT_TRUE(StepUntil([&] { return getIn->ActiveSelf(); }, 0.2f));
}

TEST_F(VehicleEntryTest, ATeleportOnFootPlacesTheHeroAndWaitsForARagdollToStand)
{
    Steps(10);
    ASSERT_TRUE(interactions->TeleportPlayerToPosition(Vector3{10, 0.5f, 10}));
    ASSERT_TRUE(StepUntil([&] { return hero->gameObject().ActiveSelf() &&
                                       Vector3::Distance(hero->transform().Position(), {10, 0.5f, 10}) < 0.5f; },
                          0.5f));
    hero->Ragdoll = engine::Resources::LoadPrototype("Prefabs/FigureRagdoll");
    hero->ReplaceOnRagdoll(true, false);
    ASSERT_NE(hero->CurrentRagdoll(), nullptr);
    // Accepted even though he is lying as a ragdoll; the move is kept until he is up again.
    ASSERT_TRUE(interactions->TeleportPlayerToPosition(Vector3{-10, 0.5f, 0}));
    // 0.8 s covers at least three of the quarter-second checks, and none of them may place him
    // while the ragdoll is there.
    Steps(40);
    EXPECT_GT(Vector3::Distance(hero->transform().Position(), {-10, 0.5f, 0}), 1.0f);
    hero->ClearCurrentRagdoll();
    hero->gameObject().SetActive(true);
    // Checked again every 0.25 s.
    EXPECT_TRUE(StepUntil([&] { return Vector3::Distance(hero->transform().Position(), {-10, 0.5f, 0}) < 0.5f; },
                          0.35f));
    interactions->SetPlayer(nullptr);
    // With no player there is nobody to move, so the call reports failure.
    EXPECT_FALSE(interactions->TeleportPlayerToPosition(Vector3{0, 0, 0}));
}
