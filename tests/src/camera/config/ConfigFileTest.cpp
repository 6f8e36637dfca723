/*
 * Checks how a camera configuration lays a JSON file over its built-in tables, what it rejects and
 * logs on the way, and how it writes itself back. Loading happens inside Make, so a test first
 * writes the file, then opens a LogCapture, then makes the component; a capture opened later would
 * miss the messages. The tests use DeadConfig where one built-in mode is enough, ThirdPersonConfig
 * where several modes matter and CollisionConfig for selections. Rejected input must leave the
 * built-in values in place, so many tests check a default beside the log line.
 */
#include "tests/src/camera/config/CameraConfigTest.h"

#include "src/camera/config/CollisionConfig.h"
#include "src/camera/config/ConfigDocument.h"
#include "src/camera/config/DeadConfig.h"
#include "src/camera/config/ThirdPersonConfig.h"

#include <fstream>
#include <sstream>

using namespace Game::Character::Config;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// DeadKeys is the inside of a JSON map without its braces, so a test can put it under any mode
// name and append further entries. Its Distance of 1 and Angle of 30 differ from the built-in 2
// and 50, which makes a blend between the two modes visible.
class ConfigFileTest : public CameraConfigTest {
protected:
    // Binary mode keeps the bytes as written, since the writer tests compare exact text. A file
    // that can't be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Every message of the capture, for failure output.
    static std::string Messages(const LogCapture& log)
    {
        std::string all;
        for (const auto& entry : log.Entries())
            all += entry.message + "\n";
        return all;
    }

    // The seven "Default" keys of the dead camera, for a mode of its own.
    static constexpr const char* DeadKeys =
        R"("FOV": ["Range", 60, 20, 100], "Distance": ["Range", 1, 0, 10], "RotationSpeed": ["Range", 0.5, -10, 10],
           "Angle": ["Range", 30, 0, 80], "TargetOffset": ["Vector3", 0, 0, 0], "Collision": ["Bool", true],
           "Orthographic": ["Bool", false])";
};

} // namespace

TEST_F(ConfigFileTest, AFileValueOverridesOnlyThatValue)
{
    // Only one value of one mode is given. "Aim" has an FOV of its own and keeps 40, and the
    // counts of 12 modes and 13 keys show that the entry replaced a value instead of adding one.
    Write(ConfigFile("ThirdPersonConfig"), R"({"Default": {"FOV": ["Range", 70, 20, 100]}})");
    LogCapture log;
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    EXPECT_EQ(log.Entries().size(), 0u) << Messages(log);
    EXPECT_EQ(config.GetFloat("FOV"), 70.0f);
    EXPECT_EQ(config.GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_EQ(config.Params.Size(), 12u);
    EXPECT_EQ(config.Params.First().second.Size(), 13u);
    EXPECT_EQ(config.Params.First().second.begin()->first, "FOV"); // replaced where it stood
    EXPECT_EQ(config.GetFloat("Default", "Distance"), 2.0f);
}

// An editor may save the file with a UTF-8 byte-order mark in front: it reads as without.
TEST_F(ConfigFileTest, AFileSavedWithAByteOrderMarkReads)
{
    Write(ConfigFile("ThirdPersonConfig"), "\xEF\xBB\xBF" R"({"Default": {"FOV": ["Range", 70, 20, 100]}})");
    LogCapture log;
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    EXPECT_TRUE(log.Entries().empty()) << Messages(log);
    EXPECT_EQ(config.GetFloat("FOV"), 70.0f);
}

TEST_F(ConfigFileTest, AnAddedDefaultKeyIsBlendedReadableAndReachesEveryMode)
{
    Write(ConfigFile("ThirdPersonConfig"), R"({"Default": {"Shake": ["Range", 0.5, 0, 1], "Steady": ["Bool", true]}})");
    LogCapture log;
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    // The new keys follow the 13 built-in ones in file order, at positions 13 and 14.
    const ParamMap& defaults = config.Params.First().second;
    ASSERT_EQ(defaults.Size(), 15u);
    EXPECT_EQ(defaults.begin()[13].first, "Shake");
    EXPECT_EQ(defaults.begin()[14].first, "Steady");
    EXPECT_FLOAT_EQ(config.GetFloat("Shake"), 0.5f);
    EXPECT_TRUE(config.GetBool("Steady"));
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "Shake"), 0.5f);

    // "Aim" took over 0.5 from "Default", so it needs a different value before a switch can show
    // that an added key blends too.
    config.SetFloat("Aim", "Shake", 1.0f);
    config.SetCameraMode("Aim");
    // One second in all, long enough for the blend to finish, so the value can be compared
    // exactly.
    Frames(20, 0.05f);
    EXPECT_EQ(config.GetFloat("Shake"), 1.0f);
    EXPECT_EQ(log.Entries().size(), 0u) << Messages(log);
}

TEST_F(ConfigFileTest, AnAddedModeWithItsTransitionCanBeSelectedAndBlends)
{
    // A new mode needs both parts: the complete set of "Default" keys and a transition time.
    // Without either it would be left out.
    Write(ConfigFile("DeadConfig"),
          std::string(R"({"Close": {)") + DeadKeys + R"(}, "Transitions": {"Close": 0.5}})");
    LogCapture log;
    DeadConfig& config = Make<DeadConfig>();
    EXPECT_EQ(log.Entries().size(), 0u) << Messages(log);
    ASSERT_EQ(config.Params.Size(), 2u);
    EXPECT_EQ(config.Params.begin()[1].first, "Close");
    EXPECT_EQ(*config.Transitions.Find("Close"), 0.5f);

    Frames(1, 0.125f);
    ASSERT_TRUE(config.SetCameraMode("Close"));
    Frames(1, 0.125f); // one step of its own: t = 0.25
    // One step of 0.125 in a transition of 0.5 is a quarter of the time. The blend is eased, so it
    // has covered 0.296875 of the way from 2 to 1 and gives 1.703125, where a straight line would
    // give 1.75.
    EXPECT_FLOAT_EQ(config.GetFloat("Distance"), 2.0f - 1.0f * 0.296875f);
    // With these three the steps add up to 4 × 0.125 = 0.5, the whole transition, so Angle is
    // exactly the new mode's 30.
    Frames(3, 0.125f);
    EXPECT_EQ(config.GetFloat("Angle"), 30.0f);
}

TEST_F(ConfigFileTest, MalformedEntriesAreLeftOutWithALineNamingFileModeAndKey)
{
    struct Case {
        std::string name;
        std::string document;
        std::string logged;
    };
    // Some rows turn on a detail. 1e308 is a valid JSON number but becomes infinite as a float.
    // The FOV of 500 fits the bounds given beside it, yet the built-in 20..100 decide. The kind
    // name counts as an element, so a Range needs four and its value is element 1.
    const Case cases[] = {
        {"unknown kind", R"({"Default": {"FOV": ["Float", 70]}})",
         R"(mode "Default", key "FOV" has an unknown kind "Float"; left out)"},
        {"not a list", R"({"Default": {"FOV": 70}})", R"(mode "Default", key "FOV" is not a parameter list; left out)"},
        {"empty list", R"({"Default": {"FOV": []}})", R"(mode "Default", key "FOV" is not a parameter list; left out)"},
        {"short list", R"({"Default": {"FOV": ["Range", 70, 20]}})",
         R"(mode "Default", key "FOV" Range: the list has 3 elements, its kind needs 4; left out)"},
        {"element that does not convert", R"({"Default": {"FOV": ["Range", "wide", 20, 100]}})",
         R"(mode "Default", key "FOV" Range: element 1 is not a number; left out)"},
        {"text for a number", R"({"Default": {"FOV": ["Range", "70", 20, 100]}})",
         R"(mode "Default", key "FOV" Range: element 1 is not a number; left out)"},
        {"flag for a number", R"({"Default": {"Distance": ["Range", 1, false, 10]}})",
         R"(mode "Default", key "Distance" Range: element 2 is not a number; left out)"},
        {"number past a float", R"({"Default": {"FOV": ["Range", 1e308, 20, 100]}})",
         R"(mode "Default", key "FOV" Range: element 1 (inf) is beyond what a camera can use; left out)"},
        {"number far below", R"({"Default": {"FOV": ["Range", 60, -1.7e308, 100]}})",
         R"(mode "Default", key "FOV" Range: element 2 (-inf) is beyond what a camera can use; left out)"},
        {"offset no camera can take", R"({"Default": {"TargetOffset": ["Vector3", 0, 1e6, 0]}})",
         R"(mode "Default", key "TargetOffset" Vector3: element 2 (1000000) is beyond what a camera can use; left out)"},
        {"value outside the built-in bounds", R"({"Default": {"FOV": ["Range", 500, 20, 1000]}})",
         R"(mode "Default", key "FOV" is 500, outside 20..100; left out)"},
        {"bounds reversed", R"({"Default": {"FOV": ["Range", 60, 100, 20]}})",
         R"(mode "Default", key "FOV" Range: has its bounds reversed (100 > 20); left out)"},
        {"another kind than built in", R"({"Default": {"FOV": ["Vector2", 1, 2]}})",
         R"(mode "Default", key "FOV" is a Vector2 but must be a Range; left out)"},
        {"negative transition", R"({"Default": {}, "Transitions": {"Default": -1}})",
         R"(mode "Transitions", key "Default" is negative (-1); left out)"},
        {"transition that is no number", R"({"Transitions": {"Default": "slow"}})",
         R"(mode "Transitions", key "Default" is not a number of seconds; left out)"},
        {"transitions that are no map", R"({"Transitions": [0.5]})",
         R"("Transitions" is not a map of transition times; left out)"},
        {"transition of no mode", R"({"Transitions": {"Far": 0.5}})",
         R"(mode "Transitions", key "Far" names no mode; left out)"},
        {"mode that is no map", R"({"Default": ["Range", 1, 2, 3]})", R"(mode "Default" is not a map of parameters; left out)"},
        {"mode lacking keys", R"({"Half": {"FOV": ["Range", 50, 20, 100]}, "Transitions": {"Half": 0.5}})",
         R"(mode "Half" left out: it lacks "Distance", "RotationSpeed", "Angle", "TargetOffset", "Collision", "Orthographic" of "Default")"},
        {"mode without a transition", std::string(R"({"Near": {)") + DeadKeys + "}}",
         R"(mode "Near" left out: it has no transition time)"},
        {"mode with a key of another kind", std::string(R"({"Odd": {)") + DeadKeys + R"(, "Angle": ["Bool", true]}, "Transitions": {"Odd": 1}})",
         R"(mode "Odd", key "Angle" is a Bool but must be a Range; left out)"},
    };
    const std::string file = ConfigFile("DeadConfig").string();
    for (const Case& c : cases) {
        Write(ConfigFile("DeadConfig"), c.document);
        // A new capture for each row makes entry 0 the first message of that row's load.
        LogCapture log;
        DeadConfig& config = Make<DeadConfig>();
        // At least one, not exactly one: a bad key can also cost its mode, which logs a second
        // line. It is an ASSERT because the next line reads entry 0.
        ASSERT_GE(log.Count(LogLevel::Warning), 1) << c.name;
        EXPECT_EQ(log.Entries()[0].message, "Camera config " + file + ": " + c.logged) << c.name;
        // The outcome is the same for each row: the built-in FOV and transition time stand, and no
        // mode or transition is added.
        EXPECT_EQ(config.GetFloat("Default", "FOV"), 60.0f) << c.name;
        EXPECT_EQ(*config.Transitions.Find("Default"), 0.25f) << c.name;
        EXPECT_EQ(config.Params.Size(), 1u) << c.name;
        EXPECT_EQ(config.Transitions.Size(), 1u) << c.name;
        engine::Object::Destroy(&config.gameObject());
    }
}

TEST_F(ConfigFileTest, AModeLosingAKeyToAKindMismatchIsLeftOutWhole)
{
    // "Angle" appears twice in this map, first as the Range from DeadKeys and then as a Bool. The
    // Bool is the one that counts, and once it is rejected the mode has no Angle left.
    Write(ConfigFile("DeadConfig"),
          std::string(R"({"Odd": {)") + DeadKeys + R"(, "Angle": ["Bool", true]}, "Transitions": {"Odd": 1}})");
    LogCapture log;
    DeadConfig& config = Make<DeadConfig>();
    // One warning for the Bool and one for the mode that is now incomplete.
    ASSERT_EQ(log.Count(LogLevel::Warning), 2) << Messages(log);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Camera config " + ConfigFile("DeadConfig").string() +
                                                    R"(: mode "Odd" left out: it lacks "Angle" of "Default")"));
    // A mode that was left out can't be selected; the call reports that by returning false.
    EXPECT_FALSE(config.SetCameraMode("Odd"));
}

TEST_F(ConfigFileTest, GoodEntriesBesideBadOnesApply)
{
    // Entries are judged one by one. The unreadable FOV and the Angle of the wrong kind fall back
    // to 60 and 50, while Distance and Collision beside them take the file's values.
    Write(ConfigFile("DeadConfig"), R"({"Default": {"FOV": ["Range", "wide", 20, 100], "Distance": ["Range", 3, 0, 10],
        "Angle": ["Vector3", 1, 2, 3], "Collision": ["Bool", false]}})");
    LogCapture log;
    DeadConfig& config = Make<DeadConfig>();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << Messages(log);
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
    EXPECT_EQ(config.GetFloat("Distance"), 3.0f);
    EXPECT_EQ(config.GetFloat("Angle"), 50.0f);
    EXPECT_FALSE(config.GetBool("Collision"));
}

TEST_F(ConfigFileTest, ARejectedSetLeavesNothingToFailOnLaterFrames)
{
    // Three of these entries are bad in themselves: the FOV of "Default" has another kind, the FOV
    // of "Aim" is no number, and the transition of "Aim" is negative. "Extra" is good and must
    // survive them.
    Write(ConfigFile("ThirdPersonConfig"),
          R"({"Default": {"Extra": ["Bool", true], "FOV": ["Selection", 0]}, "Aim": {"FOV": ["Range", "x", 1, 2]},
              "Swim": {"FOV": ["Range", 50, 20, 100]}, "Transitions": {"Swim": 0.3, "Aim": -0.5}})");
    LogCapture log;
    ThirdPersonConfig& config = Make<ThirdPersonConfig>();
    // The count after loading is the mark for the rest of the test: switching modes and blending
    // may not add to it.
    const int warnings = log.Count(LogLevel::Warning);
    EXPECT_EQ(warnings, 4) << Messages(log);
    // Half a second in each mode lets blends run over the keys whose file values were rejected.
    // "Default" comes last, so the FOV read afterwards is its built-in 60.
    for (const char* mode : {"Aim", "Swim", "SuperFly", "Default"}) {
        config.SetCameraMode(mode);
        Frames(10, 0.05f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), warnings) << Messages(log);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Messages(log);
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
    // "Aim" still receives the key added to "Default", although its own FOV entry was rejected.
    EXPECT_TRUE(config.GetBool("Aim", "Extra"));
}

TEST_F(ConfigFileTest, ADocumentThatDoesNotReadIsIgnoredWithOneLine)
{
    const std::string file = ConfigFile("DeadConfig").string();
    struct Case {
        const char* document;
        const char* logged;
    };
    // The list covers broken JSON, valid JSON whose top level is no map, and a file with nothing
    // in it. No resource exists here, so the built-in FOV stands in all four.
    const Case cases[] = {
        {R"({"Default": {"FOV": )", "not readable ("},
        {"[1, 2]", "not a map of modes; the built-in settings stand"},
        {"\"Default\"", "not a map of modes; the built-in settings stand"},
        {"", "the file is empty; left out"},
    };
    for (const Case& c : cases) {
        Write(ConfigFile("DeadConfig"), c.document);
        LogCapture log;
        DeadConfig& config = Make<DeadConfig>();
        ASSERT_EQ(log.Entries().size(), 1u) << c.document << "\n" << Messages(log);
        // Only the start of the message is compared, because the text after "not readable (" is
        // the parser's own; rfind with position 0 matches nowhere but at the start.
        EXPECT_EQ(log.Entries()[0].message.rfind("Camera config " + file + ": " + c.logged, 0), 0u)
            << log.Entries()[0].message;
        EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
    }
}

TEST_F(ConfigFileTest, TheDevelopmentFileComesFirstThenTheResource)
{
    // The three sources give different numbers, 55 for the resource, 65 for the development file
    // and 60 built in, so the FOV alone tells which one was used.
    Write(ResourceFile("DeadConfig"), R"({"Default": {"FOV": ["Range", 55, 20, 100]}})");
    EXPECT_EQ(Make<DeadConfig>().GetFloat("FOV"), 55.0f);

    Write(ConfigFile("DeadConfig"), R"({"Default": {"FOV": ["Range", 65, 20, 100]}})");
    DeadConfig& config = Make<DeadConfig>();
    EXPECT_EQ(config.GetFloat("FOV"), 65.0f);
    EXPECT_FALSE(config.ResourceAsset.has_value()); // not looked up when the file serves

    // The development file still exists but is empty, so the next component falls through to the
    // resource and its 55.
    Write(ConfigFile("DeadConfig"), "");
    EXPECT_EQ(Make<DeadConfig>().GetFloat("FOV"), 55.0f); // an empty file counts as none
}

TEST_F(ConfigFileTest, LinesAboutTheResourceNameIt)
{
    // The list holds nothing but its kind, so it counts as 1 element of the 4 a Range needs.
    Write(ResourceFile("DeadConfig"), R"({"Default": {"FOV": ["Range"]}})");
    LogCapture log;
    DeadConfig& config = Make<DeadConfig>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             R"(Camera config Config/DeadConfig: mode "Default", key "FOV" Range: the list has 1 elements, its kind needs 4; left out)"))
        << Messages(log);
    // The resource stays recorded as the source even though its only entry was rejected.
    ASSERT_TRUE(config.ResourceAsset.has_value());
}

TEST_F(ConfigFileTest, WithNeitherFileNorResourceTheTablesStandSilently)
{
    LogCapture log;
    DeadConfig& config = Make<DeadConfig>();
    // Having no file is a normal state and logs nothing, unlike an empty file, which gets a line.
    EXPECT_TRUE(log.Entries().empty()) << Messages(log);
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
    EXPECT_FALSE(config.ResourceAsset.has_value());
}

TEST_F(ConfigFileTest, ASelectionListReadsItsIndexAndOptions)
{
    // The number after the kind is an index counted from 0 into the options behind it, so 1 picks
    // "Spherical".
    Write(ConfigFile("CollisionConfig"),
          R"({"Default": {"CollisionAlgorithm": ["Selection", 1, "Simple", "Spherical", "Volumetric"]}})");
    EXPECT_EQ(Make<CollisionConfig>().GetSelection("CollisionAlgorithm"), "Spherical");
}

TEST_F(ConfigFileTest, TheWriterTagsEveryElementAndLeavesOutTransitionsOfASingleMode)
{
    DeadConfig& config = Make<DeadConfig>();
    const std::string path = (data.Path() / "dead.json").string();
    config.Serialize(path);
    const std::string text = Read(path);
    // The .NET name of a dictionary from string to object, which the writer puts on each mode's
    // map and on the document itself.
    const std::string anyMap = "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
                               "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, "
                               "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    // The text must begin with this. Each element is wrapped with its own type, numbers as
    // System.Single with a decimal point, and the list as a whole is tagged as an object array.
    EXPECT_EQ(text.rfind(R"({"Default":{"FOV":{"$content":[{"$content":"Range","$type":"System.String"},)"
                         R"({"$content":60.0,"$type":"System.Single"},{"$content":20.0,"$type":"System.Single"},)"
                         R"({"$content":100.0,"$type":"System.Single"}],"$type":"System.Object[]"},)",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(R"("Collision":{"$content":[{"$content":"Bool","$type":"System.String"},)"
                        R"({"$content":true,"$type":"System.Boolean"}],"$type":"System.Object[]"})"),
              std::string::npos);
    // DeadConfig has a single mode here, so there is nothing to move between and the section is
    // omitted.
    EXPECT_EQ(text.find("Transitions"), std::string::npos);
    // The mode's map, then the document, each closed by its type.
    const std::string ending = R"("$type":")" + anyMap + R"("},"$type":")" + anyMap + "\"}";
    // Without this check a shorter text would make the subtraction below wrap around, and substr
    // would throw instead of the test failing with a message.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST_F(ConfigFileTest, WrittenFilesReadBackWithTheirTransitions)
{
    // Made before any file exists, so it starts from the built-in tables and the edits below are
    // the only differences.
    CollisionConfig& original = Make<CollisionConfig>();
    original.SetFloat("Transformer", "MinDistance", 1.5f);
    original.SetSelection("Transformer", "CollisionAlgorithm", 2);
    original.Transitions.Set("Transformer", 0.4f);
    original.AddMode("Tight");
    // The added mode needs its own time; without one, loading would leave "Tight" out.
    original.Transitions.Set("Tight", 0.7f);
    // No Write call has created this directory in this test, so it is made before the file is
    // saved.
    std::filesystem::create_directories(ConfigFile("CollisionConfig").parent_path());
    original.Serialize(original.DefaultConfigPath());
    const std::string written = Read(ConfigFile("CollisionConfig"));
    // In the order of the modes, the added one last.
    EXPECT_NE(written.find(R"("Transitions":{"Default":0.25,"Transformer":0.4,"Tight":0.7,"$type":"System.Collections.Generic.Dictionary`2[[System.String, )"),
              std::string::npos)
        << written;

    LogCapture log;
    // The second component loads the file just saved, as DefaultConfigPath and ConfigFile name the
    // same place.
    CollisionConfig& loaded = Make<CollisionConfig>();
    EXPECT_TRUE(log.Entries().empty()) << Messages(log);
    // Comparing the written text of both covers modes, keys, values and their order in one step;
    // the checks below then confirm the edited values one by one.
    EXPECT_EQ(ConfigDocument::Write(loaded), ConfigDocument::Write(original));
    EXPECT_EQ(*loaded.Transitions.Find("Transformer"), 0.4f);
    EXPECT_EQ(*loaded.Transitions.Find("Tight"), 0.7f);
    // Index 2 was set on the original and comes back as the third option's name.
    EXPECT_EQ(loaded.GetSelection("Transformer", "CollisionAlgorithm"), "Volumetric");
}
