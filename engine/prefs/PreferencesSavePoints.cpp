#include "engine/core/EngineSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"

#include <memory>

namespace engine {

namespace {

// The moments the game saves by design: the player's progress is synced to the disk when the game is
// paused, when it quits and when a scene goes, so it survives a power loss from then on.
class PreferencesSavePoints final : public EngineSystem {
public:
    void OnApplicationPause(bool paused) override
    {
        if (paused)
            Save();
    }
    void OnApplicationQuit() override { Save(); }
    void OnSceneUnloaded(Scene) override { Save(); }

private:
    // A run without a store open (a tool, a test of something else) has nothing to save.
    static void Save()
    {
        if (PreferencesStore* store = Preferences::Current(); store && store->IsOpen())
            store->Save();
    }
};

const bool registered = StandardSystems::Register(
    []() -> std::unique_ptr<EngineSystem> { return std::make_unique<PreferencesSavePoints>(); }, {});

} // namespace

} // namespace engine
