/*
 * Checks that city props are switched off and on with the sectors around a moving centre, by
 * running the managers frame by frame. The fixture puts the grid, the stash manager and its helper
 * on one object, and CityProp places props and lists them for the manager. The first frame takes
 * that list in and files the props by sector. After that a switch is only asked for, by the grid
 * or by the test itself, and carried out in later frames, so a test adds its props before it runs
 * any frame and then reads active states or Toggles counts.
 */
#include "tests/src/props/PropTestWorld.h"

#include "support/SceneryBuilders.h"

#include "src/combat/EffectArea.h"
#include "src/core/SectorManager.h"
#include "src/progress/ObjectRespawner.h"
#include "src/props/StashManager.h"
#include "src/traffic/TrafficLight.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using Game::GlobalComponent::CityObject;
using Game::GlobalComponent::PseudoDynamicObject;
using Game::GlobalComponent::SectorManager;
using Game::GlobalComponent::StashHelper;
using Game::GlobalComponent::StashManager;

namespace {

// Counts how often its object is switched on and off.
class Toggles : public Component {
public:
    // Adding the component to an active object already counts as one, so a prop hidden and shown
    // once stands at 2.
    int on = 0;
    int off = 0;
    void OnEnable() override { ++on; }
    void OnDisable() override { ++off; }
    static void Declare(Declaration<Toggles>&) {}
};

// The default 10 x 10 grid of 100 at the origin, its centre the main camera in sector 55, and a stash.
class StashManagerTest : public prop_testing::PropTestWorld {
protected:
    StashManagerTest()
    {
        centre = &MainCamera({50, 0, 50}).transform();
        GameObject* managers = GameObject::Create("CityManagers");
        // Kept inactive while it is put together, so the managers first run with one another
        // present and RootCity set.
        managers->SetActive(false);
        sectors = managers->AddComponent<SectorManager>();
        stash = managers->AddComponent<StashManager>();
        managers->AddComponent<StashHelper>();
        city = GameObject::Create("City");
        stash->RootCity = city;
        managers->SetActive(true);
    }
    // The sector follows from the position: the grid spans -500 to 500, and the index is ten times
    // the z row plus the x column. For {150, 0, 50} that is row 5, column 6, sector 56.
    GameObject* CityProp(const std::string& name, const Vector3& at)
    {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&city->transform());
        object->transform().SetPosition(at);
        object->AddComponent<CityObject>();
        object->AddComponent<Toggles>();
        stash->ObjectsToManage.emplace_back(object);
        return object;
    }
    // Moves the centre at walking pace (so the grid adds no look-ahead block) to x, then waits for the grid.
    void WalkTo(float x)
    {
        // The last step is exactly what remains, so the loop ends on x instead of stepping back
        // and forth around it. From 50 to 350 takes about 1500 frames.
        while (centre->Position().x != x) {
            const float step = std::clamp(x - centre->Position().x, -0.2f, 0.2f);
            centre->SetPosition(centre->Position() + Vector3(step, 0, 0));
            Frames(1);
        }
        Frames(150);
    }

    Transform* centre = nullptr;
    SectorManager* sectors = nullptr;
    StashManager* stash = nullptr;
    GameObject* city = nullptr;
};

TEST_F(StashManagerTest, ASectorsObjectsAreHiddenWhenTheCentreWalksAwayAndShownWhenItComesBack)
{
    GameObject* near = CityProp("Bench", {150, 0, 50}); // sector 56
    GameObject* far = CityProp("Lamp", {-350, 0, -350}); // sector 11
    Frames(1);
    EXPECT_TRUE(near->ActiveSelf());
    EXPECT_FALSE(far->ActiveSelf());
    // The manager has emptied the list into its sectors; from here on SectorObjects is the place
    // to look.
    EXPECT_TRUE(stash->ObjectsToManage.empty());
    ASSERT_EQ(stash->SectorObjects(56).size(), 1u);

    // The bench's sector 56 touches the centre's 55 but lies two columns from 58, which is far
    // enough to be hidden.
    WalkTo(350); // sector 58
    EXPECT_FALSE(near->ActiveSelf());
    WalkTo(50);
    EXPECT_TRUE(near->ActiveSelf());
    EXPECT_FALSE(far->ActiveSelf());
}

TEST_F(StashManagerTest, AfterThePlayersDeathTheBlockIsSwitchedOffAndOnOnce)
{
    GameObject* prop = CityProp("Bin", {150, 0, 150}); // sector 66
    Frames(100);
    auto* toggles = prop->GetComponent<Toggles>();
    // The counters already hold the switches of the start, so the event is measured against these
    // values, taken once the grid has come to rest.
    const int on = toggles->on;
    const int off = toggles->off;
    sectors->PlayerDieEvent();
    Frames(300);
    EXPECT_EQ(toggles->off, off + 1);
    EXPECT_EQ(toggles->on, on + 1);
    EXPECT_TRUE(prop->ActiveSelf());
}

TEST_F(StashManagerTest, AnObjectOutsideTheGridIsLeftAloneWithOneLine)
{
    GameObject* outside = CityProp("Hydrant", {800, 0, 0});
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(outside->ActiveSelf());
    ASSERT_EQ(log.Entries().size(), 2u); // the grid's own line, then why it stays
    EXPECT_EQ(log.Entries()[1].message, "Hydrant lies outside the sector grid and is left unmanaged");
}

TEST_F(StashManagerTest, AKnockedPropIsBackInItsPlaceWhenItsSectorIsShownAgain)
{
    PseudoDynamicObject* prop = Prop("Lamp", {150, 0, 50}, city);
    stash->ObjectsToManage.emplace_back(&prop->gameObject());
    Frames(1);
    prop->ReplaceOnDynamic({0, 0, 5000}, Vector3::Zero());
    Frames(10);
    // Without this check the last expectation would also hold for a prop that was never knocked
    // away.
    EXPECT_NE(prop->transform().Position(), Vector3(150, 0, 50));
    WalkTo(350);
    WalkTo(50);
    EXPECT_TRUE(prop->gameObject().ActiveSelf());
    EXPECT_FALSE(prop->AlreadyDynamic());
    EXPECT_EQ(prop->transform().Position(), Vector3(150, 0, 50));
}

TEST_F(StashManagerTest, ASectorIsSwitchedAFewObjectsAFrameAndOnceToWhatItWasAskedLast)
{
    std::vector<GameObject*> props;
    for (int i = 0; i < 5; ++i)
        props.push_back(CityProp("Bench" + std::to_string(i), {150.0f + static_cast<float>(i), 0, 50})); // sector 56
    // Five props at two a frame need three frames, leaving 3, then 1, then 0 shown.
    stash->TogglesPerFrame = 2;
    Frames(1);
    const auto shown = [&props] {
        return std::ranges::count_if(props, [](const GameObject* prop) { return prop->ActiveSelf(); });
    };
    ASSERT_EQ(shown(), 5);

    const int sector[] = {56};
    stash->SectorsToStash(sector);
    // The call itself switches nothing; it leaves the sector waiting until frames are run.
    EXPECT_FALSE(stash->Settled());
    Frames(1);
    EXPECT_EQ(shown(), 3);
    Frames(2);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(stash->Settled());

    // Asked back before its turn came, then asked again: switched once, to what was asked last.
    stash->SectorsToUnstash(sector);
    stash->SectorsToStash(sector);
    stash->SectorsToUnstash(sector);
    Frames(3);
    EXPECT_EQ(shown(), 5);
    // One enable from creation and one from this showing: the hide request in between left no
    // trace.
    for (const GameObject* prop : props)
        EXPECT_EQ(prop->GetComponent<Toggles>()->on, 2) << prop->Name();

    // Hidden again halfway through its turn: what the turn showed already goes back, the rest is never touched.
    stash->SectorsToStash(sector);
    // This frame hides only Bench0 and Bench1, the first two of the sector.
    Frames(1);
    stash->SectorsToUnstash(sector);
    Frames(3);
    EXPECT_EQ(shown(), 5);
    // Bench0 was hidden in the full round and again in the broken-off one, Bench4 only in the full
    // round.
    EXPECT_EQ(props[0]->GetComponent<Toggles>()->off, 2);
    EXPECT_EQ(props[4]->GetComponent<Toggles>()->off, 1);
}

// A centre that keeps crossing asks sectors again while others still wait their turn: each sector waits once,
// however often it was asked, so the queue does not grow with the asks.
TEST_F(StashManagerTest, ASectorAskedAgainWhileOthersWaitIsQueuedOnce)
{
    GameObject* lamp = CityProp("Lamp", {50, 0, 150}); // sector 65
    std::vector<GameObject*> bins;
    for (int i = 0; i < 3; ++i)
        bins.push_back(CityProp("Bin" + std::to_string(i), {150.0f + static_cast<float>(i), 0, 50})); // sector 56
    stash->TogglesPerFrame = 2;
    Frames(1);

    const int lampSector[] = {65};
    const int binSector[] = {56};
    for (int i = 0; i < 60; ++i) {
        // True asks for showing. The lamp is hidden on even frames and shown on odd ones; the bins
        // are asked on even frames only, hidden at 0, 4, 8 and shown at 2, 6, 10.
        stash->ToggleSectorsObjects(lampSector, i % 2 == 1);
        if (i % 2 == 0)
            stash->ToggleSectorsObjects(binSector, i % 4 == 2);
        Frames(1);
        // Only two sectors are ever asked for, so a third entry could only be a duplicate.
        ASSERT_LE(stash->SectorsWaiting(), 2u) << "frame " << i;
    }
    // The loop last asked for the bins at i = 58, to be shown, so this request reverses it.
    stash->SectorsToStash(binSector);
    Frames(3);
    EXPECT_TRUE(stash->Settled());
    EXPECT_TRUE(lamp->ActiveSelf()); // asked last to be shown
    EXPECT_TRUE(std::ranges::none_of(bins, [](const GameObject* bin) { return bin->ActiveSelf(); }));
}

TEST_F(StashManagerTest, PreparingTheListKeepsWhatItHoldsAndAddsWhatWasFoundOnce)
{
    GameObject* bench = CityProp("Bench", {150, 0, 50});
    stash->ObjectsToManage.clear();
    stash->ObjectsToManage.emplace_back(bench);
    Prop("Lamp", {160, 0, 50}, city);
    GameObject* respawner = GameObject::Create("Respawner");
    respawner->AddComponent<Game::GlobalComponent::ObjectRespawner>();
    GameObject* light = GameObject::Create("TrafficLight");
    light->AddComponent<Game::Traffic::TrafficLight>();
    // An inactive light is not collected, which is why the list ends at five entries and not six.
    GameObject* switchedOff = GameObject::Create("SwitchedOffLight");
    switchedOff->AddComponent<Game::Traffic::TrafficLight>();
    switchedOff->SetActive(false);
    GameObject* area = GameObject::Create("Fire");
    area->AddComponent<SphereCollider>();
    area->AddComponent<Game::Combat::EffectArea>();
    LogCapture log;
    // Called directly with no frame run, so the manager has not yet emptied the list and its order
    // can be read.
    stash->GetComponent<StashHelper>()->UpdateObjects();
    ASSERT_EQ(stash->ObjectsToManage.size(), 5u);
    EXPECT_EQ(stash->ObjectsToManage[0].Get(), bench);
    EXPECT_EQ(stash->ObjectsToManage[1]->Name(), "Lamp");
    EXPECT_EQ(stash->ObjectsToManage[2].Get(), respawner);
    EXPECT_EQ(stash->ObjectsToManage[3].Get(), light);
    EXPECT_EQ(stash->ObjectsToManage[4].Get(), area);
    ASSERT_EQ(log.Entries().size(), 1u);
    // Four objects were added to the one already held, the bench, which is found in the city too
    // but not listed twice.
    EXPECT_EQ(log.Entries()[0].message, "Added 4/1 Managing objects found. \nManaging objects: 5");
}

} // namespace
