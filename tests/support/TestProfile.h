#pragma once

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

// A fresh profile store of the test's own, open for its life, as the game opens one before any scene; or the
// store kept in `directory`, as a game started again finds it. Declare it before the runtime, so it outlives
// what the scene stores when it ends.
class TestProfile {
public:
    explicit TestProfile(const std::filesystem::path& directory = {})
    {
        EXPECT_TRUE(store.Open((directory.empty() ? dir.Path() : directory) / "preferences.sqlite").Ok());
        engine::Preferences::Use(store);
    }
    ~TestProfile() { engine::Preferences::Detach(); }
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;

private:
    TempDirectory dir;
    engine::PreferencesStore store;
};
