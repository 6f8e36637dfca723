// State behaviours given settings in data: a bare name, or an object with "type" whose other members reach
// the behaviour as text once it is made.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

#include "AnimatorFigure.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Configured {
    std::string clip, kind, count, where;
};

std::vector<Configured>& ConfiguredLog()
{
    static std::vector<Configured> log;
    return log;
}

class SettingsProbe final : public StateMachineBehaviour {
public:
    void Configure(const StateBehaviourSettings& settings, std::string_view where) override
    {
        ConfiguredLog().push_back({std::string(settings.Get("clip")), std::string(settings.Get("kind")),
                                   std::string(settings.Get("count")), std::string(where)});
    }
};
ENGINE_REGISTER_BEHAVIOUR(SettingsProbe, "SettingsProbe");

class StateBehaviourSettingsTest : public EngineTest {};

bool Reports(const LogCapture& log, const std::string& part)
{
    for (const LogEntry& entry : log.Entries())
        if (entry.level == LogLevel::Error && entry.message.find(part) != std::string::npos)
            return true;
    return false;
}

TEST_F(StateBehaviourSettingsTest, EachEntryIsMadeAndGivenItsOwnSettingsAndBadEntriesAreReported)
{
    ConfiguredLog().clear();
    LogCapture log;
    animator_test::MakeFigure("Animation/Configured").Update(0.1f); // the controller binds on the first update
    // The bare name, the full entry, and the entry whose number is refused but whose text still arrives.
    ASSERT_EQ(ConfiguredLog().size(), 3u);
    const Configured expected[] = {{"", "", "", ""}, {"Sounds/Tone", "Loud", "", ""}, {"", "Soft", "", ""}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ConfiguredLog()[i].clip, expected[i].clip);
        EXPECT_EQ(ConfiguredLog()[i].kind, expected[i].kind);
        EXPECT_EQ(ConfiguredLog()[i].count, expected[i].count);
        EXPECT_NE(ConfiguredLog()[i].where.find("state \"Idle\""), std::string::npos) << ConfiguredLog()[i].where;
    }
    EXPECT_TRUE(Reports(log, "behaviours[2].count: expected a text, found 3"));
    EXPECT_TRUE(Reports(log, "behaviours[3]: expected a behaviour name or an object with a \"type\" name"));
    EXPECT_TRUE(Reports(log, "behaviours[4]: expected a behaviour name or an object"));
    // The refused entries are reported once, as read, and not again as unknown behaviours.
    EXPECT_FALSE(Reports(log, "unknown state behaviour"));
}

TEST(StateBehaviourSettings, ALaterValueOfANameReplacesTheEarlierOne)
{
    StateBehaviourSettings settings;
    EXPECT_TRUE(settings.Empty());
    settings.Set("sound", "Sounds/A");
    settings.Set("volume", "1");
    settings.Set("sound", "Sounds/B");
    EXPECT_EQ(settings.Get("sound"), "Sounds/B");
    EXPECT_EQ(settings.Get("volume"), "1");
    EXPECT_EQ(settings.Get("missing"), "");
}

} // namespace
