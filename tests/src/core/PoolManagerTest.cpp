/*
 * These tests drive a pool of game objects through making, taking, giving back and refilling, and
 * compare the objects' state, the manager's counters and an ordered record of the calls the pooled
 * components received. The fixture gives each test a new manager and one crate template. Recorder
 * components append to one list shared by the whole program, so the fixture empties it first, and
 * a test that looks at a later phase empties it again. Pools are made either explicitly or by the
 * first take, and refills advance as frames are stepped.
 */
#include "support/EngineTest.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GameManager.h"
#include "src/core/IInitable.h"
#include "src/core/PoolManager.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using Game::GlobalComponent::IInitable;
using Game::GlobalComponent::PoolManager;

namespace PoolTest {
// What the pooled components saw, in order: "<name>.Init active" and the like.
inline std::vector<std::string> calls;

// Base of the components on the crate. The active state is read at the moment of the call, which
// lets a test prove that Init comes after activation and DeInit after deactivation.
struct Recorder : Component, IInitable {
    virtual const char* Label() const = 0;
    void Init() override { Record("Init"); }
    void DeInit() override { Record("DeInit"); }
    void Record(const char* what) const
    {
        // A body initialised on an active crate adds "Body.Init active". The label is virtual, so
        // a derived component is recorded under its own name.
        calls.push_back(std::string(Label()) + "." + what + (gameObject().ActiveInHierarchy() ? " active" : " inactive"));
    }
};
struct CrateBody : Recorder {
    // A new component starts at 0, while the crate template carries 1. The difference lets the
    // reset test tell the template's value from this default.
    int dents = 0;
    const char* Label() const override { return "Body"; }
    static void Declare(engine::Declaration<CrateBody>& d) { d.Field("dents", &CrateBody::dents); }
};
struct CrateLid : Recorder {
    const char* Label() const override { return "Lid"; }
};
// A body added to a taken crate by its user: a kind of the recorded CrateBody.
struct HeavyBody final : CrateBody {
    // A label of its own keeps the added body apart from the crate's own one in the record,
    // although both are CrateBody.
    const char* Label() const override { return "Heavy"; }
    static void Declare(Declaration<HeavyBody>& d) { d.Inherit<CrateBody>(); }
};
} // namespace PoolTest

ENGINE_REGISTER_TYPE(PoolTest::CrateBody);
ENGINE_REGISTER_TYPE(PoolTest::HeavyBody);
ENGINE_REGISTER_TYPE(PoolTest::CrateLid);

using PoolTest::CrateBody;

namespace {
// The manager is made in the constructor, so a test body finds it registered and without pools.
class PoolManagerTest : public EngineTest {
protected:
    PoolManagerTest()
    {
        // The list is a global that outlives each test; without this, the exact comparisons would
        // also see the calls of earlier tests.
        PoolTest::calls.clear();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        crate = Resources::LoadPrototype("Prefabs/PooledCrate");
    }

    GameObject& Crate() { return *crate; }
    // Builds the whole warning text, so a changed word or number fails the test. The pool name is
    // fixed, so it fits only the crate's pool.
    static std::string Dropped(int maximum)
    {
        return "PoolManager: pool, named PooledCrate cannot grow beyond its maximum object count " +
               std::to_string(maximum) + "; its refill request is dropped";
    }
    // Vacant objects are children of the pool's wrapper and taken ones are detached from it, so
    // the child count is the number free to take. The pool must exist, because GetConfig gives
    // null for an unknown name.
    int Vacant(const std::string& poolName) { return pool->GetConfig(poolName)->Wrapper()->transform().ChildCount(); }
    // Steps past `ticks` more firings of the refill timer: it fires on the first physics step and then every
    // 0.6 s (30 steps, give or take one for float rounding), so the test looks half-way between firings.
    void RefillTicks(int ticks)
    {
        // With firings near frames 1, 31 and 61, the looks fall at frames 16, 46 and 76, about 15
        // frames from the nearest firing. One frame of rounding therefore can't change the number
        // of firings seen.
        for (int i = 0; i < ticks; ++i) {
            Frames(tickFrames);
            tickFrames = 30;
        }
    }

    PoolManager* pool = nullptr;
    GameObject* crate = nullptr;
    // Kept between calls so that several RefillTicks calls in one test continue the same rhythm.
    // Frames stepped directly in between would shift the later looks towards a firing.
    int tickFrames = 16;
};

// Turns an exception into its text so that a test can compare the exact message. Anything not
// derived from std::exception passes through, and a normal end gives a text that can't be mistaken
// for an expected one.
std::string ThrownMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing thrown";
}
} // namespace

TEST_F(PoolManagerTest, RegistersTheFirstManagerAndNotALaterOne)
{
    // The first manager is still alive here, so the second one must not replace it.
    GameObject::Create("Second")->AddComponent<PoolManager>();
    EXPECT_EQ(&PoolManager::Instance(), pool);
    // The second manager still exists but isn't promoted when the first goes, so asking for the
    // instance throws. From here on the fixture's pool pointer must not be used.
    Object::DestroyImmediate(&pool->gameObject());
    EXPECT_EQ(ThrownMessage([] { PoolManager::Instance(); }), "PoolManager is not initialized");
}

TEST_F(PoolManagerTest, PoolIsMadeUnderTheManagerWithItsInitialObjects)
{
    pool->InitPoolingPrefab(Crate(), 3);
    pool->InitPoolingPrefab(Crate(), 7); // a pool of that name exists: nothing happens
    PoolManager::PoolConfig* config = pool->GetConfig("PooledCrate");
    ASSERT_NE(config, nullptr);
    // Looking up by template and by name must reach the same record, not merely an equal one.
    EXPECT_EQ(pool->GetConfig(Crate()), config);
    EXPECT_EQ(config->Prefab.Get(), crate);
    // Still 3, which shows that the second call with 7 changed neither the settings nor the number
    // of objects.
    EXPECT_EQ(config->InitialCount, 3);
    EXPECT_EQ(config->MaximumCount, 100);
    // The types are recorded once per pool, in the order the components have on the crate. Later
    // tests rely on this order for Init and DeInit.
    EXPECT_EQ(config->InitableComponents,
              (std::vector<const TypeInfo*>{&TypeOf<CrateBody>(), &TypeOf<PoolTest::CrateLid>()}));
    GameObject* wrapper = config->Wrapper();
    EXPECT_EQ(wrapper->Name(), "PooledCrate_Pool");
    EXPECT_EQ(wrapper->transform().Parent(), &pool->transform());
    ASSERT_EQ(wrapper->transform().ChildCount(), 3);
    GameObject& vacant = wrapper->transform().GetChild(0)->gameObject();
    EXPECT_EQ(vacant.Name(), "PooledCrate(Clone)");
    // Objects wait inactive, so they take no part in the scene until they are taken.
    EXPECT_FALSE(vacant.ActiveSelf());
    EXPECT_EQ(pool->TotalItemsCount, 3);
    EXPECT_EQ(pool->GetConfig("Nothing"), nullptr);
}

// Follows one object through a full round, checking the state after the take and again after the
// return.
TEST_F(PoolManagerTest, TakePlacesActivatesAndInitialisesInComponentOrder)
{
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    GameObject* taken = pool->GetFromPool(Crate(), position, rotation); // makes the pool on first use
    ASSERT_NE(taken, nullptr);
    // A pool made by a take, without a count from the caller, starts with 2 objects.
    EXPECT_EQ(pool->GetConfig("PooledCrate")->InitialCount, 2);
    EXPECT_EQ(taken->transform().Parent(), nullptr);
    EXPECT_EQ(taken->transform().Position(), position);
    EXPECT_EQ(taken->transform().Rotation(), rotation);
    EXPECT_TRUE(taken->ActiveInHierarchy());
    // The word "active" is the point here: had Init run before the object was switched on, the
    // record would say "inactive".
    EXPECT_EQ(PoolTest::calls, (std::vector<std::string>{"Body.Init active", "Lid.Init active"}));
    EXPECT_EQ(pool->ItemInUseCount, 1);
    EXPECT_EQ(pool->GetConfig("PooledCrate")->ItemsInUse(), 1);
    // The template can be asked for only while the object is taken; after the return below the
    // same question gives null.
    EXPECT_EQ(pool->PrefabOf(taken), crate);

    PoolTest::calls.clear();
    EXPECT_TRUE(pool->ReturnToPool(taken));
    // On the way back the order is reversed: the object is switched off first, and its components
    // are told afterwards.
    EXPECT_EQ(PoolTest::calls, (std::vector<std::string>{"Body.DeInit inactive", "Lid.DeInit inactive"}));
    EXPECT_EQ(taken->transform().Parent(), &pool->GetConfig("PooledCrate")->Wrapper()->transform());
    EXPECT_EQ(taken->transform().Position(), Vector3::Zero());
    EXPECT_EQ(taken->transform().Rotation(), rotation); // left as it was
    EXPECT_FALSE(taken->ActiveSelf());
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_EQ(pool->GetConfig("PooledCrate")->ItemsInUse(), 0);
    EXPECT_EQ(pool->PrefabOf(taken), nullptr);
}

// The pool starts with two objects, so one is still vacant when the first comes back. A pool that
// handed out its oldest vacant object would give that other one.
TEST_F(PoolManagerTest, TakeIsLastInFirstOut)
{
    GameObject* first = pool->GetFromPool(Crate());
    pool->ReturnToPool(first);
    EXPECT_EQ(pool->GetFromPool(Crate()), first);
}

TEST_F(PoolManagerTest, EmptyingAPoolQueuesARefillOfThreeServedOnePerTick)
{
    pool->InitPoolingPrefab(Crate(), 2);
    pool->GetFromPool(Crate());
    pool->GetFromPool(Crate()); // empties the pool: a request for 3
    EXPECT_EQ(pool->TotalItemsCount, 2);
    // Two objects plus one for each of three ticks gives 5. The fourth tick must add nothing,
    // which shows that the request is used up.
    const int expected[] = {3, 4, 5, 5};
    for (int total : expected) {
        RefillTicks(1);
        EXPECT_EQ(pool->TotalItemsCount, total);
    }
    EXPECT_EQ(Vacant("PooledCrate"), 3);
}

// No frame is stepped, so the refill timer can't have supplied the third object; the take itself
// made it, and the total goes from 2 to 3.
TEST_F(PoolManagerTest, TakeFromAnEmptyPoolCreatesOneAtOnce)
{
    pool->InitPoolingPrefab(Crate(), 2);
    pool->GetFromPool(Crate());
    pool->GetFromPool(Crate());
    EXPECT_NE(pool->GetFromPool(Crate()), nullptr);
    EXPECT_EQ(pool->TotalItemsCount, 3);
    EXPECT_EQ(pool->ItemInUseCount, 3);
}

TEST_F(PoolManagerTest, EachEmptyingTakeQueuesItsOwnRequest)
{
    // With a single object, each take leaves the pool empty, so taking, returning and taking again
    // makes two requests.
    pool->InitPoolingPrefab(Crate(), 1);
    GameObject* taken = pool->GetFromPool(Crate()); // request 1
    pool->ReturnToPool(taken);
    pool->GetFromPool(Crate()); // request 2
    RefillTicks(6);
    // One object plus two requests of 3 gives 7. If the second request were merged into the first,
    // the total would stop at 4.
    EXPECT_EQ(pool->TotalItemsCount, 7);
    RefillTicks(1);
    EXPECT_EQ(pool->TotalItemsCount, 7);
}

TEST_F(PoolManagerTest, RequestsAreServedOneAfterTheOther)
{
    // An object created in the running scene serves as a template as well as a loaded one does;
    // only instantiated copies are refused.
    GameObject* other = GameObject::Create("Marker");
    pool->InitPoolingPrefab(Crate(), 1);
    pool->InitPoolingPrefab(*other, 1);
    pool->GetFromPool(Crate());
    pool->GetFromPool(*other);
    // Three ticks are exactly what the crate's request needs. The marker still has none, so the
    // requests are not served in turns.
    RefillTicks(3);
    EXPECT_EQ(Vacant("PooledCrate"), 3);
    EXPECT_EQ(Vacant("Marker"), 0);
    RefillTicks(1);
    EXPECT_EQ(Vacant("Marker"), 1);
}

// Filled while loading, a pool holds what play will take, and no refill tick is left to make anything later.
TEST_F(PoolManagerTest, FillingAPoolMakesItsObjectsAndItsQueuedRefillAtOnce)
{
    GameObject* other = GameObject::Create("Marker");
    pool->FillPool(*other, 4); // made by the fill
    EXPECT_EQ(Vacant("Marker"), 4);
    pool->FillPool(*other, 3); // already holds more
    EXPECT_EQ(Vacant("Marker"), 4);

    pool->InitPoolingPrefab(Crate(), 1);
    pool->GetFromPool(Crate()); // empties it: a refill of 3 queued
    // The fill counts objects in use towards its target: one taken and four vacant make 5, and the
    // three of the queued refill come on top, which gives 8 crates in all.
    pool->FillPool(Crate(), 5);
    EXPECT_EQ(Vacant("PooledCrate"), 4 + 3); // five with the taken one, and the queued three
    EXPECT_EQ(pool->TotalItemsCount, 4 + 8);
    // Had the fill left the request in the queue, these ticks would have made up to three more
    // crates.
    RefillTicks(4);
    EXPECT_EQ(pool->TotalItemsCount, 4 + 8);

    // Lowered after the pool was made, to show that the limit is read at each fill. A request
    // beyond it is cut short, here from 50 to 6, and doesn't throw.
    pool->GetConfig("Marker")->MaximumCount = 6;
    pool->FillPool(*other, 50);
    EXPECT_EQ(Vacant("Marker"), 6); // no further than its maximum
    EXPECT_EQ(pool->TotalItemsCount, 6 + 8);
}

TEST_F(PoolManagerTest, PoolAtItsMaximumWarnsThenFailsTheTake)
{
    // The default maximum is 100. The first two takes use the initial objects and the other 98 are
    // made on demand, with no frame stepped in between.
    for (int i = 0; i < 100; ++i)
        pool->GetFromPool(Crate());
    LogCapture log;
    // The failing take throws with the same text as a take from a missing pool, and the warning
    // logged before it tells the two apart.
    EXPECT_EQ(ThrownMessage([&] { pool->GetFromPool(Crate()); }), "No such pool named PooledCrate");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PoolManager: pool, named PooledCrate exceed maximum object count 100"));
    // The failed take leaves both counters as they were.
    EXPECT_EQ(pool->TotalItemsCount, 100);
    EXPECT_EQ(pool->ItemInUseCount, 100);
}

TEST_F(PoolManagerTest, RefillOfAPoolThatCannotGrowIsDroppedWithOneWarning)
{
    GameObject* other = GameObject::Create("Marker");
    pool->InitPoolingPrefab(Crate(), 2);
    pool->InitPoolingPrefab(*other, 1);
    // The pool already holds two objects, so with this maximum even the first object of its refill
    // can't be made.
    pool->GetConfig("PooledCrate")->MaximumCount = 2;
    pool->GetFromPool(Crate());
    pool->GetFromPool(Crate()); // at its maximum: its request can never be served
    pool->GetFromPool(*other);
    LogCapture log;
    // The marker needs three ticks, and the fourth leaves room for one spent on the crate's
    // request. A request that stayed in the queue would warn again on later ticks and hold up the
    // marker.
    RefillTicks(4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, Dropped(2)));
    EXPECT_EQ(Vacant("Marker"), 3); // served although the crate request came first
}

TEST_F(PoolManagerTest, APoolFullOfVacantObjectsDropsItsRefillWithoutClaimingToExceed)
{
    pool->InitPoolingPrefab(Crate(), 2);
    // Leaves room for one more: two taken objects plus the first of the three requested reach 3,
    // and the rest of the request is dropped.
    pool->GetConfig("PooledCrate")->MaximumCount = 3;
    pool->GetFromPool(Crate());
    pool->GetFromPool(Crate());
    LogCapture log;
    RefillTicks(3);
    EXPECT_EQ(Vacant("PooledCrate"), 1); // two in use and one vacant: the most it may hold
    // The count matters as much as the text below: a second warning about exceeding the maximum
    // would make it 2.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, Dropped(3)));
}

TEST_F(PoolManagerTest, SetUpAndTearDownReachComponentsDerivedFromARecordedType)
{
    GameObject* taken = pool->GetFromPool(Crate());
    // Added after the pool recorded its component types, so the list holds CrateBody but not
    // HeavyBody. The new component is reached only because it is a CrateBody.
    taken->AddComponent<PoolTest::HeavyBody>();
    PoolTest::calls.clear();
    pool->ReturnToPool(taken);
    // The heavy body was added last yet comes before the lid. The calls go through the recorded
    // types one by one, and for each through the matching components.
    EXPECT_EQ(PoolTest::calls,
              (std::vector<std::string>{"Body.DeInit inactive", "Heavy.DeInit inactive", "Lid.DeInit inactive"}));
    PoolTest::calls.clear();
    EXPECT_EQ(pool->GetFromPool(Crate()), taken);
    EXPECT_EQ(PoolTest::calls, (std::vector<std::string>{"Body.Init active", "Heavy.Init active", "Lid.Init active"}));
}

TEST_F(PoolManagerTest, InterfaceObjectsComeBackWithTheirLocalLayout)
{
    GameObject* badge = GameObject::Create("Badge");
    badge->AddComponent<ui::RectTransform>();
    badge->transform().SetLocalScale({2, 2, 2});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    canvas->transform().SetRotation(Quaternion::Euler(0, 0, 30));
    GameObject* taken = pool->GetFromPool(*badge);
    // The false keeps the local values, so under this canvas the badge has a world size of 1 and
    // is turned by 30 degrees.
    taken->transform().SetParent(&canvas->transform(), false);
    pool->ReturnToPool(taken);
    // Carrying the world pose over would have given a local scale of 1 and a turn of 30 degrees.
    // Getting 2 and no turn shows that objects with a RectTransform keep their local values when
    // they go back.
    EXPECT_EQ(taken->transform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_LT(Quaternion::Angle(taken->transform().LocalRotation(), Quaternion::Identity()), 1e-3f);
    EXPECT_EQ(taken->transform().Position(), Vector3::Zero());
}

// Wherever the pool manager stands, and after it moves: a taken object stands where it is placed at the size
// it had in the pool (a vacant object grows with the manager), and a returned one lies at the origin turned as
// it was, its size kept.
TEST_F(PoolManagerTest, TakenAndReturnedObjectsKeepTheirWorldPoseWhereverThePoolStands)
{
    // Hides the fixture's member of the same name: below, crate is the pooled object, while
    // Crate() still gives the template.
    GameObject* crate = pool->GetFromPool(Crate());
    // Given back at size 2 under a manager of scale 1, the crate has local scale 2. With the
    // manager at 3 it then measures 6, the first expected size.
    crate->transform().SetLocalScale({2, 2, 2});
    pool->ReturnToPool(crate);
    const Quaternion turned = Quaternion::Euler(0, 40, 0);
    const Quaternion leaning = Quaternion::Euler(10, 0, 20);
    // One placing of the manager, with the world size that the vacant crate then has.
    struct Stand {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 size; // of the vacant crate under the manager standing so
    };
    // Keeping a world size of 2 under a manager of scale 3 needs a local scale of 2/3, which is
    // the whole size once the manager is back at 1.
    const float third = 2.0f / 3.0f; // given back at 2 under the manager at 3, then the manager back at 1
    // The order of the two placings matters, since the second expected size follows from the
    // return made in the first round.
    for (const Stand& stand : {Stand{"moved, turned and scaled", {5, 1, -3}, Quaternion::Euler(0, 90, 0), {3, 3, 3},
                                     {6, 6, 6}},
                               Stand{"back at the origin", Vector3::Zero(), Quaternion::Identity(), Vector3::One(),
                                     {third, third, third}}}) {
        pool->transform().SetPosition(stand.position);
        pool->transform().SetRotation(stand.rotation);
        pool->transform().SetLocalScale(stand.scale);
        GameObject* taken = pool->GetFromPool(Crate(), {1, 2, 3}, turned);
        // The pool has other vacant crates without this one's scale, so the size checks mean
        // something only if the same object comes out.
        ASSERT_EQ(taken, crate) << stand.name;
        EXPECT_EQ(taken->transform().Position(), Vector3(1, 2, 3)) << stand.name;
        EXPECT_LT(Quaternion::Angle(taken->transform().Rotation(), turned), 1e-3f) << stand.name;
        EXPECT_EQ(taken->transform().LossyScale(), stand.size) << stand.name;
        // A turn different from the one given at the take, so that the check after the return
        // can't pass with a leftover of the earlier pose.
        taken->transform().SetRotation(leaning);
        taken->transform().SetLocalScale({2, 2, 2});
        pool->ReturnToPool(taken);
        EXPECT_EQ(taken->transform().Position(), Vector3::Zero()) << stand.name;
        EXPECT_LT(Quaternion::Angle(taken->transform().Rotation(), leaning), 1e-3f) << stand.name;
        // The manager's scale must not leak into the returned object: it still measures 2 in the
        // world, whether the manager stands at 3 or at 1.
        EXPECT_EQ(taken->transform().LossyScale(), Vector3(2, 2, 2)) << stand.name;
    }
}

TEST_F(PoolManagerTest, TemplatesOfOneNameShareItsPool)
{
    GameObject* twin = GameObject::Create("PooledCrate"); // another template under the same name
    twin->SetActive(false);
    GameObject* first = pool->GetFromPool(Crate());
    pool->ReturnToPool(first);
    EXPECT_EQ(pool->GetFromPool(*twin), first) << "the pool is the name's, whichever template asks";
    // The record names the template the pool was made from, even though the twin asked for the
    // object.
    EXPECT_EQ(pool->PrefabOf(first), &Crate());
    pool->InitPoolingPrefab(*twin, 3); // the name has a pool already
    // The twin has no CrateBody of its own, so finding one proves that the object was cloned from
    // the crate.
    EXPECT_NE(pool->GetFromPool(*twin)->GetComponent<CrateBody>(), nullptr) << "still the crates' pool";
}

TEST_F(PoolManagerTest, RefusedAndMissingPools)
{
    // An instantiated copy is refused both when making a pool and when taking, and the refusal
    // leaves no pool behind.
    GameObject* copy = GameObject::Instantiate(Crate());
    EXPECT_EQ(ThrownMessage([&] { pool->InitPoolingPrefab(*copy, 2); }), "Prefab based objects are only allowed");
    EXPECT_EQ(ThrownMessage([&] { pool->GetFromPool(*copy); }), "Prefab based objects are only allowed");
    EXPECT_EQ(pool->GetConfig(*copy), nullptr);
    EXPECT_EQ(ThrownMessage([&] { pool->GetFromPoolNotInitable("PooledCrate"); }), "No such pool named PooledCrate");
    EXPECT_EQ(pool->GetConfig("PooledCrate"), nullptr); // taking by name never makes a pool
}

TEST_F(PoolManagerTest, TypedFormsReturnTheComponentOfTheTakenObject)
{
    // The template's own component serves as the request. The take answers with the matching
    // component on the pooled object, which must not be the template's.
    auto* body = Crate().GetComponent<CrateBody>();
    CrateBody* fromComponent = pool->GetFromPool(*body);
    ASSERT_NE(fromComponent, nullptr);
    EXPECT_NE(fromComponent, body);
    EXPECT_EQ(pool->PrefabOf(&fromComponent->gameObject()), crate);
    auto* lid = pool->GetFromPool<PoolTest::CrateLid>(Crate(), Vector3(0, 5, 0));
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->transform().Position(), Vector3(0, 5, 0));
    pool->ReturnToPool(lid);
    // The return went through the component, and the last one in is the first out, so the take by
    // name must bring back the same lid.
    EXPECT_EQ(pool->GetFromPoolNotInitable<PoolTest::CrateLid>("PooledCrate"), lid);
    // The crate has no PoolManager component, so the typed take throws instead of giving null.
    EXPECT_THROW(pool->GetFromPool<PoolManager>(Crate()), std::invalid_argument);
}

TEST_F(PoolManagerTest, FieldsStayAsLeftUnlessTheUserResetsThem)
{
    GameObject* taken = pool->GetFromPool(Crate());
    // Differs from both the template's 1 and the type's default of 0, so each check below can have
    // only one explanation.
    taken->GetComponent<CrateBody>()->dents = 7;
    pool->ReturnToPool(taken);
    ASSERT_EQ(pool->GetFromPool(Crate()), taken);
    EXPECT_EQ(taken->GetComponent<CrateBody>()->dents, 7); // the pool itself resets nothing
    EXPECT_TRUE(pool->ResetToPrefab(taken));
    EXPECT_EQ(taken->GetComponent<CrateBody>()->dents, 1);
    pool->ReturnToPool(taken);
    // Resetting works only while the object is taken, since the template is known only then.
    // Vacant, unrelated and null objects all give false.
    EXPECT_FALSE(pool->ResetToPrefab(taken)); // given back
    EXPECT_FALSE(pool->ResetToPrefab(GameObject::Create("Unrelated")));
    EXPECT_FALSE(pool->ResetToPrefab(nullptr));
}

TEST_F(PoolManagerTest, ReturningSomethingNotTakenChangesNothing)
{
    pool->InitPoolingPrefab(Crate(), 2);
    GameObject* vacant = &pool->GetConfig("PooledCrate")->Wrapper()->transform().GetChild(0)->gameObject();
    GameObject* unrelated = GameObject::Create("Unrelated");
    // A vacant object already lies in its pool, so the answer is true, but nothing is done again:
    // no DeInit is recorded and no counter goes below zero.
    EXPECT_TRUE(pool->ReturnToPool(vacant));
    EXPECT_FALSE(pool->ReturnToPool(unrelated));
    // The casts choose between the overloads for an object and for a component, because a bare
    // null would fit both.
    EXPECT_FALSE(pool->ReturnToPool(static_cast<GameObject*>(nullptr)));
    EXPECT_FALSE(pool->ReturnToPool(static_cast<Component*>(nullptr)));
    EXPECT_EQ(Vacant("PooledCrate"), 2);
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_TRUE(PoolTest::calls.empty());
    EXPECT_FALSE(pool->AddBeforeReturnEvent(vacant, [](GameObject&) {}));
    EXPECT_FALSE(pool->ReturnToPoolWithDelay(unrelated, 1.0f));
    EXPECT_EQ(pool->PrefabOf(unrelated), nullptr);
}

// A taken object destroyed by its user leaves its record behind; whatever is made in its place is not taken.
TEST_F(PoolManagerTest, AnObjectMadeWhereADestroyedTakenOneWasIsNotTaken)
{
    GameObject* taken = pool->GetFromPool(Crate());
    // Read before the object is destroyed, since the pointer can't be used afterwards.
    const ObjectId gone = taken->Id();
    Object::DestroyImmediate(taken);
    GameObject* successor = nullptr;
    // Creates objects until one lands in the freed slot. The limit keeps the loop finite, and the
    // assertion below reports if no slot was reused.
    for (int i = 0; i < 100 && !successor; ++i)
        if (GameObject* made = GameObject::Create("Successor"); made->Id().slot == gone.slot)
            successor = made;
    ASSERT_NE(successor, nullptr);
    // Same slot, different object: a record matched by slot alone would give the successor away as
    // a crate and switch it off.
    EXPECT_FALSE(pool->ReturnToPool(successor));
    EXPECT_FALSE(pool->AddBeforeReturnEvent(successor, [](GameObject&) {}));
    EXPECT_EQ(pool->PrefabOf(successor), nullptr);
    EXPECT_TRUE(successor->ActiveSelf());
}

TEST_F(PoolManagerTest, BeforeReturnEventsRunOnceLastAddedFirst)
{
    GameObject* taken = pool->GetFromPool(Crate());
    std::vector<std::string> ran;
    const PoolManager::PoolEvent a = [&](GameObject& object) { ran.push_back("A " + object.Name()); };
    const PoolManager::PoolEvent b = [&](GameObject&) {
        // Taking the crate recorded two Init calls. Exactly two entries therefore mean that DeInit
        // hasn't run yet; afterwards there would be four.
        ran.push_back(std::string("B ") + (PoolTest::calls.size() == 2 ? "before DeInit" : "after DeInit"));
    };
    EXPECT_TRUE(pool->AddBeforeReturnEvent(taken, a));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(taken->GetComponent<CrateBody>(), b));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(taken, a)); // already there: runs once
    pool->ReturnToPool(taken);
    // b was added last and runs first. a was added twice but appears once.
    EXPECT_EQ(ran, (std::vector<std::string>{"B before DeInit", "A PooledCrate(Clone)"}));

    ran.clear();
    // A new take and return of the same crate runs nothing, so the events belong to one stay
    // outside the pool and not to the object.
    pool->ReturnToPool(pool->GetFromPool(Crate()));
    EXPECT_TRUE(ran.empty());
}

// A user that re-arms itself while the object goes back (a vehicle registering again as it is reset): what it
// adds then is for the next return, and nothing added before it is run twice.
TEST_F(PoolManagerTest, EventsAddedWhileTheObjectGoesBackRunAtItsNextReturn)
{
    GameObject* taken = pool->GetFromPool(Crate());
    std::vector<std::string> ran;
    // Declared before reset, which captures it by reference, and filled in below before the return
    // that uses it.
    PoolManager::PoolEvent again;
    const PoolManager::PoolEvent reset = [&](GameObject& object) {
        ran.push_back("reset");
        EXPECT_TRUE(pool->AddBeforeReturnEvent(&object, again));
        EXPECT_TRUE(pool->AddBeforeReturnEvent(&object, again)); // once only
    };
    again = [&](GameObject&) { ran.push_back("again"); };
    const PoolManager::PoolEvent leave = [&](GameObject&) { ran.push_back("leave"); };
    pool->AddBeforeReturnEvent(taken, reset);
    pool->AddBeforeReturnEvent(taken, leave);
    pool->ReturnToPool(taken);
    // The return calls leave and reset, and again is absent although reset added it while the
    // events were running.
    EXPECT_EQ(ran, (std::vector<std::string>{"leave", "reset"}));

    ran.clear();
    GameObject* retaken = pool->GetFromPool(Crate());
    ASSERT_EQ(retaken, taken);
    pool->AddBeforeReturnEvent(retaken, leave);
    pool->ReturnToPool(retaken);
    // again has waited since the previous return, so it is older than the leave added after the
    // retake and runs after it.
    EXPECT_EQ(ran, (std::vector<std::string>{"leave", "again"}));

    ran.clear();
    pool->ReturnToPool(pool->GetFromPool(Crate()));
    EXPECT_TRUE(ran.empty());
}

TEST_F(PoolManagerTest, ThrowingBeforeReturnEventIsLoggedAndTheReturnCompletes)
{
    GameObject* taken = pool->GetFromPool(Crate());
    bool otherRan = false;
    pool->AddBeforeReturnEvent(taken, [&](GameObject&) { otherRan = true; });
    // Added last, so it runs first. That order lets otherRan show that the remaining events still
    // run after the exception.
    pool->AddBeforeReturnEvent(taken, [](GameObject&) { throw std::runtime_error("lid stuck"); });
    LogCapture log;
    EXPECT_TRUE(pool->ReturnToPool(taken));
    EXPECT_TRUE(otherRan);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // A search that starts and ends at position 0 is a check of the beginning: the entry opens
    // with the exception's text and a line break, whatever follows.
    EXPECT_EQ(log.Entries()[0].message.rfind("lid stuck\n", 0), 0u);
    EXPECT_FALSE(taken->ActiveSelf());
}

TEST_F(PoolManagerTest, DelayedReturnGivesBackAfterGameTime)
{
    GameObject* taken = pool->GetFromPool(Crate());
    EXPECT_TRUE(pool->ReturnToPoolWithDelay(taken, 1.0f));
    // 45 frames of 0.02 s make 0.9 s, just short of the delay.
    Frames(45);
    EXPECT_TRUE(taken->ActiveSelf());
    Time::SetTimeScale(0.5f); // game time: the remaining 0.1 s take 0.2 s of real time
    // At half speed these five frames add 0.05 s, for 0.95 s in all. In real time the full second
    // would be over by now.
    Frames(5);
    EXPECT_TRUE(taken->ActiveSelf());
    // Ten more frames add 0.1 s and bring the game time to 1.05 s, past the delay.
    Frames(10);
    EXPECT_FALSE(taken->ActiveSelf());
    EXPECT_EQ(pool->ItemInUseCount, 0);
}

TEST_F(PoolManagerTest, DelayedReturnLeavesAnObjectAloneOnceItWasGivenBack)
{
    GameObject* reused = pool->GetFromPool(Crate());
    GameObject* vacantAtEnd = pool->GetFromPool(Crate());
    pool->ReturnToPoolWithDelay(reused, 0.5f);
    pool->ReturnToPoolWithDelay(vacantAtEnd, 0.5f);
    pool->ReturnToPool(reused);
    pool->ReturnToPool(vacantAtEnd);
    EXPECT_EQ(pool->GetFromPool(Crate()), vacantAtEnd); // last in, first out
    EXPECT_EQ(pool->GetFromPool(Crate()), reused);
    // One object is now with a new user and the other is vacant, both with an old delayed return
    // still pending.
    pool->ReturnToPool(vacantAtEnd);
    PoolTest::calls.clear();
    // 30 frames are 0.6 s, past both delays. The list was emptied just before, so a late return of
    // either object would show up as a DeInit.
    Frames(30);
    EXPECT_TRUE(reused->ActiveSelf()); // its new user still has it
    EXPECT_TRUE(PoolTest::calls.empty());
    EXPECT_EQ(pool->ItemInUseCount, 1);
}

TEST_F(PoolManagerTest, GetItemInUseFillsInTakingOrder)
{
    GameObject* plain = GameObject::Create("Plain");
    std::vector<CrateBody*> taken;
    for (int i = 0; i < 10; ++i) {
        taken.push_back(pool->GetFromPool(*Crate().GetComponent<CrateBody>()));
        // Placed after the second crate, so the list of taken objects has a gap within the first
        // four crates looked for.
        if (i == 1)
            pool->GetFromPool(*plain); // has no body: skipped
    }
    std::array<CrateBody*, 4> four{};
    // The array's size is the limit: four of the ten crates are written, and the answer is the
    // number written.
    EXPECT_EQ(pool->GetItemInUse<CrateBody>(four), 4);
    EXPECT_EQ(std::vector<CrateBody*>(four.begin(), four.end()), std::vector<CrateBody*>(taken.begin(), taken.begin() + 4));

    pool->ReturnToPool(taken[0]);
    pool->ReturnToPool(taken[2]);
    std::array<CrateBody*, 16> all{};
    EXPECT_EQ(pool->GetItemInUse<CrateBody>(all), 8);
    // With the first and third crates given back, the second and fourth move to the front and the
    // order of taking stays. Ten less two leaves eight, so index 7 holds the last crate.
    EXPECT_EQ(all[0], taken[1]);
    EXPECT_EQ(all[1], taken[3]);
    EXPECT_EQ(all[7], taken[9]);
    // Entries past the count are left untouched, here as the null they were created with.
    EXPECT_EQ(all[8], nullptr);
}

TEST_F(PoolManagerTest, DebugListingNamesTheTakenObjects)
{
    pool->IsDebug = true;
    GameObject* taken = pool->GetFromPool(Crate());
    Game::Managers::GameManager::ShowDebugs = true;
    LogCapture log;
    Frames(1);
    // This switch is static and would carry over into other tests, so it is turned off before an
    // assertion can end this one.
    Game::Managers::GameManager::ShowDebugs = false;
    ASSERT_EQ(pool->DebugArray.size(), 1u);
    EXPECT_EQ(pool->DebugArray[0].Get(), taken);
    // Each line holds the object's index in the listing and its name.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "0 PooledCrate(Clone)\n"));
}
