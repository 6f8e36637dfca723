/*
 * Checks what PhysicsSettings::Load returns and logs for three kinds of input: the game's own
 * file, a file with one wrong field, and a file that can't be used at all. The fixture writes each
 * text to a scratch file and loads it back. A LogCapture has to exist before the load, since the
 * tests judge the lines logged as well as the values.
 */
#include "engine/physics/internal/PhysicsSettings.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine::detail {
namespace {

class PhysicsSettingsTest : public ::testing::Test {
protected:
    // Layer names in the settings are looked up in this table, so it is filled before a test loads
    // anything.
    PhysicsSettingsTest() { Layers::LoadDefaultTable(); }

    PhysicsSettings LoadText(const std::string& text)
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return PhysicsSettings::Load(path);
    }

    TempDirectory dir;
    // Built from dir, so it must stay declared after it: members initialise in declaration order.
    const std::string path = (dir.Path() / "Physics.json").string();
};

TEST_F(PhysicsSettingsTest, TheGamesOwnSettingsReadWithoutAWord)
{
    LogCapture log;
    const PhysicsSettings settings = PhysicsSettings::Load(std::string(CITY_ASSETS_DIR) + "/Settings/Physics.json");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FLOAT_EQ(settings.gravity.y, -9.81f);
    EXPECT_FALSE(settings.ignoredLayerPairs.empty());
    // A mask with one bit per layer index; equality means Character is the only layer in it.
    EXPECT_EQ(settings.layersApart, 1u << Layers::NameToLayer("Character"));
}

// A wrong field is one line naming the file and the field, and keeps its default while the others apply.
TEST_F(PhysicsSettingsTest, AWrongFieldIsNamedAndKeepsItsDefault)
{
    struct Case {
        const char* text;
        const char* says;
    };
    // Each row holds a single fault, so one log line is expected. -1e308 fits a double but not a
    // float.
    const Case cases[] = {
        {R"({"gravity": ["0", "-9.81", "0"], "queriesHitTriggers": false})", "field gravity: expected [x, y, z]"},
        {R"({"gravity": [0, -1e308, 0], "queriesHitTriggers": false})", "field gravity: expected [x, y, z]"},
        {R"({"gravity": [0, -9.81], "queriesHitTriggers": false})", "found [0,-9.81]"},
        {R"({"gravity": [0, -9.81, 0], "queriesHitTriggers": "no"})", "field queriesHitTriggers: expected true or false"},
        {R"({"queriesHitTriggers": false, "ignoredLayerPairs": 5})", "field ignoredLayerPairs: expected a list"},
        {R"({"queriesHitTriggers": false, "ignoredLayerPairs": [["Water"]]})", "field ignoredLayerPairs[0]: expected two"},
        {R"({"queriesHitTriggers": false, "ignoredLayerPairs": [["Water", "Lava"]]})", "unknown layer in [\"Water\",\"Lava\"]"},
        {R"({"queriesHitTriggers": false, "layersKeptApart": "Character"})", "field layersKeptApart: expected a list"},
        {R"({"queriesHitTriggers": false, "layersKeptApart": ["Lava"]})", "field layersKeptApart[0]: \"Lava\" is not a layer"},
        {R"({"queriesHitTriggers": false, "layersKeptApart": [3]})", "field layersKeptApart[0]: 3 is not a layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        const PhysicsSettings settings = LoadText(c.text);
        // ASSERT leaves the test here, so entry 0 is not read from an empty log.
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& line = log.Entries()[0].message;
        // rfind from position 0 can match only at the start, making this a prefix check.
        EXPECT_EQ(line.rfind(path + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_FLOAT_EQ(settings.gravity.y, -9.81f);
        EXPECT_TRUE(settings.ignoredLayerPairs.empty());
        EXPECT_EQ(settings.layersApart, 0u);
        // The other fields still apply.
        EXPECT_EQ(settings.queriesHitTriggers, std::string(c.text).find("\"no\"") != std::string::npos);
    }
}

TEST_F(PhysicsSettingsTest, AFileThatIsNoSettingsIsOneLineAndTheDefaults)
{
    // The last text nests 1000 unclosed lists.
    for (const std::string& text : {std::string(), std::string("\x7f\x45\x4c\x46\x02\x01", 6), std::string("[]"),
                                   std::string("null"), std::string(1000, '[')}) {
        SCOPED_TRACE(text.substr(0, 10));
        LogCapture log;
        const PhysicsSettings settings = LoadText(text);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("the built-in physics settings are used"), std::string::npos);
        // Shorter than the 1000-character text, so the message can't repeat it whole.
        EXPECT_LT(log.Entries()[0].message.size(), 400u);
        EXPECT_FLOAT_EQ(settings.gravity.y, -9.81f);
        EXPECT_TRUE(settings.queriesHitTriggers);
    }
    LogCapture log;
    // An absent file, unlike an unreadable one, logs nothing.
    PhysicsSettings::Load((dir.Path() / "missing.json").string());
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace engine::detail
