/*
 * Forwards static preference calls to a single installed store through one shared pointer. Each
 * read, write, delete or save goes through the same check for an open store, so a call made before
 * Use, after Detach or once the store is closed logs an error and yields its fallback.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"

namespace engine {

namespace {

// Not owned: Detach only forgets the store and neither saves nor closes it.
PreferencesStore* current = nullptr;

// Runs `call` on the installed store, or logs and returns `fallback` when there is none open.
template <typename Result, typename Call>
Result WithStore(std::string_view operation, std::string_view key, Result fallback, Call call)
{
    if (current && current->IsOpen())
        return call(*current);
    Log::Error("Preferences::{}(\"{}\") called with no preferences store open", operation, key);
    return fallback;
}

} // namespace

void Preferences::Use(PreferencesStore& store) { current = &store; }

void Preferences::Detach() { current = nullptr; }

// May be null or point to a closed store, so callers check both, as the save points do.
PreferencesStore* Preferences::Current() { return current; }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    // The fallback is made a std::string because its type sets Result, which the lambda's return
    // must match.
    return WithStore("GetString", key, std::string(defaultValue),
                     [&](PreferencesStore& store) { return store.GetString(key, defaultValue); });
}

int Preferences::GetInt(std::string_view key, int defaultValue)
{
    // Kinds are not converted: after SetFloat("x", 2.0f), GetInt("x", 5) returns 5.
    return WithStore("GetInt", key, defaultValue, [&](PreferencesStore& store) { return store.GetInt(key, defaultValue); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue)
{
    return WithStore("GetFloat", key, defaultValue,
                     [&](PreferencesStore& store) { return store.GetFloat(key, defaultValue); });
}

bool Preferences::SetString(std::string_view key, std::string_view value)
{
    // False can also mean the disk write failed; the store then still keeps the new value in
    // memory and retries it at Save.
    return WithStore("SetString", key, false, [&](PreferencesStore& store) { return store.SetString(key, value); });
}

bool Preferences::SetInt(std::string_view key, int value)
{
    return WithStore("SetInt", key, false, [&](PreferencesStore& store) { return store.SetInt(key, value); });
}

bool Preferences::SetFloat(std::string_view key, float value)
{
    return WithStore("SetFloat", key, false, [&](PreferencesStore& store) { return store.SetFloat(key, value); });
}

bool Preferences::HasKey(std::string_view key)
{
    return WithStore("HasKey", key, false, [&](PreferencesStore& store) { return store.HasKey(key); });
}

bool Preferences::DeleteKey(std::string_view key)
{
    return WithStore("DeleteKey", key, false, [&](PreferencesStore& store) { return store.DeleteKey(key); });
}

bool Preferences::DeleteAll()
{
    // Takes no key, so the log shows DeleteAll("").
    return WithStore("DeleteAll", "", false, [](PreferencesStore& store) { return store.DeleteAll(); });
}

bool Preferences::Save()
{
    return WithStore("Save", "", false, [](PreferencesStore& store) { return store.Save(); });
}

} // namespace engine
