// The traffic manager over the city's road maps, car lists, drivers and pedestrian markers, as the scene sets it
// up, with the city's sector grid around a camera the test moves.
#include "support/EngineTest.h"
#include "support/ManagersRoot.h"
#include "support/SceneryBuilders.h"
#include "support/TestProfile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/PedestrianHumanoidController.h"
#include "src/npc/RelationManager.h"
#include "src/traffic/CivilianWeightObject.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficManager.h"
#include "src/traffic/TrafficPools.h"
#include "src/traffic/VehicleDriversWeight.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleStatus.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace engine;
using Game::Faction;
using Game::GlobalComponent::PoolManager;
using Game::GlobalComponent::SectorManager;
using Game::NPC::BaseNPC;
using Game::Traffic::TrafficManager;
using Game::Vehicle::DrivableVehicle;

namespace {

// The constructor builds the scene in the order its parts need: data directory, camera and ground,
// sector grid, pools and factions, and the traffic last. The pools are sized from the limits on
// the traffic's first frame, so a test that counts on them sets MaxCountVehicles and
// MaxCountPedestrians before it steps any frame, then waits with UntilAwake and moves on with
// Ticks.
class TrafficSpawnTest : public EngineTest {
protected:
    TrafficSpawnTest()
    {
        // Must come before the prefabs and the relation asset below are loaded, as they are read
        // from the city's assets.
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        camera = &MainCamera({0, 20, 0}).transform();
        SceneryBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000}, "Terrain");
        GameObject* grid = GameObject::Create("SectorManager");
        grid->AddComponent<SectorManager>()->SectorUpdateTime = 0.0f;

        ManagersRoot managers;
        pool = &managers.Pool();
        GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Effects/HitEffects")); // the klaxons
        factions = managers.Add<Game::FactionsManager>();
        factions->m_RelationManager = Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
        managers.Wake();

        traffic = MakeManager();
    }

    // The city's traffic, from the template the scene places.
    TrafficManager* MakeManager()
    {
        GameObject* object = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Traffic/Traffic"));
        return object->GetComponent<TrafficManager>();
    }

    // 501 steps are 10.02 s, just past the ten-second wait: the first tick has run when this
    // returns, and one car and one pedestrian may already be out.
    void UntilAwake() { Frames(501); }
    // Objects lying ready in the template's pool.
    int Vacant(const GameObject& prefab) const
    {
        const PoolManager::PoolConfig* config = pool->GetConfig(prefab);
        return config ? config->Wrapper()->transform().ChildCount() : 0;
    }
    void Ticks(int count) { Frames(25 * count); } // the tick's half second in physics steps
    void SetPoliceRelation(float value)
    {
        // The call adds to the relation, so it is given the difference: from -4 to -10 it passes
        // -6.
        factions->ChangePlayerRelations(Faction::Police, value - factions->GetPlayerRelationsValue(Faction::Police));
    }
    std::vector<DrivableVehicle*> Vehicles() const
    {
        // A copy of the pointers, since the manager's own list shrinks as cars leave; the newest
        // car is last.
        std::vector<DrivableVehicle*> vehicles;
        for (const auto& vehicle : traffic->SpawnedVehicles())
            vehicles.push_back(vehicle.Get());
        return vehicles;
    }
    // Looks for the autopilot in each car, apart from the manager's own counter. A transformer's
    // autopilot is an Autopilot too and would count, so use this where no transformer is out.
    int PoliceCars() const
    {
        int cars = 0;
        for (const auto& vehicle : traffic->SpawnedVehicles())
            cars += vehicle->gameObject().GetComponentInChildren<Game::Vehicle::Autopilot>() ? 1 : 0;
        return cars;
    }

    // The police (by wanted stars) or the transformers come, what gets out of their cars (the officers, the
    // robots) comes out, and an officer falls and lies, all from what the city's loading made.
    void ComeFromPoolsFilledAtLoad(bool transformers)
    {
        traffic->MaxCountVehicles = 4;
        traffic->MaxCountPedestrians = 1;
        // A transformer's window opens a second after the last; without one only the wanted police come.
        traffic->TransformerSpawnCooldown = transformers ? 1.0f : 0.0f;
        Frames(1);
        // Taken once the first frame has filled the pools and before anything comes, so an item
        // cloned later makes the final count differ.
        const int made = pool->TotalItemsCount;
        UntilAwake();
        if (!transformers)
            SetPoliceRelation(-10.0f);
        // Twelve ticks are 6 s, enough for the transformers' one-second window to open or for the
        // wanted police to come.
        Ticks(12);
        int autopilots = 0;
        for (const auto& vehicle : traffic->SpawnedVehicles())
            if (auto* autopilot = vehicle->gameObject().GetComponentInChildren<Game::Vehicle::Autopilot>()) {
                // Each autopilot found has to be of the kind asked for: a police car in the
                // transformer run fails here, and so does a transformer in the police run.
                EXPECT_EQ(dynamic_cast<Game::Vehicle::TransformerAutopilot*>(autopilot) != nullptr, transformers);
                autopilot->DropPassangers();
                ++autopilots;
            }
        EXPECT_GT(autopilots, 0);
        Frames(100);
        const char* gotOut = transformers ? "TransformerRobot" : "PoliceOfficer";
        ASSERT_NE(pool->GetConfig(gotOut), nullptr);
        EXPECT_GT(pool->GetConfig(gotOut)->ItemsInUse(), 0) << gotOut;
        if (!transformers) {
            std::array<BaseNPC*, 8> officers{};
            ASSERT_GT(pool->GetItemInUse<BaseNPC>(officers), 0);
            // The cast to a reference throws when the status is of another type, so the fall
            // cannot be skipped unnoticed. The ragdoll it brings has to come from a filled pool as
            // well.
            dynamic_cast<Game::NPC::HumanoidStatusNPC&>(*officers[0]->StatusNpc).ReplaceOnRagdoll(true);
            Frames(100);
        }
        EXPECT_EQ(pool->TotalItemsCount, made) << "a take emptied a pool, and its refill cloned in play";
    }

    TestProfile profile;
    Transform* camera = nullptr;
    PoolManager* pool = nullptr;
    Game::FactionsManager* factions = nullptr;
    TrafficManager* traffic = nullptr;
};

TEST_F(TrafficSpawnTest, NothingComesInTheFirstTenSeconds)
{
    traffic->MaxCountVehicles = traffic->MaxCountPedestrians = 5;
    Frames(495);
    EXPECT_FALSE(traffic->Awaked());
    EXPECT_EQ(traffic->CurrentVehicleCount() + traffic->CurrentPedestrianCount(), 0);
    // The 495 steps above are 9.9 s and these ten make 10.1 s: past the first tick and short of
    // the second, half a second later. With a limit of 5, a count of 1 shows the pace of the
    // ticks, not the limit.
    Frames(10);
    EXPECT_TRUE(traffic->Awaked());
    EXPECT_EQ(traffic->CurrentVehicleCount(), 1); // the first tick runs at once
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 1);
}

TEST_F(TrafficSpawnTest, ACarComesWithItsDriverAndAPedestrianWithHisRouteBeyondTheNearCircle)
{
    traffic->MaxCountVehicles = traffic->MaxCountPedestrians = 10;
    UntilAwake();
    const float near = SectorManager::Instance().DynamicSectorSize();
    // each tick places a car, looked at as it is placed (its driver drives it off at once)
    for (int tick = 0; tick < 10; ++tick, Ticks(1)) {
        ASSERT_FALSE(traffic->SpawnedVehicles().empty());
        DrivableVehicle* vehicle = traffic->SpawnedVehicles().back().Get();
        SCOPED_TRACE(vehicle->gameObject().Name());
        EXPECT_EQ(&vehicle->transform().Parent()->gameObject(), &traffic->gameObject());
        // within the active block around the camera (a lane lies a few metres beside its point)
        const Vector3 flat = vehicle->transform().Position() - camera->Position();
        // Only x and z count, as the camera hangs 20 up; the margin of 10 on the near side allows
        // for the lane lying off its point.
        EXPECT_LT(Vector3(flat.x, 0, flat.z).Magnitude(), 300.0f);
        EXPECT_GT(Vector3(flat.x, 0, flat.z).Magnitude(), near - 10.0f) << "placed out of the player's near view";
        const auto* driver = vehicle->gameObject().GetComponentInChildren<Game::Traffic::TrafficDriver>();
        ASSERT_NE(driver, nullptr);
        EXPECT_NE(driver->ToPoint(), nullptr);
        const auto* dummy = vehicle->gameObject().GetComponentInChildren<Game::NPC::DummyDriver>();
        ASSERT_NE(dummy, nullptr);
        EXPECT_TRUE(dummy->HaveDriver()) << "a seated model";
        EXPECT_EQ(vehicle->GetVehicleStatus()->Faction, Faction::Civilian);
    }
    // One a tick; a pedestrian placed by the edge of the active block may have walked out of it since.
    ASSERT_GE(traffic->CurrentPedestrianCount(), 8);
    EXPECT_EQ(traffic->CurrentPedestrianCount(), static_cast<int>(traffic->SpawnedNpcs().size()));
    for (const auto& npc : traffic->SpawnedNpcs()) {
        EXPECT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::Pedestrian);
        const auto* walker = dynamic_cast<const Game::NPC::PedestrianHumanoidController*>(npc->CurrentController());
        ASSERT_NE(walker, nullptr);
        EXPECT_NE(walker->CurrentToPoint(), nullptr);
        EXPECT_EQ(npc->QuietControllerType, BaseNPC::NPCControllerType::Pedestrian);
    }
}

TEST_F(TrafficSpawnTest, TheCountsStayRightHoweverTheObjectsLeave)
{
    traffic->MaxCountVehicles = traffic->MaxCountPedestrians = 4;
    UntilAwake();
    // One car came as the wait ended, so four more ticks give the limit of 4 a tick to spare.
    Ticks(4);
    ASSERT_EQ(traffic->CurrentVehicleCount(), 4);
    std::vector<DrivableVehicle*> vehicles = Vehicles();
    // back to the pool directly, through the traffic driver, and destroyed as a wreck would be handed over
    pool->ReturnToPool(vehicles[0]);
    vehicles[1]->DestroyVehicle();
    // Two of the four have left by different ways, and each gave back its slot exactly once.
    EXPECT_EQ(traffic->CurrentVehicleCount(), 2);
    EXPECT_EQ(traffic->SpawnedVehicles().size(), 2u);
    EXPECT_EQ(vehicles[0]->gameObject().GetComponentInChildren<Game::NPC::DummyDriver>(true), nullptr)
        << "its dummy went back with it";
    pool->ReturnToPool(traffic->SpawnedNpcs().front().Get());
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 3);
    // a driver who got out takes a pedestrian slot and gives it back as he goes
    BaseNPC* walker = traffic->SpawnedNpcs().front().Get();
    traffic->ClearTraffic();
    EXPECT_EQ(traffic->CurrentVehicleCount(), 0);
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 0);
    EXPECT_TRUE(traffic->SpawnedVehicles().empty());
    EXPECT_TRUE(traffic->SpawnedNpcs().empty());
    // The walker can still be asked after the clearing, since he was switched off and not
    // destroyed.
    EXPECT_FALSE(walker->gameObject().ActiveSelf());
    // and they come again on the next ticks
    Ticks(4);
    EXPECT_EQ(traffic->CurrentVehicleCount(), 4);
}

TEST_F(TrafficSpawnTest, ACarTakenOverLeavesTheTrafficButItsSeatedDriverSitsUntilHeIsLetOut)
{
    traffic->MaxCountVehicles = 1;
    UntilAwake();
    ASSERT_EQ(traffic->CurrentVehicleCount(), 1);
    DrivableVehicle* car = Vehicles().front();
    auto* dummy = car->gameObject().GetComponentInChildren<Game::NPC::DummyDriver>();
    ASSERT_NE(dummy, nullptr);
    // Taking the car over removes the traffic driver at once, while the dummy keeps its model and
    // stays the car's DummyDriver, so that whoever enters can still let him out.
    car->Drive(nullptr);
    EXPECT_EQ(car->gameObject().GetComponentInChildren<Game::Traffic::TrafficDriver>(), nullptr);
    EXPECT_TRUE(dummy->HaveDriver()) << "the hero's entry lets him out";
    EXPECT_EQ(car->DummyDriver.Get(), dummy);
}

TEST_F(TrafficSpawnTest, PoliceCarsComeOnePerStarAndGoWhenCalmedDown)
{
    traffic->MaxCountVehicles = 10;
    UntilAwake();
    struct Case {
        float relation;
        int stars;
        bool police;
    };
    // These values fit one star for each full 2 points below zero: -1.9 falls short of the first,
    // -4 gives 2 and -10 gives 5. CheckCopsSpawn is called directly so that the stars are worked
    // out without waiting for a tick.
    for (const Case& c : {Case{-1.9f, 0, false}, Case{-2.0f, 1, true}, Case{-4.0f, 2, true}, Case{-10.0f, 5, true}}) {
        SCOPED_TRACE(c.relation);
        SetPoliceRelation(c.relation);
        traffic->CheckCopsSpawn();
        EXPECT_EQ(traffic->CurrStarsCount(), c.stars);
        EXPECT_EQ(traffic->MaxCopsVehicle(), c.stars);
    }
    SetPoliceRelation(-4.0f);
    Ticks(6);
    EXPECT_EQ(PoliceCars(), 2) << "one per star";
    EXPECT_EQ(traffic->CurrentCopsVehicleCount(), 2);
    for (const auto& vehicle : traffic->SpawnedVehicles()) {
        if (vehicle->gameObject().GetComponentInChildren<Game::Vehicle::Autopilot>()) {
            EXPECT_EQ(vehicle->GetVehicleStatus()->Faction, Faction::Police);
        }
    }
    // The relation is still -4 here, so the cars go by this call and not because the stars are
    // gone.
    traffic->CalmDownCops();
    EXPECT_EQ(PoliceCars(), 0);
    EXPECT_EQ(traffic->CurrentCopsVehicleCount(), 0);

    // three transformers alive hold the police back
    for (int i = 0; i < 3; ++i)
        traffic->TakeTransformerVehicleSlot();
    // No transformer is placed here, and with the relation at -4 police would otherwise be due;
    // the taken slots alone stop them.
    EXPECT_FALSE(traffic->CheckCopsSpawn());
}

TEST_F(TrafficSpawnTest, WithoutRoomOrWithSpawningOffNothingComes)
{
    traffic->MaxCountVehicles = 0;
    traffic->MaxCountPedestrians = 0;
    // Five stars' worth, so the police want to come and the limit of 0 is what keeps them out.
    SetPoliceRelation(-10.0f);
    UntilAwake();
    Ticks(4);
    EXPECT_EQ(traffic->CurrentVehicleCount() + traffic->CurrentCopsVehicleCount(), 0) << "police come as vehicles too";
    traffic->MaxCountVehicles = traffic->MaxCountPedestrians = 5;
    traffic->EnableTrafficSpawn(false);
    Ticks(4);
    EXPECT_EQ(traffic->CurrentVehicleCount() + traffic->CurrentPedestrianCount(), 0);
    traffic->EnableTrafficSpawn(true);
    Ticks(1);
    EXPECT_EQ(traffic->CurrentVehicleCount(), 1);
}

TEST_F(TrafficSpawnTest, ALaneStartTakenByACarIsSkipped)
{
    traffic->MaxCountVehicles = 60;
    UntilAwake();
    // each car against the others as it is placed: their drivers move them on afterwards, and two cars in
    // neighbouring lanes may then pass 3 m apart
    const DrivableVehicle* lastPlaced = nullptr;
    int placed = 0;
    // Ticks runs after the body, so the first round sees the car of the first tick still near
    // where it was placed. A tick that placed nothing leaves the same car last and is passed over,
    // as that car has driven on by then.
    for (int tick = 0; tick < 60; ++tick, Ticks(1)) {
        const std::vector<DrivableVehicle*> vehicles = Vehicles();
        if (vehicles.empty() || vehicles.back() == lastPlaced)
            continue;
        lastPlaced = vehicles.back();
        ++placed;
        for (const DrivableVehicle* other : vehicles) {
            if (other != lastPlaced) {
                EXPECT_GT(Vector3::Distance(lastPlaced->transform().Position(), other->transform().Position()), 3.0f)
                    << lastPlaced->gameObject().Name() << " and " << other->gameObject().Name();
            }
        }
    }
    EXPECT_GT(placed, 20);
}

TEST_F(TrafficSpawnTest, ItsPoolsAreFilledAtLoadSoThatPlayClonesNothing)
{
    traffic->MaxCountVehicles = traffic->MaxCountPedestrians = 4;
    Frames(1); // the traffic's start, as the city loads
    std::vector<std::string> filled;
    // The test builds its own TrafficPools from the same manager, and its counts are the figures
    // the pools in the scene must match.
    const Game::Traffic::TrafficPools pools(*traffic);
    for (const auto& [prefab, count] : pools.Counts()) {
        filled.push_back(prefab->Name());
        EXPECT_EQ(Vacant(*prefab), count) << prefab->Name();
    }
    const auto countOf = [&](const std::string& name) {
        const auto found = std::ranges::find_if(pools.Counts(), [&](const auto& entry) { return entry.first->Name() == name; });
        return found == pools.Counts().end() ? 0 : found->second;
    };
    // As many as the limit lets out and one so no take empties it; a template two chains share, for both.
    EXPECT_EQ(countOf("CityCarRed"), 5);
    // With both limits at 4, one chain needs 4 + 1 = 5; DriverModel serves two chains, 4 + 4 + 1 =
    // 9; the transformers stop at 3, so 3 + 1 = 4.
    EXPECT_EQ(countOf("CivilianA"), 5);
    EXPECT_EQ(countOf("PoliceCar"), 5);
    EXPECT_EQ(countOf("DriverModel"), 9) << "the citizens' and the police's";
    EXPECT_EQ(countOf("TransformerTrafficCar"), 4) << "three transformers at most";
    for (const char* chain : {"CityCarRed", "Van", "TrafficMotorbike", "TrafficDriver", "CitizenDriver", "WorkerDriver",
                              "DriverModel", "DriverHitBox", "CowardCivilian", "CivilianA", "GangMemberNeutral",
                              "PedestrianBrain", "SmartBrain", "NpcRagdoll", "RagdollWakeUp", "RagdollChestSensor",
                              "PoliceCar", "PoliceTank", "CopAutopilot", "TankCopAutopilot", "CopDriver", "PoliceOfficer",
                              "TransformerTrafficCar", "TransformerAutopilot", "TransformerRobot", "TransformerCar"})
        EXPECT_NE(std::ranges::find(filled, chain), filled.end()) << chain;
    EXPECT_NE(NavigationWorld::Find(), nullptr) << "the combat brains' navigation is made with their pools";

    // The traffic at its limits, leaving and coming again as the camera jumps across the city.
    const int made = pool->TotalItemsCount;
    UntilAwake();
    for (const Vector3 at : {Vector3{300, 20, 300}, Vector3{-300, 20, 0}, Vector3{0, 20, -300}, Vector3{0, 20, 0}}) {
        camera->SetPosition(at);
        // The jumps leave the old traffic outside the active block; 12 ticks then give 6 s in
        // which to take four cars and four walkers from the pools again.
        Ticks(12);
        EXPECT_EQ(traffic->CurrentVehicleCount(), 4) << at;
        EXPECT_EQ(traffic->CurrentPedestrianCount(), 4) << at;
    }
    EXPECT_EQ(pool->TotalItemsCount, made) << "a take emptied a pool, and its refill cloned in play";
}

// The police and the transformers run apart, as each needs its own cooldown and three transformers
// would hold the police back.
TEST_F(TrafficSpawnTest, ThePoliceAndWhoGetsOutOfTheirCarsComeFromPoolsFilledAtLoad) { ComeFromPoolsFilledAtLoad(false); }

TEST_F(TrafficSpawnTest, TheTransformersAndTheirRobotsComeFromPoolsFilledAtLoad) { ComeFromPoolsFilledAtLoad(true); }

TEST_F(TrafficSpawnTest, ItsShareOfAPoolOthersUseComesOnTopOfWhatTheyHaveOut)
{
    traffic->MaxCountPedestrians = 2;
    // Made after the limit is set, as the counts follow from it, and kept to the end, because
    // brain points into its list.
    const Game::Traffic::TrafficPools pools(*traffic);
    const auto brain = std::ranges::find_if(pools.Counts(), [](const auto& entry) { return entry.first->Name() == "PedestrianBrain"; });
    ASSERT_NE(brain, pools.Counts().end());
    // Six made and four taken leave two lying ready. After the first frame the full share must lie
    // there, so the four in use are not counted towards it.
    pool->InitPoolingPrefab(*brain->first, 6);
    for (int i = 0; i < 4; ++i)
        pool->GetFromPool(*brain->first); // walkers placed in the city
    Frames(1);
    EXPECT_EQ(Vacant(*brain->first), brain->second);
}

TEST_F(TrafficSpawnTest, WithoutRoomForCarsNoCarIsMadeAtLoad)
{
    traffic->MaxCountVehicles = 0;
    traffic->MaxCountPedestrians = 2;
    Frames(1);
    // A null config shows that no pool was set up for cars at all, where Vacant would read 0 for
    // an emptied one too. The walkers still get theirs, 2 + 1 = 3.
    EXPECT_EQ(pool->GetConfig("CityCarRed"), nullptr);
    EXPECT_EQ(pool->GetConfig("TrafficDriver"), nullptr);
    EXPECT_EQ(Vacant(*Resources::LoadPrototype("Prefabs/Traffic/Pedestrians/CivilianA")), 3);
}

} // namespace
