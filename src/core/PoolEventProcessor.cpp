#include "src/core/PoolEventProcessor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "src/core/ObjectKey.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace Game::GlobalComponent {

void PoolEventProcessor::AddBeforeReturnToPoolEvent(engine::GameObject& poolingObject, PoolEvent poolEvent)
{
    EventList& list = beforeReturnToPoolEvent[ObjectKey(poolingObject.Id())];
    const auto waiting = list.events.begin() + static_cast<std::ptrdiff_t>(list.running);
    if (std::find(waiting, list.events.end(), poolEvent) == list.events.end())
        list.events.push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(engine::GameObject& poolingObject)
{
    const auto found = beforeReturnToPoolEvent.find(ObjectKey(poolingObject.Id()));
    // A return inside one of the object's own events finds its list already running.
    if (found == beforeReturnToPoolEvent.end() || found->second.running > 0 || found->second.events.empty())
        return;
    // Map nodes stay put while events add lists for other objects; the vector may grow under an event, so each
    // event is moved out before it is called.
    EventList& list = found->second;
    list.running = list.events.size();
    for (std::size_t i = list.running; i-- > 0;) {
        const PoolEvent poolEvent = std::move(list.events[i]);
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
    list.events.erase(list.events.begin(), list.events.begin() + static_cast<std::ptrdiff_t>(list.running));
    list.running = 0;
}

} // namespace Game::GlobalComponent
