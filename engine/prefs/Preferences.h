#pragma once

#include <string>
#include <string_view>

namespace engine {

class PreferencesStore;

// The game's access to the player's preferences: static calls over the one store the app opened at
// start-up. Calls made while no open store is installed are logged as errors and return the default (or
// false), so a missing store is loud instead of silently dropping progress.
class Preferences {
public:
    // The store must outlive its use here; the app keeps it for the whole run, tests for one test.
    static void Use(PreferencesStore& store);
    static void Detach();
    static PreferencesStore* Current();

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();
};

} // namespace engine
