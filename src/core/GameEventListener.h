#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/core/WiredCall.h"

namespace Game::Events {

class GameEvent;

// Runs the response wired to it in the scene whenever its event is raised, while it is enabled: it registers
// with the event when enabled and unregisters when disabled.
class GameEventListener : public engine::Component {
public:
    engine::Ref<GameEvent> Event;
    engine::WiredCall Response;

    void OnEnable() override;
    void OnDisable() override;

    void OnEventRaised();

    static void Declare(engine::Declaration<GameEventListener>& d);
};

} // namespace Game::Events
