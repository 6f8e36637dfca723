#pragma once

#include "app/Options.h"

namespace engine {
class Runtime;
class Window;
} // namespace engine

namespace app {

// The game's run from start-up to exit: window, runtime, renderer, first scene, frame loop, screenshot.
class GameApp {
public:
    explicit GameApp(Options options);
    // The process exit code: 0 when the run ended normally, 1 when the platform failed (no window, no
    // screenshot written), 2 when the scene cannot be loaded.
    int Run();

private:
    void RunFrames(engine::Window& window, engine::Runtime& runtime);

    Options options;
};

} // namespace app
