#include "src/core/GameEvent.h"

#include "engine/core/TypeOf.h"
#include "src/core/GameEventListener.h"

#include <algorithm>

namespace Game::Events {

void GameEvent::Raise()
{
    // The walk covers the listeners registered when it began, the last registered first. A response may
    // unregister listeners (its own, by switching its object off, or others): those not yet reached are
    // skipped rather than the walk skipping or repeating anyone else. Listeners registered during the walk wait
    // for the next raise.
    const std::vector<engine::Ref<GameEventListener>> listeners = eventListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        GameEventListener* listener = it->Get();
        if (listener && IsListed(*listener))
            listener->Response.Invoke();
    }
}

void GameEvent::RegisterListener(GameEventListener& listener)
{
    if (!IsListed(listener))
        eventListeners.emplace_back(listener);
}

bool GameEvent::IsListed(const GameEventListener& listener) const
{
    return std::find(eventListeners.begin(), eventListeners.end(), &listener) != eventListeners.end();
}

void GameEvent::UnregisterListener(GameEventListener& listener)
{
    // Compared as a pointer to const, the one form every compiler reads as the reference's own comparison.
    const GameEventListener* target = &listener;
    auto found = std::find(eventListeners.begin(), eventListeners.end(), target);
    if (found != eventListeners.end())
        eventListeners.erase(found);
}

} // namespace Game::Events

ENGINE_REGISTER_TYPE(Game::Events::GameEvent);
