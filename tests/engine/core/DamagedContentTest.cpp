// Content files that are damaged: each is named in one line saying what is wrong, and nothing crashes.
#include "support/EngineTest.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/render/Mesh.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

// Points the engine's data directory at a temporary one, so a test writes its damaged file first
// and then loads it by name like real content. The member is constructed before the constructor
// body runs, so its path is ready there.
class DamagedContentTest : public EngineTest {
protected:
    DamagedContentTest() { Paths::SetDataDirectory(data.Path()); }

    // Binary mode keeps the bytes as given, without newline translation. The stream is a temporary
    // that closes at the end of its statement, so the file is complete when this returns.
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = data.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The one error line of the capture, or an empty text when there is not exactly one.
    static std::string OnlyError(const LogCapture& log)
    {
        // back() is the newest entry of whatever level, so the error has to be the last thing
        // logged.
        return log.Count(LogLevel::Error) == 1 ? log.Entries().back().message : std::string();
    }

    TempDirectory data;
};

TEST_F(DamagedContentTest, ASceneThatIsNoSceneIsRefusedInOneLine)
{
    // Two valid JSON values that are no object, two whose "objects" is no array, and bytes that
    // are no JSON. The same file is overwritten each pass, which relies on scenes being read anew
    // at every load.
    for (const char* text : {"[]", "null", R"({"objects": 5})", R"({"objects": {"name": "Box"}})", "\x01\x02\x03"}) {
        SCOPED_TRACE(text);
        Write("scenes/Broken.json", text);
        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadSceneNow("Broken").IsValid());
        const std::string line = OnlyError(log);
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(line.rfind("scene \"Broken\" cannot be loaded: ", 0), 0u) << line;
        EXPECT_NE(line.find("scenes/Broken.json"), std::string::npos) << line;
    }
}

TEST_F(DamagedContentTest, EntriesThatAreNoObjectsAreLeftOutOneLineEach)
{
    // Three entries are bad: 5 and null among the objects, "child" among the children. The good
    // entries beside them survive, so Kept ends with the single child Inner.
    Write("scenes/Mixed.json", R"({"objects": [5, {"name": "Kept", "children": ["child", {"name": "Inner"}]}, null]})");
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Mixed").IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (data.Path() / "scenes/Mixed.json").string()
                                                  + ": an entry of \"objects\" is 5, not an object; left out"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (data.Path() / "scenes/Mixed.json").string()
                                                  + ": an entry of \"children\" is \"child\", not an object; left out"));
    GameObject* kept = GameObject::Find("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform().ChildCount(), 1);
}

TEST_F(DamagedContentTest, ATemplateThatDescribesNoObjectIsRefusedInOneLine)
{
    const char* texts[] = {"{}", "[]", "7", ""};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(texts[i]);
        // A name each: a template is read once per run.
        const std::string name = "Prefabs/Empty" + std::to_string(i);
        Write(name + ".json", texts[i]);
        LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(name), nullptr);
        const std::string line = OnlyError(log);
        EXPECT_EQ(line.rfind("template " + name + ": ", 0), 0u) << line;
    }
}

TEST_F(DamagedContentTest, AMeshOfOtherBytesOrNoneIsRefusedInOneLine)
{
    // A fixed pattern of noise, the same on every run: 0, 138, 25 and so on, since 7919 % 251 is
    // 138. It includes zero bytes.
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919) % 251);
    // An empty file, noise, and readable text with a single vertex but no face.
    const std::string texts[] = {std::string(), bytes, std::string("# only a comment\nv 0 0 0\n")};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Meshes/Odd" + std::to_string(i);
        Write(name + ".obj", texts[i]);
        LogCapture log;
        EXPECT_EQ(Resources::Load<Mesh>(name), nullptr);
        const std::string line = OnlyError(log);
        EXPECT_EQ(line.rfind("file " + name + ".obj: ", 0), 0u) << line;
        // Quoting the 4096 bytes of the second file would break this bound.
        EXPECT_LT(line.size(), 300u) << line;
    }
}

} // namespace
} // namespace engine
