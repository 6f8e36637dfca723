#pragma once

// Engine-internal: only the window's event pump includes this.
#include <SDL2/SDL.h>

namespace engine {

// Turns SDL events into Input state through the same entry points tests and on-screen controls use.
// Keys are read by physical position (scancode). Pointer and finger coordinates are flipped to a bottom-left
// origin using Screen's size, which the window keeps in the same units as its mouse events.
class SdlInput {
public:
    // Handles keyboard, mouse, finger, game controller and window focus events; ignores the rest.
    static void Handle(const SDL_Event& event);
    // Closes the controllers opened on arrival; call before shutting SDL down.
    static void CloseControllers();
};

} // namespace engine
