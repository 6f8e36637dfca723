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

    // One object's events. While they run, the first `running` are the ones running; what is added meanwhile
    // goes after them, in the same storage, and is what the list keeps.
    class EventList {
        friend class PoolEventProcessor;
        std::vector<PoolEvent> events;
        std::size_t running = 0;
    };

    // Adds the event to the object's list unless an equal one is already in it. One added while the object's
    // events run is for its next return. `list` is the caller's handle on the object's list: found (made on
    // first use) and kept there when null, so later adds and the return need no look-up; a list stays where it
    // is for the processor's life.
    void AddBeforeReturnToPoolEvent(engine::GameObject& poolingObject, PoolEvent poolEvent, EventList*& list);
    // Runs the object's events, last added first, then empties its list; nothing without a list. An event that
    // throws is logged and the others still run.
    void InvokeBeforeReturnToPoolEvents(engine::GameObject& poolingObject, EventList* list);

private:
    static constexpr std::size_t EventsAtHand = 8;
    // Lists are emptied, not erased, so a pooled object re-arming its events every take allocates nothing.
    std::unordered_map<std::uint64_t, EventList> beforeReturnToPoolEvent;
};

} // namespace Game::GlobalComponent
