#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "OpenCity";
    int width = 1280;
    int height = 720;
    // No display: SDL's "offscreen" video driver, which draws with Mesa's software GL.
    bool headless = false;
    // Waits for the display's refresh on swap where the driver can; a window without it is capped at the
    // display's refresh rate. Never when headless.
    bool vsync = true;
};

// The game's window and its OpenGL 3.3 core context, current on the calling thread while the window lives.
// Keeps Screen's size up to date, delivers focus and pause changes to the runtime (when one exists) and
// hands every event to the input module. One window at a time; make it before anything that draws and
// destroy it after.
class Window {
public:
    explicit Window(const WindowSettings& settings); // throws std::runtime_error with SDL's reason
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event; false once the user asked to quit (closed the window, Ctrl+C).
    bool PumpEvents();
    bool QuitRequested() const;
    bool HasFocus() const;
    bool Headless() const;
    // Window size in window units (those of pointer events); the drawable may be larger on dense displays.
    int Width() const;
    int Height() const;

    // Shows the frame, then waits as the frame pacing asks.
    void SwapBuffers();

private:
    void PaceFrames(const WindowSettings& settings);

    struct State;
    std::unique_ptr<State> state;
};

} // namespace engine
