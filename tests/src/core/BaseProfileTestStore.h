#pragma once

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

// A fresh preferences store in a temporary directory, installed for the profile for one test.
class BaseProfileTestStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
        engine::Preferences::Use(store);
    }
    void TearDown() override { engine::Preferences::Detach(); }

    // The raw text under the full store key, none when the key is missing.
    std::optional<std::string> Raw(std::string_view storedKey) const
    {
        if (!store.HasKey(storedKey)) {
            return std::nullopt;
        }
        return store.GetString(storedKey);
    }
    void SetRaw(std::string_view storedKey, std::string_view text) { store.SetString(storedKey, text); }

    TempDirectory dir;
    engine::PreferencesStore store;
};
