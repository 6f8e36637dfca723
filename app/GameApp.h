#pragma once

#include "app/Options.h"

#include <iosfwd>

namespace engine {
class Runtime;
class Window;
} // namespace engine

namespace app {

// The game's run from start-up to exit: window, runtime, renderer, first scene, frame loop, screenshot.
class GameApp {
public:
    // Failures are told in one line on `err`.
    GameApp(Options options, std::ostream& err);
    // The process exit code: 0 when the run ended normally, 1 when the platform failed (no window, no
    // screenshot written), 2 when the scene cannot be loaded.
    int Run();

private:
    void RunFrames(engine::Window& window, engine::Runtime& runtime);

    Options options;
    std::ostream& err;
};

} // namespace app
