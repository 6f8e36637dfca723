/*
 * Ties a listener's enabled state to its place in the event's list: enabling adds it, disabling
 * takes it out. GameEvent::Raise invokes Response directly, without going through OnEventRaised.
 */
#include "src/core/GameEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/GameEvent.h"

namespace Game::Events {

void GameEventListener::OnEnable()
{
    if (GameEvent* event = Event.Get())
        event->RegisterListener(*this);
    else
        engine::Log::Warning("GameEventListener on \"{}\" has no event to listen to", gameObject().Name());
}

void GameEventListener::OnDisable()
{
    // Harmless when this listener is not in the list, since UnregisterListener looks it up before
    // erasing.
    if (GameEvent* event = Event.Get())
        event->UnregisterListener(*this);
}

void GameEventListener::OnEventRaised() { Response.Invoke(); }

void GameEventListener::Declare(engine::Declaration<GameEventListener>& d)
{
    d.Field("Event", &GameEventListener::Event)
        .Field("Response", &GameEventListener::Response)
        .Operation("OnEventRaised", &GameEventListener::OnEventRaised);
}

} // namespace Game::Events

ENGINE_REGISTER_TYPE(Game::Events::GameEventListener);
