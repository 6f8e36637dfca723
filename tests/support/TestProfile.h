#pragma once

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

// A fresh profile store of the test's own, open for its life, as the game opens one before any scene. Declare
// it before the runtime, so it outlives what the scene stores when it ends.
class TestProfile {
public:
    TestProfile()
    {
        EXPECT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
        engine::Preferences::Use(store);
    }
    ~TestProfile() { engine::Preferences::Detach(); }
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;

private:
    TempDirectory dir;
    engine::PreferencesStore store;
};
