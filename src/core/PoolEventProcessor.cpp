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
    auto& events = beforeReturnToPoolEvent[ObjectKey(poolingObject.Id())];
    if (std::find(events.begin(), events.end(), poolEvent) == events.end())
        events.push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(engine::GameObject& poolingObject)
{
    const auto found = beforeReturnToPoolEvent.find(ObjectKey(poolingObject.Id()));
    if (found == beforeReturnToPoolEvent.end() || found->second.empty())
        return;
    // Taken out while it runs: events may add events (to this object too) or give other objects back. What is
    // added meanwhile is dropped with the list, and the list's storage is kept for the next take.
    const std::uint64_t key = found->first;
    std::vector<PoolEvent> running = std::move(found->second);
    for (std::size_t i = running.size(); i-- > 0;) {
        const PoolEvent& poolEvent = running[i];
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
    running.clear();
    beforeReturnToPoolEvent[key] = std::move(running);
}

} // namespace Game::GlobalComponent
