/*
 * Opens an SDL window with an OpenGL 3.3 core context and connects it to the game's platform
 * classes. The constructor starts video, window and context in that order, then installs the hooks
 * through which Cursor, Device and Screen reach the window. PumpEvents drains the queue, giving
 * each event to the input code, then the tap, then the window's own state. SwapBuffers shows the
 * frame and, where a pacer was set up, sleeps until the next one is due.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Device.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/internal/SdlInput.h"
#include "engine/platform/internal/SdlEventTap.h"

#include <SDL.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

// The SDL error text is copied here, before unwinding runs State's destructor, whose SDL calls
// could replace it.
std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }


// Names of the shared libraries now in the process; empty in builds without the address sanitizer.
std::set<std::string> LoadedLibraries()
{
    std::set<std::string> names;
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
#endif
    return names;
}

// The GL driver keeps some allocations for the life of the process and is unloaded when SDL shuts down,
// after which the leak checker can neither see those pointers nor name their code. Under the sanitizer the
// libraries that opening the window loaded stay loaded until exit.
void KeepLibrariesLoadedSince(const std::set<std::string>& before)
{
#if defined(__SANITIZE_ADDRESS__)
    // RTLD_NOLOAD loads nothing new and only finds the library already there; RTLD_NODELETE then
    // pins it, so the returned handle need not be kept.
    for (const std::string& name : LoadedLibraries())
        if (!before.count(name))
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#else
    (void)before;
#endif
}

} // namespace

// The flags and null pointers record how far construction got, so the destructor undoes just that
// part when the constructor throws midway.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool controllersStarted = false;
    bool headless = false;
    bool quit = false;
    bool focused = true;
    bool minimized = false;
    std::optional<FramePacer> pacer; // in a window whose driver does not wait for the refresh

    ~State()
    {
        // The cursor and background hooks hold the raw window pointer, so they are detached before
        // the window is destroyed. Controllers close before their subsystem, and context, window
        // and video go in that order, each depending on the next.
        Cursor::SetApplyHook({});
        Device::SetBackgroundHook({});
        Screen::SetSleepTimeoutHook({});
        SdlInput::CloseControllers();
        if (controllersStarted)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void UpdateScreenSize() const
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        Screen::SetSize(w, h);
    }

    void HandleWindowEvent(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (Runtime::Exists())
                Runtime::Current().SendApplicationFocus(focused);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a maximised window returns to normal size; comparing
            // with the stored state keeps that from sending a resume without a pause.
            if (minimized != (event.event == SDL_WINDOWEVENT_MINIMIZED)) {
                minimized = !minimized;
                if (Runtime::Exists())
                    Runtime::Current().SendApplicationPause(minimized);
            }
            break;
        default:
            break;
        }
    }
};

Window::Window(const WindowSettings& settings) : state(std::make_unique<State>())
{
    state->headless = settings.headless;
    const std::set<std::string> librariesBefore = LoadedLibraries();
    // SDL reads the hint when video starts, so it must be set first.
    if (settings.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw SdlFailure("cannot start SDL video");
    state->videoStarted = true;
    // The attributes shape the window and context made below; set later, they would not affect
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.headless)
        flags |= SDL_WINDOW_RESIZABLE;
    state->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (!state->window)
        throw SdlFailure("cannot open a window");
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context)
        throw SdlFailure("cannot make an OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(state->window, state->context);
    KeepLibrariesLoadedSince(librariesBefore);
    // Needs the context to be current, as the swap interval is set on the current one.
    PaceFrames(settings);
    state->UpdateScreenSize();
    // Game controllers are optional: without the subsystem the keyboard, mouse and touches still work.
    state->controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    // The hooks capture this pointer by value. The cursor and sleep hooks are called as soon as
    // they are set, so wishes made before the window opened take effect here.
    SDL_Window* window = state->window;
    Cursor::SetApplyHook([window](CursorLockMode mode, bool visible) {
        SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
        // A locked pointer stays hidden whatever the visible wish says; the wish itself is kept
        // and counts again when the lock ends.
        SDL_ShowCursor(visible && mode != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
    });
    Device::SetBackgroundHook([window] { SDL_MinimizeWindow(window); });
    Screen::SetSleepTimeoutHook([](int timeout) {
        if (timeout == Screen::NeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    Log::Info("window {}x{} on the \"{}\" video driver", Width(), Height(), SDL_GetCurrentVideoDriver());
}

Window::~Window() = default;

bool Window::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        SdlInput::Handle(event);
        SdlEventTap::Deliver(event);
        // Quit is only recorded, so events queued behind it are still handled before the loop
        // ends.
        if (event.type == SDL_QUIT)
            state->quit = true;
        else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(state->window))
            state->HandleWindowEvent(event.window);
    }
    return !state->quit;
}

bool Window::QuitRequested() const { return state->quit; }
bool Window::HasFocus() const { return state->focused; }
bool Window::Headless() const { return state->headless; }

int Window::Width() const
{
    int w = 0;
    SDL_GetWindowSize(state->window, &w, nullptr);
    return w;
}

int Window::Height() const
{
    int h = 0;
    SDL_GetWindowSize(state->window, nullptr, &h);
    return h;
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(state->window);
    // The clock is read after the swap, so time already spent drawing and swapping counts towards
    // the period.
    if (state->pacer)
        std::this_thread::sleep_for(state->pacer->WaitAfterFrame(FramePacer::Clock::now()));
}

// A window waits for the display's refresh on swap where the driver can; otherwise its frames are capped at
// the display's refresh rate, so it does not burn a core. Headless runs go as fast as they can.
void Window::PaceFrames(const WindowSettings& settings)
{
    if (settings.headless) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Both checks are needed, as a driver may accept the request and still report another
    // interval.
    if (settings.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1)
        return;
    SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode{};
    const int refreshRate = SDL_GetWindowDisplayMode(state->window, &mode) == 0 ? mode.refresh_rate : 0;
    state->pacer.emplace(refreshRate);
    // Dividing two durations gives a whole number: with a nanosecond clock a 60 Hz period is
    // 16666666 ns, and 1000000000 / 16666666 gives 60.
    Log::Info("the display does not wait for refresh: frames capped at {} per second",
              std::chrono::seconds(1) / state->pacer->Period());
}

} // namespace engine
