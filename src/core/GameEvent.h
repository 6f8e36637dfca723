#pragma once

#include "engine/core/Asset.h"

#include <vector>

namespace Game::Events {

class GameEventListener;

// A broadcast channel made as a configuration asset: code raises it, and every enabled listener that points to
// it runs the response wired to it in the scene.
class GameEvent : public engine::Asset {
public:
    // Runs the response of every registered listener, the last registered first.
    void Raise();
    // Registration is by identity: a listener is listed at most once.
    void RegisterListener(GameEventListener& listener);
    void UnregisterListener(GameEventListener& listener);

private:
    bool IsListed(const GameEventListener& listener) const;

    std::vector<engine::Ref<GameEventListener>> eventListeners;
};

} // namespace Game::Events
