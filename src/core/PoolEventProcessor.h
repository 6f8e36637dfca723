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

    // The object's list, made with room for the events it will carry: the pool makes it with the object, so
    // arming events in play allocates nothing. It stays where it is for the processor's life, so its owner keeps
    // it at hand and adds and runs events without a look-up.
    EventList& MakeList(const engine::GameObject& poolingObject);
    // Adds the event to the object's list unless an equal one is already in it. One added while the object's
    // events run is for its next return.
    static void AddBeforeReturnToPoolEvent(EventList& list, PoolEvent poolEvent);
    // Runs the object's events, last added first, then empties its list. An event that throws is logged and the
    // others still run.
    static void InvokeBeforeReturnToPoolEvents(engine::GameObject& poolingObject, EventList& list);

private:
    // Room for the few events an object carries and those added while they run (a tear-down that registers its
    // object again), so a list does not grow in play.
    static constexpr std::size_t EventsAtHand = 8;
    // Lists are emptied, not erased, so a pooled object re-arming its events every take allocates nothing.
    std::unordered_map<std::uint64_t, EventList> beforeReturnToPoolEvent;
};

} // namespace Game::GlobalComponent
