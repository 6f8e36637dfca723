#pragma once

#include "app/Options.h"

#include <iosfwd>

namespace engine {
class Runtime;
class Window;
} // namespace engine

namespace app {

class FrameTrace;
class ScriptPlayer;

// The game's run from start-up to exit: window, runtime, renderer, first scene, frame loop, screenshot.
class GameApp {
public:
    // Failures are told in one line on `err`.
    GameApp(Options options, std::ostream& err);
    // The process exit code: 0 when the run ended normally, 1 when the platform failed (no window, no saved
    // data, no screenshot written, the trace stopped by a full disk), 2 when the scene cannot be loaded, the
    // input script is refused or the trace file cannot be written.
    int Run();

private:
    void RunFrames(engine::Window& window, engine::Runtime& runtime, const ScriptPlayer* script,
                   const FrameTrace* trace);
    // Bakes the loaded scene's navigation mesh into its committed cache file; the exit code.
    int BakeNavigation(const std::string& scene);

    Options options;
    std::ostream& err;
};

} // namespace app
