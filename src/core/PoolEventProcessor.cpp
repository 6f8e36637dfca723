#include "src/core/PoolEventProcessor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "src/core/ObjectKey.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace Game::GlobalComponent {

void PoolEventProcessor::AddBeforeReturnToPoolEvent(engine::GameObject& poolingObject, PoolEvent poolEvent,
                                                    EventList*& list)
{
    // Map nodes stay put while events add lists for other objects.
    if (!list)
        list = &beforeReturnToPoolEvent[ObjectKey(poolingObject.Id())];
    std::vector<PoolEvent>& events = list->events;
    // Room at once for the few events an object carries and those added while they run (a tear-down that
    // registers its object again), so a list does not grow in play.
    if (events.capacity() == 0)
        events.reserve(EventsAtHand);
    const auto waiting = events.begin() + static_cast<std::ptrdiff_t>(list->running);
    if (std::find(waiting, events.end(), poolEvent) == events.end())
        events.push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(engine::GameObject& poolingObject, EventList* list)
{
    // A return inside one of the object's own events finds its list already running.
    if (!list || list->running > 0 || list->events.empty())
        return;
    // The vector may grow under an event, so each event is moved out before it is called.
    std::vector<PoolEvent>& events = list->events;
    list->running = events.size();
    for (std::size_t i = list->running; i-- > 0;) {
        const PoolEvent poolEvent = std::move(events[i]);
        if (!poolEvent || !poolEvent.TargetAlive())
            continue;
        try {
            poolEvent(poolingObject);
        } catch (const std::exception& e) {
            // No stack trace travels with a C++ exception; its type is the best pointer to the thrower.
            engine::Log::Error("{}\n{}", e.what(), engine::DemangledTypeName(typeid(e)));
        } catch (...) {
            engine::Log::Error("unknown exception\n");
        }
    }
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(list->running));
    list->running = 0;
}

} // namespace Game::GlobalComponent
