#pragma once

// A fresh save directory on the real disk with an open profile store in it, installed for a benchmark and
// removed after it.
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench {

class TempProfile {
public:
    TempProfile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-saves-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        directory = pattern;
        if (!store.Open(directory / "preferences.sqlite").Ok())
            throw std::runtime_error("cannot create the store");
        engine::Preferences::Use(store);
    }
    ~TempProfile()
    {
        engine::Preferences::Detach();
        store.Close();
        std::filesystem::remove_all(directory);
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    const std::filesystem::path& Directory() const { return directory; }
    engine::PreferencesStore& Store() { return store; }

private:
    std::filesystem::path directory;
    engine::PreferencesStore store;
};

} // namespace bench
