// When the disk refuses the player's progress (a full disk), the store keeps the values and writes them again
// at the next save point; this tells the player once, on the HUD's message feed, so he does not go on
// believing his progress is safe.
#include "src/ui/SavedDataNotice.h"

#include "src/ui/InGameLogManager.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"

#include <memory>
#include <string>

namespace Game::UI {

void SavedDataNotice::RunPhase(engine::FramePhase)
{
    if (!pending) {
        engine::PreferencesStore* store = engine::Preferences::Current();
        pending = store && store->TakeUnsavedNotice();
    }
    // Kept until there is a HUD to show it on (the menu has none).
    if (pending && InGameLogManager::InstanceExists()) {
        InGameLogManager::Instance().RegisterNewMessage(MessageType::Item, std::string(Text));
        pending = false;
    }
}

namespace {
const bool registered = engine::StandardSystems::Register(
    []() -> std::unique_ptr<engine::EngineSystem> { return std::make_unique<SavedDataNotice>(); },
    {engine::FramePhase::AfterUpdate});
} // namespace

} // namespace Game::UI
