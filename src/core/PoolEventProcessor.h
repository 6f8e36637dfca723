#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {

// The one-shot events that run just before a taken object goes back to its pool.
class PoolEventProcessor {
public:
    using PoolEvent = engine::Delegate<engine::GameObject&>;

    // Adds the event to the object's list unless an equal one is already in it. One added while the object's
    // events run is for its next return.
    void AddBeforeReturnToPoolEvent(engine::GameObject& poolingObject, PoolEvent poolEvent);
    // Runs the object's events, last added first, then empties its list. An event that throws is logged and the
    // others still run.
    void InvokeBeforeReturnToPoolEvents(engine::GameObject& poolingObject);

private:
    // One object's events. While they run, the first `running` are the ones running; what is added meanwhile
    // goes after them, in the same storage, and is what the list keeps.
    struct EventList {
        std::vector<PoolEvent> events;
        std::size_t running = 0;
    };
    // Lists are emptied, not erased, so a pooled object re-arming its events every take allocates nothing.
    std::unordered_map<std::uint64_t, EventList> beforeReturnToPoolEvent;
};

} // namespace Game::GlobalComponent
