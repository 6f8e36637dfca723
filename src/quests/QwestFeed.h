#pragma once

#include "src/ui/InGameLogManager.h"

#include <string>

namespace Game::GlobalComponent::Qwest {

// A quest's line in the HUD's message feed; nothing in a scene without the feed.
inline void QwestFeed(UI::MessageType type, const std::string& text)
{
    if (UI::InGameLogManager::InstanceExists())
        UI::InGameLogManager::Instance().RegisterNewMessage(type, text);
}

} // namespace Game::GlobalComponent::Qwest
