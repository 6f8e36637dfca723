#include "src/core/BaseProfile.h"

#include "engine/core/Log.h"
#include "tests/src/core/BaseProfileTestStore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Game {
namespace {

class BaseProfileDamageTest : public BaseProfileTestStore {
protected:
    // The one error line that names `storedKey`, or an empty text when there is none or more than one.
    static std::string LineNaming(const engine::LogCapture& log, const std::string& storedKey)
    {
        std::string found;
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level == engine::LogLevel::Error && entry.message.find(storedKey) != std::string::npos) {
                found = entry.message;
                ++count;
            }
        }
        return count == 1 ? found : std::string();
    }
};

// A damaged value reads as the default in one line naming the key; its text is kept beside it until the
// value is stored on purpose.
TEST_F(BaseProfileDamageTest, ADamagedValueIsNamedAndItsTextKeptUntilStoredOnPurpose)
{
    const std::string nested = std::string(200000, '[') + std::string(200000, ']');
    struct Case {
        const char* what;
        std::string text;
        std::function<void()> read;
    };
    const std::vector<Case> cases = {
        {"not JSON", "garbage{", [] { EXPECT_FALSE(BaseProfile::ResolveValue("BodyArmor", false)); }},
        {"a word for a number", "abc", [] { EXPECT_EQ(BaseProfile::ResolveValue("Level", 1), 1); }},
        {"nested past any value", nested, [] { EXPECT_EQ(BaseProfile::ResolveValue("Money", 0), 0); }},
        {"a text for a number", R"({"$content":"lots","$type":"System.String"})",
         [] { EXPECT_EQ(BaseProfile::ResolveValue("Gems", 5), 5); }},
    };
    const char* keys[] = {"BodyArmor", "Level", "Money", "Gems"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string stored = std::string("v1_3_") + keys[i];
        SetRaw(stored, cases[i].text);
        engine::LogCapture log;
        cases[i].read();
        const std::string line = LineNaming(log, stored);
        EXPECT_NE(line.find("is damaged"), std::string::npos) << line;
        EXPECT_LT(line.size(), 400u) << "the message shows the damage cut";
        EXPECT_EQ(Raw(stored + ".damaged"), cases[i].text);
        EXPECT_NE(Raw(stored), cases[i].text);

        // Read again: the default now reads, and the damaged text stays.
        log.Clear();
        cases[i].read();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(Raw(stored + ".damaged"), cases[i].text);
    }

    BaseProfile::StoreValue(true, "BodyArmor");
    EXPECT_EQ(Raw("v1_3_BodyArmor.damaged"), std::nullopt);
    EXPECT_TRUE(BaseProfile::ResolveValue("BodyArmor", false));
}

// A missing key or a stored null is no damage: the default is written without a word.
TEST_F(BaseProfileDamageTest, AMissingOrNullValueIsNoDamage)
{
    SetRaw("v1_3_Nothing", "null");
    engine::LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveValue("Missing", 3), 3);
    EXPECT_EQ(BaseProfile::ResolveValue("Nothing", 4), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Raw("v1_3_Missing.damaged"), std::nullopt);
    EXPECT_EQ(Raw("v1_3_Nothing.damaged"), std::nullopt);
}

// A stored count is checked against what the store holds, so a damaged one costs no more than the real array.
TEST_F(BaseProfileDamageTest, AStoredCountIsNotTrusted)
{
    const auto count = [](int n) { return R"({"$content":)" + std::to_string(n) + R"(,"$type":"System.Int32"})"; };

    SetRaw("v1_3_BoughtItemsKeysLength", count(2000000000));
    {
        engine::LogCapture log;
        EXPECT_EQ(BaseProfile::ResolveArray<std::string>("BoughtItemsKeys"), std::nullopt);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_NE(LineNaming(log, "v1_3_BoughtItemsKeysLength").find("2000000000"), std::string::npos);
    }
    {
        engine::LogCapture log;
        BaseProfile::ClearArray("BoughtItemsKeys");
        EXPECT_EQ(BaseProfile::ResolveValue("BoughtItemsKeysLength", -1), 0);
    }

    // Three claimed, two there: the array is the two, in one line.
    BaseProfile::StoreArray(std::vector<int>{4, 5}, "Scores");
    SetRaw("v1_3_ScoresLength", count(3));
    engine::LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Scores"), (std::vector<int>{4, 5}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(LineNaming(log, "v1_3_Scores2").find("is missing"), std::string::npos);

    // Appending to a damaged count starts the array afresh instead of overflowing it.
    SetRaw("v1_3_ScoresLength", count(2147483647));
    BaseProfile::StoreLastElementOfArray(9, "Scores");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Scores"), (std::vector<int>{9}));
}

} // namespace
} // namespace Game
