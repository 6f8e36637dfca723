/*
 * Tests PreferencesStore against real SQLite files: values in memory and after a reopen, waiting
 * for a file in use, recovery from unusable files, and failed opens that must change nothing. The
 * fixture opens a new store for each test, and Reopen closes and opens it again so that later
 * reads come from disk. The PreferencesStoreOpen tests prepare their own file first, through a
 * store, raw SQL or plain bytes, and then examine the open result, the log and the folder. A store
 * has to be closed before its file is rewritten or read from outside, since an open one keeps
 * others out.
 */
#include "engine/prefs/PreferencesStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A file that does not exist reads as an empty string, so comparing a "-wal" file before and after
// also works when there is none. Directories get a marker because they have no bytes to read.
std::string ReadFile(const std::filesystem::path& file)
{
    if (std::filesystem::is_directory(file))
        return "<directory>";
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, since opening an ofstream this way truncates the file.
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a file directly, bypassing the store, to build files the store did not write.
void RunSql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper but not the calling test, which carries on with the file
    // as it is.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    // Created, as opposed to Opened or Recovered, proves that the temporary directory held no
    // earlier file.
    void SetUp() override { ASSERT_EQ(store.Open(file).status, PreferencesOpenStatus::Created); }

    // Close must come first, because the open store holds the file. Expecting Opened also catches
    // a file that was lost (Created) or judged damaged (Recovered).
    void Reopen()
    {
        store.Close();
        const PreferencesOpenResult result = store.Open(file);
        ASSERT_EQ(result.status, PreferencesOpenStatus::Opened) << result.message;
    }

    // The order of these members matters: file is built from dir, and as members are destroyed in
    // reverse, the store is gone before the directory it writes in.
    TempDirectory dir;
    std::filesystem::path file = dir.Path() / "preferences.sqlite";
    PreferencesStore store;
};

TEST_F(PreferencesStoreTest, SetHasGetDelete)
{
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_TRUE(store.SetString("name", "Vic"));
    EXPECT_TRUE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name"), "Vic");
    EXPECT_TRUE(store.SetString("name", "Tom"));
    EXPECT_EQ(store.GetString("name"), "Tom");
    // Still 1 after two sets: the second replaced the value instead of adding a row.
    EXPECT_EQ(store.KeyCount(), 1);

    EXPECT_TRUE(store.DeleteKey("name"));
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name", "none"), "none");
    EXPECT_TRUE(store.DeleteKey("name")) << "deleting a missing key is not an error";
    EXPECT_EQ(store.KeyCount(), 0);
}

TEST_F(PreferencesStoreTest, MissingKeysReadAsTheDefault)
{
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -3), -3);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
}

// A key holds one kind; the getters of the other kinds see their default, and a set of another kind
// replaces the value, in memory and on disk.
TEST_F(PreferencesStoreTest, ReadingAnotherKindReturnsTheDefault)
{
    struct Case {
        const char* name;
        std::function<void(PreferencesStore&)> set;
        std::string asString;
        int asInt;
        float asFloat;
    };
    const std::vector<Case> cases = {
        {"string", [](PreferencesStore& s) { s.SetString("k", "12"); }, "12", -1, -1.0f},
        {"int", [](PreferencesStore& s) { s.SetInt("k", 12); }, "default", 12, -1.0f},
        {"float", [](PreferencesStore& s) { s.SetFloat("k", 12.0f); }, "default", -1, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass reads what the set left in memory, the second what the file gives back
        // after a reopen.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0)
                c.set(store);
            else
                Reopen();
            EXPECT_TRUE(store.HasKey("k"));
            EXPECT_EQ(store.GetString("k", "default"), c.asString);
            EXPECT_EQ(store.GetInt("k", -1), c.asInt);
            EXPECT_EQ(store.GetFloat("k", -1.0f), c.asFloat);
        }
    }
    // The three cases share the key "k", so a change of kind that left the old row behind would be
    // counted here.
    EXPECT_EQ(store.KeyCount(), 1);
}

TEST_F(PreferencesStoreTest, ValuesSurviveReopenExactly)
{
    // Keys and values that careless code would change: SQL text, quotes, UTF-8, embedded nul
    // bytes, empty strings, line ends. The two nul strings give their length (10 and 6), as the
    // constructor would otherwise stop at the nul and yield "nul" and "va".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"v1_3_Money", "{\"$content\":1200,\"$type\":\"System.Int32\"}"},
        {"a'; DROP TABLE preferences; --", "'); DELETE FROM preferences; --"},
        {"quote\"s and \\ back", "it's \"quoted\""},
        {"héros 🚗 市", "ünïcødé ✓"},
        {std::string("nul\0inside", 10), std::string("va\0lue", 6)},
        {"", "empty key"},
        {"empty value", ""},
        {"long", std::string(100'000, 'x')},
        {"lines", "one\ntwo\r\nthree\t"},
    };
    const std::vector<std::pair<std::string, int>> ints = {
        {"PrivacyPolicyAcceptedKey", 1},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"zero", 0},
    };
    // Values that a detour through decimal text or a plain comparison could lose, such as the sign
    // of zero or the smallest denormal.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
    };
    for (const auto& [key, value] : strings)
        ASSERT_TRUE(store.SetString(key, value)) << key;
    for (const auto& [key, value] : ints)
        ASSERT_TRUE(store.SetInt(key, value)) << key;
    for (const auto& [key, value] : floats)
        ASSERT_TRUE(store.SetFloat(key, value)) << key;
    // 9 strings, 4 ints and 5 floats make 18. Kinds share one set of keys, so a name used in two
    // lists would break the count.
    const int expectedCount = static_cast<int>(strings.size() + ints.size() + floats.size());
    ASSERT_EQ(store.KeyCount(), expectedCount);

    Reopen();
    EXPECT_EQ(store.KeyCount(), expectedCount);
    // The defaults in these loops ("missing", 42, 42.0f) are not among the stored values, so a
    // lost key cannot pass as a match, not even the one with the empty value.
    for (const auto& [key, value] : strings)
        EXPECT_EQ(store.GetString(key, "missing"), value) << key;
    for (const auto& [key, value] : ints)
        EXPECT_EQ(store.GetInt(key, 42), value) << key;
    // Compared bit by bit because -0.0f == 0.0f holds, although the bits are 0x80000000 and 0.
    for (const auto& [key, value] : floats)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 42.0f)), std::bit_cast<std::uint32_t>(value)) << key;
    EXPECT_TRUE(store.CheckIntegrity());
}

TEST_F(PreferencesStoreTest, ChangesAndDeletionsSurviveReopen)
{
    store.SetInt("level", 1);
    store.SetInt("level", 2);
    store.SetFloat("volume", 0.5f);
    store.SetFloat("volume", -0.0f); // equal to 0.0 but a different value: must still be written
    store.SetString("gone", "x");
    store.DeleteKey("gone");

    Reopen();
    EXPECT_EQ(store.GetInt("level"), 2);
    // The default is positive, so a lost key fails here just as a lost sign does.
    EXPECT_TRUE(std::signbit(store.GetFloat("volume", 1.0f)));
    EXPECT_FALSE(store.HasKey("gone"));

    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.KeyCount(), 0);
    Reopen();
    EXPECT_EQ(store.KeyCount(), 0);
    // Shows that DeleteAll empties the store but leaves it usable.
    EXPECT_TRUE(store.SetString("after", "reset"));
    Reopen();
    EXPECT_EQ(store.GetString("after"), "reset");
}

TEST_F(PreferencesStoreTest, NaNIsRefusedAndKeepsTheLastValue)
{
    store.SetFloat("speed", 3.0f);
    LogCapture log;
    // The logged error is checked along with the return value; the reopen below then shows that
    // the 3.0 on disk was not touched either.
    EXPECT_FALSE(store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refusing to save NaN as preference \"speed\""));
    Reopen();
    EXPECT_EQ(store.GetFloat("speed"), 3.0f);
}

TEST_F(PreferencesStoreTest, AClosedStoreRefusesChangesLoudly)
{
    store.SetString("kept", "yes");
    store.Close();
    LogCapture log;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_FALSE(store.DeleteKey("kept"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetString("kept", "default"), "default");
    // One error for each refused call: SetString, DeleteKey, DeleteAll and Save. IsOpen and
    // GetString on a closed store log none.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot set a preference: no preferences store is open"));

    Reopen();
    EXPECT_EQ(store.GetString("kept"), "yes");
}

// Passes a busy wait's time without sleeping, and can let the holder go part way through it.
struct VirtualWait {
    // Sum of the steps the store asked to wait; no real time passes.
    std::chrono::milliseconds waited{0};
    // The default is out of reach of a 3000 ms wait, so the release runs early only if a test
    // lowers this.
    std::chrono::milliseconds releaseAfter = std::chrono::milliseconds::max();
    std::function<void()> release;

    PreferencesOpenSettings Settings()
    {
        // The callback keeps a pointer to this object, so the object must stay in place until Open
        // has returned.
        return {std::chrono::milliseconds(3000), [this](std::chrono::milliseconds step) {
                    waited += step;
                    if (release && waited >= releaseAfter)
                        std::exchange(release, {})();
                }};
    }
};

TEST_F(PreferencesStoreTest, ASecondStoreOnTheSameFileWaitsThenFailsAndTouchesNothing)
{
    store.SetString("progress", "mine");
    PreferencesStore second;
    VirtualWait wait;
    LogCapture log;
    const PreferencesOpenResult result = second.Open(file, wait.Settings());
    EXPECT_EQ(result.status, PreferencesOpenStatus::Failed);
    // Exactly the allowed time: the store uses up its 3000 ms and the last step does not
    // overshoot.
    EXPECT_EQ(wait.waited, std::chrono::milliseconds(3000));
    EXPECT_NE(result.message.find("in use by another process"), std::string::npos) << result.message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, result.message));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(result.movedAsidePath.empty());

    // The failed attempt must not have disturbed the first store, which still writes and later
    // reopens with its data.
    EXPECT_TRUE(store.SetString("still", "writable"));
    Reopen();
    EXPECT_EQ(store.GetString("progress"), "mine");
}

// A game quitting, or a backup tool reading the file, holds it for a moment: opening waits for it.
TEST(PreferencesStoreOpen, WaitsForABusyFileAndOpensOnceItIsFree)
{
    struct Case {
        const char* name;
        // Takes hold of the file and returns the function that lets go, so both kinds of holder
        // can be released from inside the wait.
        std::function<std::function<void()>(const std::filesystem::path&)> hold; // returns the release
    };
    const std::vector<Case> cases = {
        {"another store",
         [](const std::filesystem::path& file) -> std::function<void()> {
             // Shared ownership keeps the holder open after this lambda returns, and std::function
             // needs a callable it can copy, which a unique_ptr capture would prevent.
             auto holder = std::make_shared<PreferencesStore>();
             EXPECT_TRUE(holder->Open(file).Ok());
             return [holder] { holder->Close(); };
         }},
        {"a reader in the middle of a read",
         [](const std::filesystem::path& file) -> std::function<void()> {
             sqlite3* reader = nullptr;
             EXPECT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
             // BEGIN alone takes no lock in SQLite; the SELECT starts the read, and the
             // transaction keeps it until COMMIT.
             EXPECT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM preferences", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             return [reader] {
                 sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
                 sqlite3_close(reader);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::filesystem::path file = dir.Path() / "preferences.sqlite";
        {
            // The writer closes at the end of this block, leaving a file with data and its table
            // for the holder to take.
            PreferencesStore writer;
            ASSERT_TRUE(writer.Open(file).Ok());
            writer.SetString("progress", "kept");
        }
        VirtualWait wait;
        wait.release = c.hold(file);
        // Part way through the 3000 ms, so the open has to meet the busy file, keep trying and
        // then succeed.
        wait.releaseAfter = std::chrono::milliseconds(500);

        PreferencesStore store;
        const PreferencesOpenResult result = store.Open(file, wait.Settings());
        ASSERT_EQ(result.status, PreferencesOpenStatus::Opened) << result.message;
        // The release comes with the step that brings the sum to 500 ms or more, so less would
        // mean the file was never found busy, and 3000 would mean the store did not notice it was
        // free.
        EXPECT_GE(wait.waited, std::chrono::milliseconds(500));
        EXPECT_LT(wait.waited, std::chrono::milliseconds(3000));
        EXPECT_EQ(store.GetString("progress"), "kept");
    }
}

TEST(PreferencesStoreOpen, FailsClearlyWhenTheDirectoryIsMissing)
{
    TempDirectory dir;
    PreferencesStore store;
    LogCapture log;
    const PreferencesOpenResult result = store.Open(dir.Path() / "no such dir" / "preferences.sqlite");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.message.find("Cannot open preferences file"), std::string::npos) << result.message;
    // One failed open gives one error line, not one for each layer that noticed.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(store.IsOpen());
}

// A file that cannot be used is kept, byte for byte, beside a fresh store; nothing is silently emptied.
TEST(PreferencesStoreOpen, MovesAnUnusableFileAsideAndStartsFresh)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const std::filesystem::path& file) {
             std::filesystem::copy_file(CITY_TEST_FIXTURES "/prefs/not-a-database.sqlite", file);
         }},
        {"damaged page",
         [](const std::filesystem::path& file) {
             {
                 // The inner block closes the store before its bytes are read, so the copy is not
                 // taken from a file still in use.
                 PreferencesStore store;
                 ASSERT_TRUE(store.Open(file).Ok());
                 for (int i = 0; i < 300; ++i)
                     ASSERT_TRUE(store.SetString("key" + std::to_string(i), std::string(200, 'v')));
             }
             std::string bytes = ReadFile(file);
             // 300 values of 200 bytes are 60,000 bytes, well over the 16,384 asked for here, so
             // the block overwritten below exists and lies inside the file.
             ASSERT_GT(bytes.size(), 4u * 4096u);
             // Overwrites bytes 8192 to 12287, the third block of 4096. The header at the start
             // stays intact, so the file still looks like a database and the damage has to be
             // found further in.
             std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
             WriteFile(file, bytes);
         }},
        {"another program's database",
         [](const std::filesystem::path& file) { RunSql(file, "CREATE TABLE preferences(name TEXT, score REAL)"); }},
        {"another program's database without our table",
         [](const std::filesystem::path& file) { RunSql(file, "CREATE TABLE scores(name TEXT)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::filesystem::path file = dir.Path() / "preferences.sqlite";
        c.make(file);
        const std::string original = ReadFile(file);
        // Taken before the open as well, because a log left beside the file belongs to it and must
        // move along under the matching name.
        const std::string originalLog = ReadFile(file.string() + "-wal");

        PreferencesStore store;
        LogCapture log;
        const PreferencesOpenResult result = store.Open(file);
        ASSERT_EQ(result.status, PreferencesOpenStatus::Recovered) << result.message;
        EXPECT_TRUE(log.Contains(LogLevel::Error, result.message));
        // The player or a maintainer has to be able to find the old file, so the message must name
        // its new place.
        EXPECT_NE(result.message.find("moved it to " + result.movedAsidePath.string()), std::string::npos)
            << result.message;
        EXPECT_EQ(result.movedAsidePath.parent_path(), dir.Path());
        EXPECT_EQ(result.movedAsidePath.filename().string().rfind("preferences.sqlite.corrupt-", 0), 0u);
        EXPECT_EQ(ReadFile(result.movedAsidePath), original);
        EXPECT_EQ(ReadFile(result.movedAsidePath.string() + "-wal"), originalLog);

        EXPECT_EQ(store.KeyCount(), 0);
        EXPECT_TRUE(store.SetString("fresh", "start"));
        EXPECT_TRUE(store.CheckIntegrity());
        store.Close();
        // Opened, not Recovered: the replacement is a sound store, and a second start does not
        // move it aside again.
        EXPECT_EQ(store.Open(file).status, PreferencesOpenStatus::Opened);
        EXPECT_EQ(store.GetString("fresh"), "start");
    }
}

// Every name in a directory with the bytes it holds (directories as "<directory>").
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir)
{
    // A map sorts by name, so two snapshots compare equal whatever order the directory is listed
    // in. A new, missing or changed file makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

// Opens a file that exists but cannot be opened: the open fails with the path and the reason, and every
// file stays as it was, so the player's progress is still there once the cause is fixed.
void ExpectLeftWhereItIs(const std::filesystem::path& dir, const std::filesystem::path& file,
                         const std::string& reason)
{
    // Taken before the store exists, so that whatever the attempt creates shows up as a
    // difference.
    const auto before = Snapshot(dir);
    PreferencesStore store;
    LogCapture log;
    const PreferencesOpenResult result = store.Open(file);
    EXPECT_EQ(result.status, PreferencesOpenStatus::Failed) << result.message;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(result.movedAsidePath.empty());
    EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
    // The reason is a part of the message, not the whole, as the rest of the wording is the
    // store's own.
    EXPECT_NE(result.message.find(reason), std::string::npos) << result.message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, result.message));
    EXPECT_EQ(Snapshot(dir), before);
}

void MakeStore(const std::filesystem::path& file)
{
    PreferencesStore store;
    ASSERT_TRUE(store.Open(file).Ok());
    ASSERT_TRUE(store.SetString("progress", "level 9"));
}

// Stands in for the system refusing to open the store file (as for a file of another user), which
// permissions cannot show when the tests run as root.
class RefusingFileSystem {
public:
    RefusingFileSystem() : system(sqlite3_vfs_find(nullptr))
    {
        // A copy of the default SQLite file system: whatever is not replaced below goes on working
        // as usual.
        refusing = *system;
        refusing.zName = "refusing";
        // The callbacks are plain functions without a this pointer; Open finds its object through
        // this field.
        refusing.pAppData = this;
        refusing.xOpen = &Open;
        // SQLite asks this for the system's error number after a failure; EACCES is what turns
        // into the "Permission denied" the test looks for.
        refusing.xGetLastError = [](sqlite3_vfs*, int, char*) { return EACCES; };
        // The 1 makes this the default, so a store that names no file system gets it without
        // knowing.
        sqlite3_vfs_register(&refusing, 1);
    }
    // Unregistering comes first because SQLite holds a pointer to the member, which is about to
    // vanish. Registering the old one with 1 makes it the default again for later tests.
    ~RefusingFileSystem()
    {
        sqlite3_vfs_unregister(&refusing);
        sqlite3_vfs_register(system, 1);
    }
    RefusingFileSystem(const RefusingFileSystem&) = delete;
    RefusingFileSystem& operator=(const RefusingFileSystem&) = delete;

private:
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        sqlite3_vfs* system = static_cast<RefusingFileSystem*>(vfs->pAppData)->system;
        // The refusal covers main database files; logs, journals and other files pass to the real
        // system, which is given its own pointer and not the copy's.
        if (flags & SQLITE_OPEN_MAIN_DB) {
            // A null pMethods tells SQLite that nothing was opened, so it will not call close on
            // this file.
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        return system->xOpen(system, name, file, flags, outFlags);
    }

    sqlite3_vfs* system;
    sqlite3_vfs refusing{};
};

TEST(PreferencesStoreOpen, LeavesAFileItCannotOpenWhereItIs)
{
    {
        SCOPED_TRACE("a directory in its place, with a leftover log");
        TempDirectory dir;
        const std::filesystem::path file = dir.Path() / "preferences.sqlite";
        std::filesystem::create_directory(file);
        // The stale log must survive too: it could hold progress that belongs to the missing file.
        WriteFile(file.string() + "-wal", "old log");
        ExpectLeftWhereItIs(dir.Path(), file, "unable to open database file");
    }
    {
        SCOPED_TRACE("the system refuses to open it");
        TempDirectory dir;
        const std::filesystem::path file = dir.Path() / "preferences.sqlite";
        // Must come before the refusing system is registered, since making the store needs a real
        // open.
        MakeStore(file);
        const RefusingFileSystem refusing;
        ExpectLeftWhereItIs(dir.Path(), file, "Permission denied");
    }
}

TEST(PreferencesStoreOpen, LeavesAFileWithoutPermissionWhereItIs)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not stop an open (the refusal itself is "
                        "covered by LeavesAFileItCannotOpenWhereItIs)";
    struct Case {
        const char* name;
        std::filesystem::perms filePerms;
        std::filesystem::perms dirPerms;
        const char* reason;
    };
    using std::filesystem::perms;
    // In the second row the file itself may be written, but the folder allows no new entries, so
    // SQLite cannot create its log there and reports the database as readonly.
    const std::vector<Case> cases = {
        {"a file of another user (no permission)", perms::none, perms::owner_all, "Permission denied"},
        {"a read-only folder", perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_exec,
         "readonly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::filesystem::path file = dir.Path() / "preferences.sqlite";
        MakeStore(file);
        std::filesystem::permissions(file, c.filePerms);
        std::filesystem::permissions(dir.Path(), c.dirPerms);
        ExpectLeftWhereItIs(dir.Path(), file, c.reason);
        // Without write permission on the folder nothing in it can be deleted, so this must be
        // undone before the temporary directory goes away.
        std::filesystem::permissions(dir.Path(), perms::owner_all);
        std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    }
}

// Save is where the game asks for its progress to survive a power loss: after it, the file alone (no log
// beside it) holds every write.
TEST_F(PreferencesStoreTest, SaveLeavesEveryWriteInTheFileItself)
{
    ASSERT_TRUE(store.SetString("progress", "level 9"));
    ASSERT_TRUE(store.SetInt("money", 1200));
    const std::filesystem::path log = file.string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(log), 0u) << "writes go to the log first";

    ASSERT_TRUE(store.Save());
    // The log is emptied, not removed, while the store stays open; file_size would throw if it
    // were gone.
    EXPECT_EQ(std::filesystem::file_size(log), 0u);

    const std::filesystem::path copy = dir.Path() / "copy.sqlite";
    // The copy gets a new name and no log, so whatever opens from it came from the main file
    // alone.
    std::filesystem::copy_file(file, copy);
    PreferencesStore alone;
    ASSERT_EQ(alone.Open(copy).status, PreferencesOpenStatus::Opened);
    EXPECT_EQ(alone.GetString("progress"), "level 9");
    EXPECT_EQ(alone.GetInt("money"), 1200);
}

TEST(PreferencesStoreOpen, RepeatedRecoveriesKeepEveryDamagedFile)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "preferences.sqlite";
    PreferencesStore store;
    LogCapture log;
    std::vector<std::filesystem::path> asides;
    // Each round damages the file with its own digit, so the moved files can be told apart
    // afterwards.
    for (int i = 0; i < 3; ++i) {
        store.Close();
        WriteFile(file, "not a database " + std::to_string(i) + std::string(600, '?'));
        const PreferencesOpenResult result = store.Open(file);
        ASSERT_EQ(result.status, PreferencesOpenStatus::Recovered) << result.message;
        asides.push_back(result.movedAsidePath);
    }
    // The text is 15 characters, the digit is the 16th and the first filler the 17th. Had two
    // recoveries used the same name, the later file would have replaced the earlier and its digit
    // would be wrong.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFile(asides[i]).substr(0, 17), "not a database " + std::to_string(i) + "?");
}

TEST(PreferencesStoreOpen, IgnoresRowsOfAnUnknownKindButCanDeleteThem)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "preferences.sqlite";
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file).Ok());
        store.SetString("known", "yes");
    }
    // Written with raw SQL because the setters cannot produce such a row; kind 9 is one the store
    // does not know.
    RunSql(file, "INSERT INTO preferences(key, kind, value) VALUES('future', 9, x'00ff')");

    PreferencesStore store;
    LogCapture log;
    // Opened, not Recovered: an unknown kind is no damage, and the known rows stay in use.
    ASSERT_EQ(store.Open(file).status, PreferencesOpenStatus::Opened);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(store.HasKey("future"));
    EXPECT_EQ(store.GetString("known"), "yes");
    // Deleting a missing key also returns true, so this alone proves little; the second open, with
    // no warning left, shows that the row is gone from the file.
    EXPECT_TRUE(store.DeleteKey("future"));
    store.Close();
    // Drops the first warning so that the count below covers the second open alone.
    log.Clear();
    ASSERT_EQ(store.Open(file).status, PreferencesOpenStatus::Opened);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace engine
