/*
 * Checks the file helpers in IO against real files in temporary directories. Paths are mostly
 * built under the data directory, which IO accepts as one of the game's folders, and results are
 * read back through IO or the standard library. A missing file or a refused path shows as an empty
 * optional or a false result, so the tests compare return values and then look at what is left on
 * disk.
 */
#include "tests/src/camera/config/CameraConfigTest.h"

#include "src/camera/config/IO.h"

using engine::LogCapture;
using engine::LogLevel;
using Game::Character::Utils::IO;
namespace fs = std::filesystem;

namespace {

class IOTest : public CameraConfigTest {
protected:
    std::string In(const std::string& relative) const { return (data.Path() / relative).string(); }
};

} // namespace

TEST_F(IOTest, TextFilesAreReadAndWrittenWhole)
{
    // A missing file gives nullopt while an empty one gives "", so a caller can tell the two
    // apart.
    EXPECT_EQ(IO::ReadTextFile(In("missing.json")), std::nullopt);
    IO::WriteTextFile(In("a.json"), "{\"x\": 1}\n");
    EXPECT_EQ(IO::ReadTextFile(In("a.json")), "{\"x\": 1}\n");
    IO::WriteTextFile(In("a.json"), "");
    EXPECT_EQ(IO::ReadTextFile(In("a.json")), "");
    IO::WriteBinaryFile(In("b.bin"), {0x00, 0xFF, 0x0A});
    // The length 3 is needed because the first byte is zero; a plain literal would end there and
    // compare as empty. The bytes come back unconverted, the line feed included.
    EXPECT_EQ(IO::ReadTextFile(In("b.bin")), std::string("\0\xFF\n", 3));
    EXPECT_TRUE(IO::FileExists(In("b.bin")));
    EXPECT_FALSE(IO::FileExists(data.Path().string())); // a directory is no file
}

TEST_F(IOTest, FilesAreDeletedRenamedAndCopied)
{
    EXPECT_FALSE(IO::DeleteFile(In("missing.json")));
    IO::WriteTextFile(In("a.json"), "a");
    // The second argument is a new name within the file's own folder, not a path from the working
    // directory.
    IO::RenameFile(In("a.json"), "b.json");
    EXPECT_FALSE(IO::FileExists(In("a.json")));
    EXPECT_EQ(IO::ReadTextFile(In("b.json")), "a");

    EXPECT_FALSE(IO::CopyFile(In("missing.json"), In("c.json"), true));
    EXPECT_TRUE(IO::CopyFile(In("b.json"), In("c.json"), false));
    IO::WriteTextFile(In("b.json"), "newer");
    // With the last argument false an existing target is left alone and the copy reports false, so
    // c.json still holds "a".
    EXPECT_FALSE(IO::CopyFile(In("b.json"), In("c.json"), false));
    EXPECT_EQ(IO::ReadTextFile(In("c.json")), "a");
    EXPECT_TRUE(IO::CopyFile(In("b.json"), In("c.json"), true));
    EXPECT_EQ(IO::ReadTextFile(In("c.json")), "newer");

    EXPECT_TRUE(IO::DeleteFile(In("c.json")));
    EXPECT_FALSE(IO::FileExists(In("c.json")));
}

TEST_F(IOTest, DirectoriesAreCopiedAndDeletedWithEverythingInThem)
{
    fs::create_directories(In("src/deep/deeper"));
    IO::WriteTextFile(In("src/top.txt"), "top");
    IO::WriteTextFile(In("src/deep/deeper/low.txt"), "low");
    fs::create_directories(In("dst"));
    IO::WriteTextFile(In("dst/top.txt"), "old");

    // Copying merges into an existing target: top.txt is overwritten and missing subfolders are
    // made. The later copy to fresh/copy shows that missing parent folders are made too.
    IO::CopyDirs(In("src"), In("dst"));
    EXPECT_EQ(IO::ReadTextFile(In("dst/top.txt")), "top");
    EXPECT_EQ(IO::ReadTextFile(In("dst/deep/deeper/low.txt")), "low");
    IO::CopyDirs(In("src"), In("fresh/copy"));
    EXPECT_EQ(IO::ReadTextFile(In("fresh/copy/deep/deeper/low.txt")), "low");

    IO::DeleteDir(In("dst"));
    EXPECT_FALSE(fs::exists(In("dst")));
    IO::DeleteDir(In("src/top.txt")); // a file: only it goes
    EXPECT_FALSE(fs::exists(In("src/top.txt")));
    EXPECT_TRUE(fs::exists(In("src/deep")));
}

TEST_F(IOTest, PathsOutsideTheGameFoldersAreRefused)
{
    TempDirectory elsewhere;
    const std::string outside = (elsewhere.Path() / "x.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before IO
    // is tried on it.
    std::ofstream(outside) << "outside";
    IO::WriteTextFile(In("inside.json"), "inside");

    LogCapture log;
    EXPECT_EQ(IO::ReadTextFile(outside), std::nullopt);
    IO::WriteTextFile(outside, "changed");
    EXPECT_FALSE(IO::DeleteFile(outside));
    EXPECT_FALSE(IO::CopyFile(In("inside.json"), outside, true));
    // This path starts inside the data directory and climbs out through "..", so comparing the
    // start of the raw text would not be enough to refuse it.
    EXPECT_EQ(IO::ReadTextFile(In("../" + data.Path().filename().string() + "/../" +
                                  elsewhere.Path().filename().string() + "/x.json")),
              std::nullopt);
    IO::RenameFile(In("inside.json"), "../escaped.json");
    // One warning for each refused call: two reads, a write, a delete, a copy and a rename.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "IO: " + outside + " is outside the game's folders; refused"));

    std::ifstream in(outside);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "outside");
    EXPECT_TRUE(IO::FileExists(In("inside.json")));

    IO::WriteTextFile((saves.Path() / "save.json").string(), "mine"); // the save directory is the game's too
    EXPECT_EQ(IO::ReadTextFile((saves.Path() / "save.json").string()), "mine");
}

TEST_F(IOTest, PathNamesSplitAtTheLastSlash)
{
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* extension;
    };
    // The last dot after the last slash splits the name, so the dot in "b.d" does not count. The
    // extension is lowercased, while name and stem keep their case. A lone trailing dot gives no
    // extension, and ".hidden" is all extension with an empty stem.
    const Case cases[] = {
        {"/a/b/ThirdPersonConfig.json", "ThirdPersonConfig.json", "ThirdPersonConfig", ".json"},
        {"/a/b/Shot.PNG", "Shot.PNG", "Shot", ".png"},
        {"/a/b.d/archive.tar.gz", "archive.tar.gz", "archive.tar", ".gz"},
        {"/a/b.d/README", "README", "README", ""},
        {"/a/b/", "", "", ""},
        {"name.", "name.", "name", ""},
        {"/a/.hidden", ".hidden", "", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IO::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(IO::GetFileNameWithoutExtension(c.path), c.stem) << c.path;
        EXPECT_EQ(IO::GetExtension(c.path), c.extension) << c.path;
    }
    EXPECT_EQ(IO::ConvertFileSeparators(R"(C:\Game\Config\a.json)"), "C:/Game/Config/a.json");
}
