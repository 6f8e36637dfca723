// Where the game starts: at the privacy gate on fresh saved data, past it once accepted, or in the scene
// --scene names.
#include "app/GameApp.h"
#include "app/Launch.h"

#include "engine/core/Data.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include "support/DevelopmentScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

class StartUpTest : public ::testing::Test {
protected:
    // The active scene of each frame of a short headless run.
    std::vector<std::string> ScenesOfARun(std::vector<std::string> arguments)
    {
        const std::string trace = (dir.Path() / "trace.jsonl").string();
        arguments.insert(arguments.end(), {"--headless", "--frames", "3", "--data-dir", save().string(), "--trace", trace});
        std::ostringstream out, err;
        const int code = Launch("city", arguments, out, err,
                                [](const Options& options, std::ostream& e) { return GameApp(options, e).Run(); });
        EXPECT_EQ(code, 0) << err.str();
        std::vector<std::string> scenes;
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);)
            scenes.push_back(engine::DataDocument::Parse(line)->Root()["scene"].AsString());
        return scenes;
    }
    std::filesystem::path save() const { return dir.Path() / "save"; }
    // What the saved data holds under the gate's key, read once the run is over.
    int StoredAcceptance() const
    {
        engine::PreferencesStore store;
        EXPECT_TRUE(store.Open(save() / "preferences.sqlite").Ok());
        return store.GetInt("PrivacyPolicyAcceptedKey", -1);
    }
    void Accept() const
    {
        engine::PreferencesStore store;
        ASSERT_TRUE(store.Open(save() / "preferences.sqlite").Ok());
        store.SetInt("PrivacyPolicyAcceptedKey", 1);
    }

    TempDirectory dir;
};

TEST_F(StartUpTest, AFreshStartWaitsAtTheGateAndAnAcceptedOneGoesStraightOn)
{
    EXPECT_EQ(ScenesOfARun({}), (std::vector<std::string>{"Privacy", "Privacy", "Privacy"}));
    EXPECT_EQ(StoredAcceptance(), -1);
    Accept();
    EXPECT_EQ(ScenesOfARun({}), (std::vector<std::string>{"Menu", "Menu", "Menu"}));
}

// A scene started directly passes no gate and accepts nothing on the player's behalf.
TEST_F(StartUpTest, ASceneNamedOnTheCommandLineStartsDirectlyWithoutAccepting)
{
    SKIP_WITHOUT_DEVELOPMENT_SCENES();
    EXPECT_EQ(ScenesOfARun({"--scene", "First"}), (std::vector<std::string>{"First", "First", "First"}));
    EXPECT_EQ(StoredAcceptance(), -1);
}

// Analytics waits for the gate: nothing is recorded at it, nor in a city started directly without accepting;
// once accepted, the menu's run starts the record with the start of the run.
TEST_F(StartUpTest, AnalyticsRecordsNothingBeforeThePolicyIsAcceptedAndStartsInTheMenuAfter)
{
    const std::filesystem::path record = save() / "analytics.jsonl";
    ScenesOfARun({});
    ScenesOfARun({"--scene", "Game"});
    EXPECT_FALSE(std::filesystem::exists(record));
    Accept();
    EXPECT_EQ(ScenesOfARun({}), (std::vector<std::string>{"Menu", "Menu", "Menu"}));
    std::ifstream file(record);
    std::vector<std::string> events;
    for (std::string line; std::getline(file, line);) {
        const auto document = engine::DataDocument::Parse(line);
        ASSERT_TRUE(document) << line;
        if (const engine::DataNode event = document->Root()["event"]; event.IsString())
            events.push_back(event.AsString());
    }
    EXPECT_EQ(events, std::vector<std::string>{"T_Session_start"});
}

} // namespace
} // namespace app
