/*
 * Checks which object counts as the instance for three one-per-game components, and what becomes
 * of a second copy or of the look-up once the first is gone. Keeper is created on demand, while
 * GameManager can be found by searching the scene. The MainThreadExecuter tests also cover its
 * work queue, which is emptied a few items at a time as frames pass.
 */
#include "support/EngineTest.h"

#include "engine/core/SceneManager.h"
#include "src/core/GameManager.h"
#include "src/core/MainThreadExecuter.h"
#include "src/core/NotInitializedException.h"
#include "src/core/Singleton.h"

using namespace engine;
using Game::GlobalComponent::MainThreadExecuter;
using Game::Managers::GameManager;

namespace {
// Passes itself to the base as the type to create, which also gives the created object its name.
struct Keeper : Game::Singleton<Keeper> {};

class SingletonTest : public EngineTest {};
} // namespace

TEST_F(SingletonTest, InstanceIsMadeOnDemandAndSurvivesSceneLoads)
{
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().Name(), "(singleton) Keeper");
    EXPECT_EQ(Keeper::Instance(), made);
    EXPECT_TRUE(Keeper::InstanceExists());
    SceneManager::LoadSceneNow("Extra");
    EXPECT_EQ(Keeper::Instance(), made);
}

TEST_F(SingletonTest, LaterCopyDestroysItsObject)
{
    Keeper* first = Keeper::Instance();
    // Ref reads as false once its object is destroyed, so it can be checked after the frame, when
    // a raw pointer would dangle.
    Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<Keeper>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Keeper::Instance(), first);
}

TEST_F(SingletonTest, AfterTheRegisteredInstanceIsDestroyedInstanceIsNone)
{
    Keeper* first = Keeper::Instance();
    Object::Destroy(&first->gameObject());
    Frames(1);
    // A new copy does not take the destroyed one's place: Instance stays null for the rest of this
    // run.
    GameObject::Create("New")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(SingletonTest, QuittingStateBelongsToOneRun)
{
    {
        Runtime quitting;
        Object::Destroy(&Keeper::Instance()->gameObject());
        // Destroy takes effect during a step, so one is run with no time passing.
        quitting.Step(0.0f);
        ASSERT_EQ(Keeper::Instance(), nullptr);
    }
    // A run after the one whose instance was destroyed starts fresh.
    Runtime next;
    EXPECT_NE(Keeper::Instance(), nullptr);
}

TEST_F(SingletonTest, SecondMainThreadExecuterDestroysItself)
{
    auto* first = GameObject::Create("A")->AddComponent<MainThreadExecuter>();
    Ref<GameObject> second(GameObject::Create("B"));
    second->AddComponent<MainThreadExecuter>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(MainThreadExecuter::Instance(), first);
    EXPECT_EQ(first->gameObject().GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(SingletonTest, MainThreadExecuterRunsFiveItemsPerFrameOldestFirst)
{
    auto* executer = GameObject::Create("A")->AddComponent<MainThreadExecuter>();
    std::vector<int> ran;
    for (int i = 0; i < 7; ++i)
        executer->Run([&ran, i] { ran.push_back(i); });
    Frames(1);
    // Seven items are queued and a frame runs at most five, so 5 and 6 wait for the next one.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    Frames(1);
    EXPECT_EQ(ran.size(), 7u);
}

TEST_F(SingletonTest, GameManagerIsFoundInTheSceneWhenNotRegistered)
{
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_FALSE(GameManager::ShowDebugs);
    auto* registered = GameObject::Create("Managers")->AddComponent<GameManager>();
    // A second one wakes while the first is registered, so only the scene look-up can find it.
    auto* second = GameObject::Create("More managers")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), registered);
    // Removes the object at once, with no frame in between, so the following look-up has to search
    // the scene.
    Object::DestroyImmediate(&registered->gameObject());
    EXPECT_EQ(GameManager::Instance(), second);
}

TEST(NotInitializedExceptionTest, NamesTheClass)
{
    EXPECT_STREQ(Game::NotInitializedException("PoolManager").what(), "PoolManager is not initialized");
}
