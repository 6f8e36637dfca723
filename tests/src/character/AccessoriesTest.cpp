// The hero's accessories in vehicles: the worn accessories that hide in a vehicle's kind are taken off their
// points on the way in and put back on the way out; models that hide while the hero sits in a vehicle.
#include "src/character/actions/AccessoryActions.h"
#include "src/character/looks/HideMe.h"

#include "support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/character/actions/SimplePlayerContext.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/progress/StuffHelper.h"
#include "src/progress/StuffManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleModel.h"

#include <array>
#include <string>
#include <vector>

using namespace engine;
using Game::GameItemAccessory;
using Game::SkinSlot;
using Game::Character::PlayerActions::HideAccessorys;
using Game::Character::PlayerActions::ShowAccessorys;
using Game::Shop::Loadout;
using Game::Vehicle::VehicleList;

namespace {

// A catalogue, the loadout that wears from it, and a hero with a point per accessory slot used here:
//   hat     (1) hides in vehicles except city cars
//   glasses (2) hides in every vehicle
//   mask    (3) never hides
//   left bracelet: an id the catalogue does not know; right bracelet: clothes, not an accessory.
class AccessoriesTest : public EngineTest {
protected:
    AccessoriesTest()
    {
        GameObject* shop = GameObject::Create("Items");
        // Items get their IDs and flags while the shop is inactive, and it is switched on once
        // they are complete. The hero below is put together in the same way.
        shop->SetActive(false);
        catalogue = shop->AddComponent<Game::ItemsManager>();
        shop->AddComponent<Game::StuffManager>();
        Item<GameItemAccessory>(*shop, "Cap", 1, true, {VehicleList::CityCar});
        Item<GameItemAccessory>(*shop, "Glasses", 2, true, {});
        Item<GameItemAccessory>(*shop, "Mask", 3, false, {});
        // Item<T> also fills in the vehicle fields of an accessory, so the shirt, which needs no
        // more than an ID, is built by hand.
        GameObject* shirt = GameObject::Create("Shirt");
        shirt->transform().SetParent(&shop->transform(), false);
        shirt->AddComponent<Game::GameItemClothes>()->ID = 5;
        shop->SetActive(true);

        // The current loadout is static and shared by all tests. Starting from a fresh one leaves
        // just the five slots filled below.
        Game::PlayerStoreProfile::CurrentLoadout = Loadout{};
        Wear(SkinSlot::Hat, 1);
        Wear(SkinSlot::Glass, 2);
        Wear(SkinSlot::Mask, 3);
        // Nothing in the catalogue has the ID 99, and 5 belongs to the shirt. Both slots are worn
        // according to the loadout yet give no accessory to hide, so their points have to stay on.
        Wear(SkinSlot::LeftBracelet, 99);
        Wear(SkinSlot::RightBracelet, 5);

        hero = GameObject::Create("Hero");
        hero->SetActive(false);
        auto* stuff = hero->AddComponent<Game::StuffHelper>();
        // The order of these five calls is the order of the points list, and Shown() reads that
        // list by index. Reordering them would shift every expected array in the tests.
        stuff->HatPlaceholder = &Point("Hat");
        stuff->GlassPlaceholder = &Point("Glass");
        stuff->MaskPlaceholder = &Point("Mask");
        stuff->LeftBraceletPlaceholder = &Point("LeftBracelet");
        stuff->RightBraceletPlaceholder = &Point("RightBracelet");
        auto* context = hero->AddComponent<Game::Character::PlayerActions::SimplePlayerContext>();
        context->StuffHelper = stuff;
        hide = hero->AddComponent<HideAccessorys>();
        show = hero->AddComponent<ShowAccessorys>();
        // LeftToe has no point on the helper and nothing worn in it. It stands last on purpose:
        // the getting-in test reads the accessory checked last and expects null.
        hide->slots = show->slots = {SkinSlot::Hat, SkinSlot::Glass, SkinSlot::Mask, SkinSlot::LeftBracelet,
                                     SkinSlot::RightBracelet, SkinSlot::LeftToe};
        hero->SetActive(true);
        // Both actions get the context after its StuffHelper is set, since that is where the
        // placeholders are found.
        hide->Init(context);
        show->Init(context);
    }
    // Puts back an empty loadout, so the IDs worn here do not reach tests that run later.
    ~AccessoriesTest() override { Game::PlayerStoreProfile::CurrentLoadout = Loadout{}; }

    // An item hides when hideInVehicles is set and the vehicle's kind is not listed in except. The
    // cap, with {CityCar}, stays on in a city car and comes off for None; the glasses, with an
    // empty list, come off in both.
    template <typename T>
    T* Item(GameObject& shop, const char* name, int id, bool hideInVehicles, std::vector<VehicleList> except)
    {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&shop.transform(), false);
        T* item = object->AddComponent<T>();
        item->ID = id;
        item->HideInVehicles = hideInVehicles;
        item->ExceptVehicles = std::move(except);
        return item;
    }
    static void Wear(SkinSlot slot, int id)
    {
        // The loadout maps a slot's key to an item ID, with 0 for an empty slot:
        // Wear(SkinSlot::Hat, 1) stores 1 under "HatID".
        Game::PlayerStoreProfile::CurrentLoadout.Skin[std::string(Loadout::KeyFromSkinSlot(slot))] = id;
    }
    // Creates a point under the hero, which must exist by then, and records it so that tests can
    // read or change its active flag.
    Transform& Point(const char* name)
    {
        GameObject* point = GameObject::Create(std::string(name) + "Placeholder");
        point->transform().SetParent(&hero->transform(), false);
        points.push_back(point);
        return point->transform();
    }
    // The kind is not stored on the vehicle itself but on the VehicleSpecific of its model, which
    // the vehicle refers to. That reference is set before the vehicle is switched on.
    Game::Vehicle::DrivableVehicle* Vehicle(VehicleList kind)
    {
        GameObject* object = GameObject::Create("Vehicle");
        object->SetActive(false);
        auto* vehicle = object->AddComponent<Game::Vehicle::DrivableVehicle>();
        GameObject* model = GameObject::Create("Model");
        model->transform().SetParent(&object->transform(), false);
        auto* specific = model->AddComponent<Game::Vehicle::VehicleSpecific>();
        specific->Name = kind;
        vehicle->VehicleSpecificPrefab = specific;
        object->SetActive(true);
        return vehicle;
    }
    // Which of hat, glasses, mask, left and right bracelet points are on.
    std::array<bool, 5> Shown() const
    {
        std::array<bool, 5> shown{};
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i] = points[i]->ActiveSelf();
        return shown;
    }

    Game::ItemsManager* catalogue = nullptr;
    GameObject* hero = nullptr;
    HideAccessorys* hide = nullptr;
    ShowAccessorys* show = nullptr;
    // Filled by Point() in the order hat, glasses, mask, left bracelet, right bracelet. Hiding and
    // showing change the active flag of these objects, not the items in the catalogue.
    std::vector<GameObject*> points;
};

TEST_F(AccessoriesTest, GettingInHidesTheAccessoriesThatHideInThatKindAndGettingOutShowsThemAll)
{
    struct Case {
        const char* name;
        VehicleList kind;
        std::array<bool, 5> shown;
    };
    // In both cases the glasses go, the mask stays because it never hides, and the bracelets stay
    // because no accessory is found for them. The cap alone makes the difference between the two
    // kinds.
    const Case cases[] = {
        {"a city car, which the cap lists among its exceptions", VehicleList::CityCar, {true, false, true, true, true}},
        {"any other kind", VehicleList::None, {false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Vehicle::DrivableVehicle* vehicle = Vehicle(c.kind);
        const std::array<Object*, 1> objects{vehicle};
        hide->Act(objects);
        EXPECT_EQ(Shown(), c.shown);
        // Showing switches on every point, not just those hidden before, so the next case starts
        // again with all five on.
        show->Act(objects);
        EXPECT_EQ(Shown(), (std::array<bool, 5>{true, true, true, true, true}));
    }
    EXPECT_EQ(hide->accessoryToCheck.Get(), nullptr); // the last slot looked at (a toe) wears nothing
}

TEST_F(AccessoriesTest, AnythingButAVehicleChangesNothingAndShowingNeedsNoArguments)
{
    // The hero's GameObject is a valid object but no DrivableVehicle. This argument and the empty
    // list after it both have to leave the points alone.
    const std::array<Object*, 1> notAVehicle{hero};
    hide->Act(notAVehicle);
    hide->Act({});
    EXPECT_EQ(Shown(), (std::array<bool, 5>{true, true, true, true, true}));

    // Switched off by hand, because the hide calls above changed nothing and showing would
    // otherwise have no work to prove.
    for (GameObject* point : points)
        point->SetActive(false);
    show->Act({});
    EXPECT_EQ(Shown(), (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(AccessoriesTest, TheHerosEntryTriggersRunTheActionsWithTheVehicle)
{
    auto* controller = hero->AddComponent<Game::Character::PlayerActions::PlayerActionController>();
    using Game::Character::PlayerActions::PlayerActionTriggerTypes;
    // Two triggers with one action each: the start of getting in runs hide, the end of getting out
    // runs show. They are filled in before the controller's Init.
    controller->triggers.resize(2);
    controller->triggers[0].triggerType = PlayerActionTriggerTypes::OnVehicleEnterStart;
    controller->triggers[0].actions = {Ref<Game::Character::PlayerActions::BasePlayerAction>(hide)};
    controller->triggers[1].triggerType = PlayerActionTriggerTypes::OnVehicleExitEnd;
    controller->triggers[1].actions = {Ref<Game::Character::PlayerActions::BasePlayerAction>(show)};
    controller->Init(hero->GetComponent<Game::Character::PlayerActions::SimplePlayerContext>());
    // The kind None is in no exception list, so cap and glasses both come off, which shows that
    // the vehicle passed to the trigger reaches the action.
    const std::array<Object*, 1> car{Vehicle(VehicleList::None)};
    controller->PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterStart, car);
    EXPECT_EQ(Shown(), (std::array<bool, 5>{false, false, true, true, true}));
    controller->PullActionTrigger(PlayerActionTriggerTypes::OnVehicleExitEnd, car);
    EXPECT_EQ(Shown(), (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(AccessoriesTest, TheCatalogueKeepsTheFirstItemOfAnIdAndKnowsNoOtherIds)
{
    // Added under the catalogue after the cap, so the cap is met first and keeps the ID.
    GameObject* extra = GameObject::Create("Second cap");
    extra->transform().SetParent(&catalogue->transform(), false);
    extra->AddComponent<GameItemAccessory>()->ID = 1;
    GameObject* hidden = GameObject::Create("Hidden item");
    hidden->transform().SetParent(&catalogue->transform(), false);
    // The ID 7 is used by no other item, so a null result for it can come from nothing but the
    // item being inactive.
    hidden->AddComponent<GameItemAccessory>()->ID = 7;
    hidden->SetActive(false);
    // Capturing has to start before the first lookup, because the duplicate is reported while
    // GetItem runs, not when the item is added.
    LogCapture log;
    EXPECT_EQ(catalogue->GetItem(1)->gameObject().Name(), "Cap");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Second cap: an item with the ID 1 is already in the catalogue; this one is left out"));
    EXPECT_EQ(catalogue->GetItem(7), nullptr); // inactive items are not in the catalogue
    EXPECT_EQ(catalogue->GetItem(42), nullptr);
    // Cap, Glasses, Mask and Shirt; the second cap and the inactive item are not counted.
    EXPECT_EQ(catalogue->Items().size(), 4u);
    // The slot leads to its key in the loadout, the ID stored there, and then the item: Glass
    // holds 2, which is "Glasses".
    EXPECT_EQ(Game::StuffManager::Instance()->ItemInSkinSlot(SkinSlot::Glass)->gameObject().Name(), "Glasses");
    EXPECT_EQ(Game::StuffManager::Instance()->ItemInSkinSlot(SkinSlot::LeftToe), nullptr); // empty slot
}

TEST(LoadoutTest, ANewLoadoutHasEveryWearableSlotEmptyUnderItsKey)
{
    const Loadout loadout;
    EXPECT_EQ(loadout.Skin.size(), 23u);
    for (const auto& [key, id] : loadout.Skin)
        EXPECT_EQ(id, 0) << key;
    // A key cannot be built from the slot's name alone: Thighs is stored under "UpperLegsID" and
    // Shins under "LowerLegsID", while Hat does follow its name.
    for (const auto& [slot, key] : {std::pair{SkinSlot::Thighs, "UpperLegsID"}, std::pair{SkinSlot::Shins, "LowerLegsID"},
                                    std::pair{SkinSlot::Hat, "HatID"}, std::pair{SkinSlot::ExternalFoots, "ExternalFootsID"}}) {
        EXPECT_EQ(Loadout::KeyFromSkinSlot(slot), key);
        EXPECT_TRUE(loadout.Skin.contains(key));
    }
    // A value outside the known slots gives an empty key, not a failure.
    EXPECT_EQ(Loadout::KeyFromSkinSlot(static_cast<SkinSlot>(50)), "");
}

// The models hide while the hero sits in a vehicle and come back when he no longer does.
class HideMeTest : public EngineTest {};

TEST_F(HideMeTest, ModelsFollowWhetherTheHeroSitsInAVehicle)
{
    auto* interactions = GameObject::Create("Managers")->AddComponent<Game::Character::PlayerInteractionsManager>();
    GameObject* cape = GameObject::Create("Cape");
    GameObject* hat = GameObject::Create("Hat");
    auto* hideMe = GameObject::Create("Hero")->AddComponent<Game::Character::HideMe>();
    // The last entry is an empty reference, which has to be skipped without stopping the other
    // models from being switched.
    hideMe->Models = {cape, hat, Ref<GameObject>()};
    struct Step {
        bool sitting;
        bool hidden;
    };
    // The repeated true checks that models already hidden stay hidden, and the last one that
    // hiding works again after they have been shown.
    for (const Step s : {Step{false, false}, Step{true, true}, Step{true, true}, Step{false, false}, Step{true, true}}) {
        interactions->sitInVehicle = s.sitting;
        // The change is picked up during a frame, so one has to pass before the models are
        // checked.
        Frames(1);
        EXPECT_EQ(hideMe->IsHiden(), s.hidden);
        EXPECT_EQ(cape->ActiveSelf(), !s.hidden);
        EXPECT_EQ(hat->ActiveSelf(), !s.hidden);
    }
}

} // namespace
