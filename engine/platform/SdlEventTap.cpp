/*
 * Passes each event it is given to one process-wide listener; setting another replaces it, and
 * with an empty one events are dropped.
 */
#include "engine/platform/internal/SdlEventTap.h"

namespace engine {

namespace {
SdlEventTap::Listener& Current()
{
    static SdlEventTap::Listener listener;
    return listener;
}
} // namespace

void SdlEventTap::Set(Listener listener) { Current() = std::move(listener); }

void SdlEventTap::Deliver(const SDL_Event& event)
{
    if (const Listener& listener = Current())
        listener(event);
}

} // namespace engine
