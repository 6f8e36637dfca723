#include "engine/debugui/DebugUi.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/internal/SdlEventTap.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

namespace engine::debugui {

// The library's context and, once a GL context is current, its SDL and OpenGL back ends.
struct DebugUi::Backend {
    ImGuiContext* context = nullptr;
    bool drawing = false; // the back ends are running
    bool failed = false;

    Backend()
    {
        IMGUI_CHECKVERSION();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Nothing is written beside the game: window places live only while it runs.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // Without the SDL back end the keys are the library's own (callers feeding events use them).
        for (int key = 0; key < ImGuiKey_COUNT; ++key)
            io.KeyMap[key] = key;
        io.Fonts->Build();
    }

    ~Backend()
    {
        SdlEventTap::Set({});
        ImGui::SetCurrentContext(context);
        if (drawing) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext(context);
    }

    // Starts the back ends on the first frame that finds the window's GL context.
    void StartDrawing()
    {
        if (drawing || failed || !SDL_GL_GetCurrentContext())
            return;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window || !ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext()) ||
            !ImGui_ImplOpenGL3_Init("#version 330 core")) {
            Log::Error("the debug UI cannot draw in this window");
            failed = true;
            return;
        }
        drawing = true;
        ImGuiContext* own = context;
        SdlEventTap::Set([own](const SDL_Event& event) {
            ImGui::SetCurrentContext(own);
            ImGui_ImplSDL2_ProcessEvent(&event);
        });
    }

    void NewFrame()
    {
        ImGui::SetCurrentContext(context);
        StartDrawing();
        ImGuiIO& io = ImGui::GetIO();
        if (drawing) {
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplSDL2_NewFrame();
        } else {
            io.DisplaySize = ImVec2(static_cast<float>(std::max(Screen::Width(), 1)),
                                    static_cast<float>(std::max(Screen::Height(), 1)));
        }
        // The library needs time to pass; a paused game still has real time.
        io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1.0f / 1000.0f);
        ImGui::NewFrame();
    }

    void EndFrame()
    {
        ImGui::Render();
        if (!drawing)
            return;
        // Over the scene's frame when the renderer drew one this frame, else straight onto the window.
        const Renderer* scene = Runtime::Current().FindSystem<Renderer>();
        if (!scene || !scene->BindFrame())
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
};

DebugUi::DebugUi() : backend(std::make_unique<Backend>()) {}

DebugUi::~DebugUi() = default;

DebugUi& DebugUi::Ensure()
{
    if (DebugUi* existing = Find())
        return *existing;
    ui::UiRenderer::Ensure();
    return Runtime::Current().AddSystem(std::make_unique<DebugUi>(), {FramePhase::Render});
}

DebugUi* DebugUi::Find() { return Runtime::Exists() ? Runtime::Current().FindSystem<DebugUi>() : nullptr; }

void DebugUi::Add(DebugPanel& panel)
{
    if (!Has(panel))
        panels.push_back(&panel);
}

void DebugUi::Remove(DebugPanel& panel) { std::erase(panels, &panel); }

bool DebugUi::Has(const DebugPanel& panel) const
{
    return std::find(panels.begin(), panels.end(), &panel) != panels.end();
}

void DebugUi::RunPhase(FramePhase)
{
    if (panels.empty()) {
        wantsPointer = wantsKeyboard = false;
        return;
    }
    backend->NewFrame();
    // Over a copy: a panel may remove itself (its window closed) or another while drawing.
    drawn.assign(panels.begin(), panels.end());
    for (DebugPanel* panel : drawn)
        if (Has(*panel))
            panel->DrawDebugUi();
    backend->EndFrame();
    const ImGuiIO& io = ImGui::GetIO();
    wantsPointer = io.WantCaptureMouse;
    wantsKeyboard = io.WantCaptureKeyboard;
}

} // namespace engine::debugui
