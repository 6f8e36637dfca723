#include "engine/prefs/PreferencesStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

namespace {

// The variant index is the kind stored in the file: 0 string, 1 int, 2 float. Never reorder.
using Value = std::variant<std::string, int, float>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Leaves a cached statement ready for its next use, whatever the outcome of this one.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void BindText(int index, std::string_view text)
    {
        // A null pointer would bind SQL NULL instead of an empty text.
        sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }
    void BindValue(int index, const Value& value)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            BindText(index, *text);
        else if (const auto* number = std::get_if<int>(&value))
            sqlite3_bind_int64(statement, index, *number);
        else
            sqlite3_bind_double(statement, index, std::get<float>(value));
    }
    int Step() { return sqlite3_step(statement); }
    bool Run() { return Step() == SQLITE_DONE; }

private:
    sqlite3_stmt* statement;
};

// Floats compare by bits so that -0.0 still replaces 0.0.
bool SameValue(const Value& a, const Value& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

enum class Failure { None, Corrupt, Other };

struct Attempt {
    Failure failure = Failure::None;
    std::string reason;
    bool busy = false; // another process holds the file: worth another try
};

Attempt Fail(Failure failure, std::string reason) { return {failure, std::move(reason)}; }

// Only a file that SQLite read and found damaged or foreign is recovered by moving it aside. Anything else
// (a file it cannot open for lack of permission, a read-only folder, a busy file, a full disk) leaves the
// file alone, because it may well hold the player's progress intact.
Failure Classify(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Failure::Corrupt;
    default:
        return Failure::Other;
    }
}

bool IsBusy(int resultCode) { return (resultCode & 0xff) == SQLITE_BUSY || (resultCode & 0xff) == SQLITE_LOCKED; }

std::string Describe(sqlite3* db, int resultCode)
{
    if (IsBusy(resultCode))
        return "the file is in use by another process";
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    // SQLite's own text for a file it cannot open does not say why; the system does.
    const int primary = resultCode & 0xff;
    if (db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY)) {
        if (const int error = sqlite3_system_errno(db); error != 0)
            text += " (" + std::generic_category().message(error) + ")";
    }
    return text;
}

// The time budget for waiting on a busy file during one open.
class BusyWait {
public:
    explicit BusyWait(const PreferencesOpenSettings& settings) : settings(settings) {}

    // Waits one step; false once the budget is spent.
    bool Next()
    {
        if (waited >= settings.busyTimeout)
            return false;
        const std::chrono::milliseconds step = std::min(Step, settings.busyTimeout - waited);
        if (settings.wait)
            settings.wait(step);
        else
            std::this_thread::sleep_for(step);
        waited += step;
        return true;
    }

private:
    static constexpr std::chrono::milliseconds Step{10};
    const PreferencesOpenSettings& settings;
    std::chrono::milliseconds waited{0};
};

// The outcome of a failed SQLite call.
Attempt FromCode(sqlite3* db, int resultCode) { return {Classify(resultCode), Describe(db, resultCode), IsBusy(resultCode)}; }

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// SQLite keeps recent writes in side files; they belong to the damaged store and must not be replayed
// into the new one, so they move along with it.
constexpr std::string_view SideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames the file (and its side files) to "<file>.corrupt-<timestamp>"; returns the new name, or an empty
// path (with the reason in `error`) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error)
{
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + Timestamp());
    std::filesystem::path target = base;
    for (int n = 2; std::filesystem::exists(target); ++n)
        target = WithSuffix(base, fmt::format("-{}", n));

    std::error_code code;
    std::filesystem::rename(file, target, code);
    if (code) {
        error = "could not move it aside: " + code.message();
        return {};
    }
    for (std::string_view suffix : SideFileSuffixes) {
        const std::filesystem::path side = WithSuffix(file, suffix);
        if (!std::filesystem::exists(side))
            continue;
        std::filesystem::rename(side, WithSuffix(target, suffix), code);
        if (code) {
            error = "moved it to " + target.string() + " but could not move " + side.string() + ": " + code.message();
            return {};
        }
    }
    return target;
}

} // namespace

struct PreferencesStore::Impl {
    // Declared first so that the statements are finalized before the connection closes.
    Connection db;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement integrityCheck;
    Cache values;
    // Keys whose value in memory (or whose absence) the file does not have yet: their write failed (a full
    // disk); written again at the next save.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved;
    bool noticePending = false;
    std::filesystem::path file;

    void Disconnect()
    {
        CloseConnection();
        values.clear();
        unsaved.clear();
        noticePending = false;
        file.clear();
    }

    void CloseConnection()
    {
        upsert.reset();
        remove.reset();
        removeAll.reset();
        integrityCheck.reset();
        db.reset();
    }

    // Takes the file's exclusive lock before reading anything, kept until the store closes. A connection
    // in exclusive mode keeps whatever lock a failed attempt left it, so each retry starts from a fresh
    // one: two games starting together then cannot both sit on a read lock and each refuse to go on.
    Attempt Connect(const std::filesystem::path& path, BusyWait& busy)
    {
        for (;;) {
            Attempt attempt = ConnectLocked(path);
            if (!attempt.busy || !busy.Next())
                return attempt;
            CloseConnection();
        }
    }

    Attempt ConnectLocked(const std::filesystem::path& path)
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        db.reset(raw); // SQLite hands out a handle even when opening fails
        if (rc != SQLITE_OK)
            return FromCode(db.get(), rc);
        sqlite3_extended_result_codes(db.get(), 1);
        if (sqlite3_db_readonly(db.get(), "main") == 1)
            return Fail(Failure::Other, "the file is read-only");

        // Exclusive locking keeps other processes out (our cache would go stale) and lets WAL mode work
        // without a shared-memory file.
        if (Attempt pragma = Exec("PRAGMA locking_mode=EXCLUSIVE"); pragma.failure != Failure::None)
            return pragma;
        if (Attempt locked = Exec("BEGIN EXCLUSIVE; COMMIT"); locked.failure != Failure::None)
            return locked;
        return CheckAndLoad();
    }

    // With the file locked: checks it, makes the table in a new file and loads every value.
    Attempt CheckAndLoad()
    {
        if (Attempt check = RunCheck("PRAGMA quick_check"); check.failure != Failure::None)
            return check;

        // Everything up to here only reads, so a file that turns out not to be ours is moved aside unchanged.
        Statement selectAll;
        if (!PrepareAll(selectAll)) {
            const std::string mismatch = sqlite3_errmsg(db.get());
            if (!IsEmpty())
                return Fail(Failure::Corrupt, "not a preferences store: " + mismatch);
            if (Attempt create = Exec("CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                      "value) WITHOUT ROWID");
                create.failure != Failure::None)
                return create;
            if (!PrepareAll(selectAll))
                return Fail(Failure::Other, sqlite3_errmsg(db.get()));
        }

        // NORMAL commits to the log without syncing it: a Set that returned survives the game being killed,
        // and Save()'s checkpoint syncs the log and the file for a power loss. A checkpoint costs a frame
        // or so of disk syncs, so between save points one runs only when the log passes ~40 MB.
        for (const char* pragma :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=10000"}) {
            if (Attempt set = Exec(pragma); set.failure != Failure::None)
                return set;
        }
        return Load(selectAll.get());
    }

    Attempt Exec(const char* sql)
    {
        const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return FromCode(db.get(), rc);
        return {};
    }

    bool PrepareAll(Statement& selectAll)
    {
        return Prepare(selectAll, "SELECT key, kind, value FROM preferences")
               && Prepare(upsert, "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value")
               && Prepare(remove, "DELETE FROM preferences WHERE key = ?1")
               && Prepare(removeAll, "DELETE FROM preferences")
               && Prepare(integrityCheck, "PRAGMA integrity_check");
    }

    // A new file, or one that holds no tables at all.
    bool IsEmpty()
    {
        Statement anyTable;
        if (!Prepare(anyTable, "SELECT 1 FROM sqlite_master LIMIT 1"))
            return false;
        return sqlite3_step(anyTable.get()) == SQLITE_DONE;
    }

    bool Prepare(Statement& statement, const char* sql)
    {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    }

    // Runs a check pragma; the file is sound when its only row says "ok".
    Attempt RunCheck(const char* sql)
    {
        Statement check;
        if (!Prepare(check, sql))
            return FromCode(db.get(), sqlite3_errcode(db.get()));
        return RunCheck(check.get());
    }

    Attempt RunCheck(sqlite3_stmt* check)
    {
        StatementUse use(check);
        std::string problems;
        int rc;
        while ((rc = use.Step()) == SQLITE_ROW) {
            const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            const std::string_view text = row ? row : "";
            if (text != "ok")
                problems += (problems.empty() ? "" : "; ") + std::string(text);
        }
        if (rc != SQLITE_DONE)
            return FromCode(db.get(), rc);
        if (!problems.empty())
            return Fail(Failure::Corrupt, "integrity check failed: " + problems);
        return {};
    }

    Attempt Load(sqlite3_stmt* selectAll)
    {
        StatementUse use(selectAll);
        int rc;
        while ((rc = use.Step()) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 0));
            std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(selectAll, 0)));
            if (std::optional<Value> value = ReadValue(selectAll))
                values.insert_or_assign(std::move(key), std::move(*value));
            else
                Log::Warning("Preference \"{}\" in {} has an unknown kind; it is ignored", key, file.string());
        }
        if (rc != SQLITE_DONE)
            return FromCode(db.get(), rc);
        return {};
    }

    static std::optional<Value> ReadValue(sqlite3_stmt* row)
    {
        switch (sqlite3_column_int(row, 1)) {
        case 0: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return Value(std::in_place_type<std::string>, text ? text : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        }
        case 1: {
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
                return std::nullopt;
            return Value(static_cast<int>(number));
        }
        case 2:
            return Value(static_cast<float>(sqlite3_column_double(row, 2)));
        default:
            return std::nullopt;
        }
    }

    bool RequireOpen(std::string_view action) const
    {
        if (db)
            return true;
        Log::Error("Cannot {}: no preferences store is open", action);
        return false;
    }

    bool Checkpoint()
    {
        // TRUNCATE syncs the log, copies it into the file, syncs the file and empties the log.
        const int rc = sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Log::Error("Could not save the preferences in {}", file.string() + ": " + Describe(db.get(), rc));
            return false;
        }
        return true;
    }

    // The reason of the last failed statement, for the log.
    std::string LastError() const { return file.string() + ": " + Describe(db.get(), sqlite3_errcode(db.get())); }

    bool Write(std::string_view key, Value value)
    {
        if (!RequireOpen("set a preference"))
            return false;
        const auto found = values.find(key);
        if (found != values.end() && SameValue(found->second, value))
            return true; // already stored
        const bool written = Upsert(key, value);
        if (!written)
            Log::Error("Could not save preference \"{}\" in {}; it is kept and saved again at the next save point",
                       key, LastError());
        if (found != values.end())
            found->second = std::move(value);
        else
            values.emplace(key, std::move(value));
        Track(key, written);
        return written;
    }

    bool Remove(std::string_view key)
    {
        StatementUse use(remove.get());
        use.BindText(1, key);
        return use.Run();
    }

    bool Upsert(std::string_view key, const Value& value)
    {
        StatementUse use(upsert.get());
        use.BindText(1, key);
        sqlite3_bind_int(upsert.get(), 2, static_cast<int>(value.index()));
        use.BindValue(3, value);
        return use.Run();
    }

    // Records whether the file now holds the key as memory does; the first key left unsaved asks for the
    // player to be told.
    void Track(std::string_view key, bool written)
    {
        if (written) {
            if (const auto it = unsaved.find(key); it != unsaved.end())
                unsaved.erase(it);
            return;
        }
        noticePending = noticePending || unsaved.empty();
        unsaved.emplace(key);
    }

    // Writes again what could not be written; false while some of it still cannot be.
    bool WriteUnsaved()
    {
        for (auto it = unsaved.begin(); it != unsaved.end();) {
            const auto value = values.find(*it);
            if (!(value != values.end() ? Upsert(*it, value->second) : Remove(*it)))
                return false;
            it = unsaved.erase(it);
        }
        return true;
    }

    template <typename T>
    T Read(std::string_view key, T defaultValue) const
    {
        const auto found = values.find(key);
        if (found == values.end())
            return defaultValue;
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : defaultValue;
    }
};

PreferencesStore::PreferencesStore() : impl(std::make_unique<Impl>()) {}

PreferencesStore::~PreferencesStore() = default;

PreferencesOpenResult PreferencesStore::Open(const std::filesystem::path& file, const PreferencesOpenSettings& settings)
{
    Close();
    PreferencesOpenResult result;
    if (file.empty()) {
        result.message = "Cannot open preferences: no file given";
        Log::Error(result.message);
        return result;
    }

    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    impl->file = file;
    BusyWait busy(settings);
    Attempt attempt = impl->Connect(file, busy);
    if (attempt.failure == Failure::None) {
        result.status = existed ? PreferencesOpenStatus::Opened : PreferencesOpenStatus::Created;
        return result;
    }

    impl->Disconnect();
    if (attempt.failure == Failure::Corrupt && existed) {
        std::string moveError;
        result.movedAsidePath = MoveAside(file, moveError);
        if (result.movedAsidePath.empty()) {
            result.message = "Preferences file " + file.string() + " is unusable (" + attempt.reason + ") and "
                             + moveError;
            Log::Error(result.message);
            return result;
        }
        const std::string damage = attempt.reason;
        impl->file = file;
        attempt = impl->Connect(file, busy);
        if (attempt.failure == Failure::None) {
            result.status = PreferencesOpenStatus::Recovered;
            result.message = "Preferences file " + file.string() + " was unusable (" + damage + "); moved it to "
                             + result.movedAsidePath.string() + " and started an empty store";
            Log::Error(result.message);
            return result;
        }
        impl->Disconnect();
    }
    result.message = "Cannot open preferences file " + file.string() + ": " + attempt.reason;
    Log::Error(result.message);
    return result;
}

void PreferencesStore::Close() { impl->Disconnect(); }

bool PreferencesStore::IsOpen() const { return impl->db != nullptr; }

const std::filesystem::path& PreferencesStore::File() const { return impl->file; }

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    return impl->Read(key, std::string(defaultValue));
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const { return impl->Read(key, defaultValue); }

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const { return impl->Read(key, defaultValue); }

bool PreferencesStore::SetString(std::string_view key, std::string_view value)
{
    return impl->Write(key, Value(std::in_place_type<std::string>, value));
}

bool PreferencesStore::SetInt(std::string_view key, int value) { return impl->Write(key, Value(value)); }

bool PreferencesStore::SetFloat(std::string_view key, float value)
{
    // SQLite stores NaN as NULL, and a NaN in saved progress is a bug upstream; keep the last good value.
    if (std::isnan(value)) {
        Log::Error("Refusing to save NaN as preference \"{}\"", key);
        return false;
    }
    return impl->Write(key, Value(value));
}

bool PreferencesStore::HasKey(std::string_view key) const { return impl->values.contains(key); }

bool PreferencesStore::DeleteKey(std::string_view key)
{
    if (!impl->RequireOpen("delete a preference"))
        return false;
    // Runs even for keys not in memory, so rows of unknown kind can be deleted too.
    const bool deleted = impl->Remove(key);
    if (!deleted)
        Log::Error("Could not delete preference \"{}\" in {}; it is deleted again at the next save point", key,
                   impl->LastError());
    if (const auto found = impl->values.find(key); found != impl->values.end())
        impl->values.erase(found);
    impl->Track(key, deleted);
    return deleted;
}

bool PreferencesStore::DeleteAll()
{
    if (!impl->RequireOpen("delete preferences"))
        return false;
    StatementUse use(impl->removeAll.get());
    if (!use.Run()) {
        Log::Error("Could not delete the preferences in {}", impl->LastError());
        return false;
    }
    impl->values.clear();
    impl->unsaved.clear();
    return true;
}

bool PreferencesStore::Save()
{
    if (!impl->RequireOpen("save preferences"))
        return false;
    if (!impl->WriteUnsaved()) {
        Log::Error("Could not save the preferences in {}: {} values are still unsaved", impl->LastError(),
                   impl->unsaved.size());
        return false;
    }
    return impl->Checkpoint();
}

std::size_t PreferencesStore::UnsavedCount() const { return impl->unsaved.size(); }

bool PreferencesStore::TakeUnsavedNotice()
{
    const bool pending = impl->noticePending;
    impl->noticePending = false;
    return pending;
}

int PreferencesStore::KeyCount() const { return static_cast<int>(impl->values.size()); }

bool PreferencesStore::CheckIntegrity() const
{
    if (!impl->RequireOpen("check preferences"))
        return false;
    const Attempt check = impl->RunCheck(impl->integrityCheck.get());
    if (check.failure != Failure::None)
        Log::Error("Preferences file {} failed its integrity check: {}", impl->file.string(), check.reason);
    return check.failure == Failure::None;
}

} // namespace engine
