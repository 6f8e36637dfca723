#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How opening a preferences file went.
enum class PreferencesOpenStatus {
    Opened,    // an existing store was loaded
    Created,   // there was no file; a new empty store was made
    Recovered, // the file was not a sound preferences store: it was moved aside and a new empty store was made
    Failed,    // no store is open; the file (if any) was left untouched
};

struct PreferencesOpenResult {
    PreferencesOpenStatus status = PreferencesOpenStatus::Failed;
    std::string message;                 // what happened, for the log; empty when Opened or Created
    std::filesystem::path movedAsidePath; // where a corrupt file went, when Recovered

    bool Ok() const { return status != PreferencesOpenStatus::Failed; }
};

// How long opening waits for a file that another process holds (a second copy of the game starting, a
// backup tool reading it) before giving up.
struct PreferencesOpenSettings {
    std::chrono::milliseconds busyTimeout{3000};
    // Passes one step of that wait; empty sleeps. Tests pass the time without sleeping.
    std::function<void(std::chrono::milliseconds)> wait;
};

// The player's key-value store: one SQLite file holding every saved value of the game.
//
// Every Set/Delete is committed to the file before it returns, so it survives the game being killed right
// after the call; Save() then syncs everything to the disk, so it survives a power loss too. The game saves
// at the moments it means to (pause, quit, a scene unloaded, an explicit save). Reads come from an in-memory
// copy of the whole store.
//
// Each key has one kind (string, int or float). Reading a key with the getter of another kind returns the
// caller's default, as if the key were missing; setting a key with another kind replaces it.
//
// Not thread-safe: the game uses it from the main thread. The file is locked for as long as it is open,
// so a second store (or a second game) on the same file fails to open, after the busy wait, instead of
// reading stale values.
class PreferencesStore {
public:
    PreferencesStore();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Closes any open file first. A file that is not a preferences store (not a database, another
    // program's tables, a failed integrity check) is never emptied: it is renamed to
    // "<file>.corrupt-<timestamp>" before a new store is created in its place. A file that merely cannot
    // be opened (no permission, a read-only folder, busy past the wait) is reported and left alone.
    PreferencesOpenResult Open(const std::filesystem::path& file, const PreferencesOpenSettings& settings = {});
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& File() const;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // False (and logged) when the value could not be made durable (a full disk): the new value is then kept
    // in memory, read as stored, and written again at the next Save().
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value); // NaN is refused: it would overwrite good progress

    bool HasKey(std::string_view key) const;
    // A deletion the disk refuses is done in memory and again at the next Save(), as a refused Set is.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes again what could not be written, then syncs every write so far to the disk (a full checkpoint
    // of the log into the file). False, logged, when no store is open or the disk refused.
    bool Save();

    // How many keys the file does not hold as memory does, their writes refused.
    std::size_t UnsavedCount() const;
    // True once after the disk first refused a write since the store was last whole, so the player can be
    // told once; a later failure, after everything was saved again, tells again.
    bool TakeUnsavedNotice();

    int KeyCount() const;

    // Runs SQLite's full integrity check on the open file; problems are logged.
    bool CheckIntegrity() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
