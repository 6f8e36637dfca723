/*
 * Loads a small list asset through Resources and checks that its entries come from the asset, that
 * the hooks run in order, and that the list can be appended to, cleared and indexed within bounds.
 * The record and list types are declared and registered here, and each test gets the list through
 * the fixture's Packs().
 */
#include "support/EngineTest.h"

#include "engine/core/Resources.h"
#include "src/core/BaseListScriptable.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct TestGemPack {
    std::string Id;
    int Gems = 0;
    static void DeclareFields(RecordFields<TestGemPack>& f) { f.Field("Id", &TestGemPack::Id).Field("Gems", &TestGemPack::Gems); }
};

class TestGemPackList : public Game::BaseListScriptable<TestGemPack> {
public:
    std::vector<std::string> hooks;
    void Awake() override { hooks.push_back("Awake"); }
    // Records the count at the time of the call, so "OnEnable 2" proves that the entries are in
    // place before this hook runs.
    void OnEnable() override { hooks.push_back("OnEnable " + std::to_string(Count())); }
    static void Declare(Declaration<TestGemPackList>& d) { d.Inherit<Game::BaseListScriptable<TestGemPack>>(); }
};
} // namespace

ENGINE_REGISTER_TYPE(TestGemPackList);

namespace {
class BaseListScriptableTest : public EngineTest {
protected:
    TestGemPackList& Packs() { return *Resources::Load<TestGemPackList>("Config/TestGemPacks"); }
};
} // namespace

TEST_F(BaseListScriptableTest, EntriesComeFromTheAssetAndTheHooksRunWhenItLoads)
{
    TestGemPackList& packs = Packs();
    ASSERT_EQ(packs.Count(), 2);
    EXPECT_EQ(packs[0].Id, "small");
    EXPECT_EQ(packs[1].Id, "big");
    EXPECT_EQ(packs[1].Gems, 100);
    EXPECT_EQ(packs.hooks, (std::vector<std::string>{"Awake", "OnEnable 2"}));
}

TEST_F(BaseListScriptableTest, AddAppendsAndClearEmpties)
{
    TestGemPackList& packs = Packs();
    packs.Add({"huge", 1000});
    ASSERT_EQ(packs.Count(), 3);
    EXPECT_EQ(packs[2].Id, "huge");
    packs.Clear();
    EXPECT_EQ(packs.Count(), 0);
}

TEST_F(BaseListScriptableTest, IndexOutsideTheListFails)
{
    const TestGemPackList& packs = Packs();
    // The asset holds two entries, so 2 is the first index past the end.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(packs[index], std::out_of_range);
    }
}
