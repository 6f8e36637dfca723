#pragma once

#include "src/audio/SoundManager.h"

#include "support/EngineTest.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "tests/src/core/BaseProfileTestStore.h"

// A runtime with a fresh profile and the shared sound settings at a sound volume of 0.8 and a music volume
// of 0.5, unmuted; both are set back to full afterwards, as a fresh profile has them.
class SoundSettingsTest : public EngineTest {
protected:
    SoundSettingsTest()
    {
        settings.SetSoundValue(0.8f);
        settings.SetMusicValue(0.5f);
    }
    ~SoundSettingsTest() override
    {
        settings.SetSoundValue(1.0f);
        settings.SetMusicValue(1.0f);
    }

    // The level a source is heard at: its own times its group's.
    static float Heard(const engine::AudioSource& source)
    {
        return source.Volume() * engine::Audio::Volume(source.Group());
    }

    // Open before the settings are first made, which reads the stored volumes.
    struct FreshProfile {
        FreshProfile()
        {
            EXPECT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
            engine::Preferences::Use(store);
        }
        ~FreshProfile() { engine::Preferences::Detach(); }
        TempDirectory dir;
        engine::PreferencesStore store;
    } profile;
    Game::Audio::SoundManager& settings = Game::Audio::SoundManager::instance();
};
