#pragma once

namespace engine {

// The game's wish to end the run. The loop that owns the window stops after the frame in which it was asked;
// the request belongs to the runtime it was made in, so a new runtime starts without one.
class Application {
public:
    static void Quit();
    static bool QuitRequested();
};

} // namespace engine
