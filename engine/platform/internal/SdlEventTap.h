#pragma once

// Engine-internal: for modules that need the window's raw events as well as the input state.
#include <SDL2/SDL.h>

#include <functional>

namespace engine {

// One listener that sees every event the window pumps, after the input module has. Set to nothing to stop.
class SdlEventTap {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    static void Set(Listener listener);
    static void Deliver(const SDL_Event& event);
};

} // namespace engine
