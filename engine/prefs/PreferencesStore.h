#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How opening a preferences file went.
enum class PreferencesOpenStatus {
    Opened,    // an existing store was loaded
    Created,   // there was no file; a new empty store was made
    Recovered, // the file was corrupt or unreadable: it was moved aside and a new empty store was made
    Failed,    // no store is open; the file (if any) was left untouched
};

struct PreferencesOpenResult {
    PreferencesOpenStatus status = PreferencesOpenStatus::Failed;
    std::string message;                 // what happened, for the log; empty when Opened or Created
    std::filesystem::path movedAsidePath; // where a corrupt file went, when Recovered

    bool Ok() const { return status != PreferencesOpenStatus::Failed; }
};

// The player's key-value store: one SQLite file holding every saved value of the game.
//
// Every Set/Delete is written through and synced to disk before it returns, so progress survives a crash
// or power loss right after the call. Reads come from an in-memory copy of the whole store.
//
// Each key has one kind (string, int or float). Reading a key with the getter of another kind returns the
// caller's default, as if the key were missing; setting a key with another kind replaces it.
//
// Not thread-safe: the game uses it from the main thread. The file is locked for as long as it is open,
// so a second store (or a second game) on the same file fails to open instead of reading stale values.
class PreferencesStore {
public:
    PreferencesStore();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Closes any open file first. A corrupt or unreadable file is never emptied: it is renamed to
    // "<file>.corrupt-<timestamp>" before a new store is created in its place.
    PreferencesOpenResult Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& File() const;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // False (and logged) when the value could not be made durable; the previous value is then kept.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value); // NaN is refused: it would overwrite good progress

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every write is already on disk when it returns; kept so callers can mark the points where the
    // game expects its progress saved. False when no store is open.
    bool Save();

    int KeyCount() const;

    // Runs SQLite's full integrity check on the open file; problems are logged.
    bool CheckIntegrity() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
