/*
 * Checks how object graphs survive storage: shared objects, links back to a parent, cycles, and
 * derived tasks held through base pointers. The cases build objects and write them, or read
 * literal JSON, and then compare text or pointers; equal pointers show that one object was rebuilt
 * instead of several copies. In the text $id marks an object that is referred to again, $ref
 * points back to it and $type names a class. The fixture registers the derived task and the quest
 * before each test.
 */
#include "src/core/ZorvaSerializier.h"

#include "tests/src/core/ZorvaSerializierTestTypes.h"

#include <gtest/gtest.h>

namespace Game::GlobalComponent {
namespace {

using QwestShapes::BaseTask;
using QwestShapes::ReachPointTask;
using Serialization::Value;
using QwestPtr = std::shared_ptr<QwestShapes::Qwest>;

class ZorvaSerializierGraphTest : public ::testing::Test {
protected:
    void SetUp() override { ZorvaSerializier::Register<ReachPointTask, QwestShapes::Qwest>(); }
};

// Id 2 is defined inside the NextTask of the first task and referred to later as the second list
// element, so ids have to hold across the whole document. The PrevTask link names id 1 while that
// task is still being read.
TEST_F(ZorvaSerializierGraphTest, ReadsPolymorphicTasksAndSharedLinks)
{
    const std::string document = R"([{"Name":"Intro","TasksList":[
        {"$id":"1","TaskName":"Meet","NextTask":
            {"$id":"2","$type":"Game.GlobalComponent.Qwest.ReachPointTask","TaskName":"Go","PointRadius":2.5,
             "PrevTask":{"$ref":"1"}}},
        {"$ref":"2"}]}])";
    const auto quests = ZorvaSerializier::JSONDeserialize<std::vector<QwestPtr>>(document);
    ASSERT_EQ(quests.size(), 1u);
    const auto& tasks = quests[0]->TasksList;
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]->NextTask, tasks[1]);
    EXPECT_EQ(tasks[1]->PrevTask.lock(), tasks[0]);
    const auto* reach = dynamic_cast<const ReachPointTask*>(tasks[1].get());
    ASSERT_NE(reach, nullptr);
    EXPECT_EQ(reach->PointRadius, 2.5f);
    EXPECT_EQ(reach->TaskName, "Go");
    EXPECT_EQ(dynamic_cast<const ReachPointTask*>(tasks[0].get()), nullptr);
}

TEST_F(ZorvaSerializierGraphTest, WritesSharedObjectsOnceAndRefersToThem)
{
    auto first = std::make_shared<BaseTask>();
    first->TaskName = "Meet";
    auto second = std::make_shared<ReachPointTask>();
    second->TaskName = "Go";
    second->PointRadius = 3;
    first->NextTask = second;
    second->PrevTask = first;
    auto alone = std::make_shared<BaseTask>();
    alone->TaskName = "Alone";
    QwestShapes::Qwest quest;
    quest.Name = "Intro";
    quest.TasksList = {first, second, alone};

    // In the expected text first and second are reached twice and get ids 1 and 2, while alone is
    // reached once and gets none. A task carries $type only where its class differs from the
    // declared BaseTask, and the derived PointRadius comes before the inherited members.
    const std::string stored = ZorvaSerializier::JSONSerialize(quest);
    EXPECT_EQ(stored,
              R"({"Name":"Intro","TasksList":[)"
              R"({"$id":"1","TaskName":"Meet","NextTask":{"$id":"2","PointRadius":3.0,"TaskName":"Go","NextTask":null,)"
              R"("PrevTask":{"$ref":"1"},"$type":"Game.GlobalComponent.Qwest.ReachPointTask"},"PrevTask":null},)"
              R"({"$ref":"2"},{"TaskName":"Alone","NextTask":null,"PrevTask":null}],"ParentQwest":null,"QwestTree":[],)"
              R"("$type":"Game.GlobalComponent.Qwest.Qwest"})");

    const auto read = ZorvaSerializier::JSONDeserialize<QwestShapes::Qwest>(stored);
    ASSERT_EQ(read.TasksList.size(), 3u);
    EXPECT_EQ(read.TasksList[0]->NextTask, read.TasksList[1]);
    EXPECT_EQ(read.TasksList[1]->PrevTask.lock(), read.TasksList[0]);
    EXPECT_EQ(dynamic_cast<const ReachPointTask&>(*read.TasksList[1]).PointRadius, 3.0f);
    // Writing the copy again must give the same ids and order, which fails if sharing was lost on
    // reading.
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(read), stored);
}

TEST_F(ZorvaSerializierGraphTest, QuestTreesShareTheirNodes)
{
    auto root = std::make_shared<QwestShapes::Qwest>();
    root->Name = "Root";
    auto child = std::make_shared<QwestShapes::Qwest>();
    child->Name = "Child";
    child->ParentQwest = root;
    root->QwestTree = {child};
    const std::vector<QwestPtr> document{root, child};

    const auto read = ZorvaSerializier::JSONDeserialize<std::vector<QwestPtr>>(ZorvaSerializier::JSONSerialize(document));
    ASSERT_EQ(read.size(), 2u);
    ASSERT_EQ(read[0]->QwestTree.size(), 1u);
    EXPECT_EQ(read[0]->QwestTree[0], read[1]);
    EXPECT_EQ(read[1]->ParentQwest.lock(), read[0]);
}

TEST_F(ZorvaSerializierGraphTest, CyclesOfOwningLinksAreWrittenOnce)
{
    auto a = std::make_shared<BaseTask>();
    auto b = std::make_shared<BaseTask>();
    a->TaskName = "a";
    b->TaskName = "b";
    a->NextTask = b;
    b->NextTask = a;
    const std::string stored = ZorvaSerializier::JSONSerialize(a);
    // The two tasks own each other, so the link is cut here or neither would be freed. It must
    // follow the write, which needs the cycle.
    b->NextTask.reset();
    EXPECT_EQ(stored, R"({"$id":"1","TaskName":"a","NextTask":{"TaskName":"b","NextTask":{"$ref":"1"},"PrevTask":null},)"
                      R"("PrevTask":null,"$type":"Game.GlobalComponent.Qwest.BaseTask"})");

    // Read back, the owning link to the enclosing task stays empty: an ownership cycle would never be freed.
    const auto read = ZorvaSerializier::JSONDeserialize<std::shared_ptr<BaseTask>>(stored);
    ASSERT_TRUE(read && read->NextTask);
    EXPECT_EQ(read->NextTask->TaskName, "b");
    EXPECT_EQ(read->NextTask->NextTask, nullptr);
}

TEST_F(ZorvaSerializierGraphTest, AnyValueCannotOwnTheObjectThatEnclosesIt)
{
    // Extra would hold the wallet from inside the wallet, so the reference reads as null while
    // Coins is still filled.
    const auto wallet = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Shop::Wallet>>(
        R"({"$id":"1","Coins":3,"Extra":{"$ref":"1"}})");
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->Coins(), 3);
    EXPECT_TRUE(wallet->Extra.IsNull());
}

TEST_F(ZorvaSerializierGraphTest, ReferencesThatDoNotResolveOrFitReadAsNull)
{
    // Id 7 is not defined, so its element stays in the list as null and the size remains 5. The
    // numeric id 1 resolves for a numeric reference. The last two tags do not name a task class,
    // so the declared BaseTask is built and its TaskName kept. ParentQwest refers to a task where
    // a quest is needed and stays empty.
    const auto quest = ZorvaSerializier::JSONDeserialize<QwestShapes::Qwest>(R"({"TasksList":[
        {"$ref":"7"},
        {"$id":1,"TaskName":"numeric id"},
        {"$ref":1},
        {"$type":"Game.Shop.Kit","TaskName":"not a task kind"},
        {"$type":"Nowhere.Task","TaskName":"unknown kind"}],
        "ParentQwest":{"$ref":"1"}})");
    ASSERT_EQ(quest.TasksList.size(), 5u);
    EXPECT_EQ(quest.TasksList[0], nullptr);
    EXPECT_EQ(quest.TasksList[2], quest.TasksList[1]);
    EXPECT_EQ(quest.TasksList[3]->TaskName, "not a task kind");
    EXPECT_EQ(quest.TasksList[4]->TaskName, "unknown kind");
    EXPECT_TRUE(quest.ParentQwest.expired());
}

TEST_F(ZorvaSerializierGraphTest, UntypedReadsShareObjectsToo)
{
    const Value read = ZorvaSerializier::JSONDeserialize(
        R"({"$content":[{"$id":"1","$type":"Game.GlobalComponent.Qwest.ReachPointTask","TaskName":"Go"},{"$ref":"1"}],)"
        R"("$type":"System.Object[]"})");
    const Value::List* items = read.AsList();
    ASSERT_TRUE(items && items->size() == 2);
    EXPECT_EQ((*items)[0], (*items)[1]);
    // The stored ReachPointTask can also be fetched as its base. Its radius is 1.0, the member's
    // default, because the text has no PointRadius.
    ASSERT_NE((*items)[0].TryGet<BaseTask>(), nullptr);
    EXPECT_EQ((*items)[0].TryGet<BaseTask>()->TaskName, "Go");
    EXPECT_EQ((*items)[0].TryGet<ReachPointTask>()->PointRadius, 1.0f);
}

} // namespace
} // namespace Game::GlobalComponent
