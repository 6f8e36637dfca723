#pragma once

#include "engine/math/Vector2.h"

#include <imgui.h>
#include <imgui_internal.h> // the hovered control

#include <functional>
#include <string_view>
#include <vector>

// Plays the user at the debug UI through the library's own input: the pointer, its left button, typed
// characters and keys, each taking effect in the next frame that `frame` runs. A headless debug UI (no
// window) reads nothing else, so what the widgets do follows only from this input.
class DebugUiDriver {
public:
    explicit DebugUiDriver(std::function<void()> frame) : frame(std::move(frame)) {}

    // One frame with the pointer at `at` (pixels, y down).
    void MoveTo(const engine::Vector2& at)
    {
        IO().MousePos = ImVec2(at.x, at.y);
        frame();
    }
    void Press()
    {
        IO().MouseDown[0] = true;
        frame();
    }
    void Release()
    {
        IO().MouseDown[0] = false;
        frame();
    }
    void Click(const engine::Vector2& at)
    {
        MoveTo(at);
        Press();
        Release();
    }
    // A click with the control key held: a slider turns into a text field.
    void ControlClick(const engine::Vector2& at)
    {
        IO().KeyCtrl = true;
        Click(at);
        IO().KeyCtrl = false;
    }
    // The characters typed at once, in one frame.
    void Type(std::string_view text)
    {
        for (const char c : text)
            IO().AddInputCharacter(static_cast<unsigned char>(c));
        frame();
    }
    // A key down for one frame and up for the next (the debug UI maps each key to its own number).
    void Key(ImGuiKey key, bool control = false)
    {
        IO().KeyCtrl = control;
        IO().KeysDown[key] = true;
        frame();
        IO().KeysDown[key] = false;
        IO().KeyCtrl = false;
        frame();
    }
    // Everything in the focused text field replaced by `text`, then confirmed.
    void Retype(std::string_view text)
    {
        Key(ImGuiKey_A, true);
        Key(ImGuiKey_Backspace);
        Type(text);
        Key(ImGuiKey_Enter);
    }

    // The control under the pointer in the last frame; 0 when there was none.
    static ImGuiID Hovered() { return ImGui::GetCurrentContext()->HoveredId; }

    // The middle of every control met moving the pointer from `from` to `to` in steps of `step` pixels, in
    // the order met (each control once).
    std::vector<engine::Vector2> ControlsAlong(const engine::Vector2& from, const engine::Vector2& to, float step = 4.0f)
    {
        std::vector<engine::Vector2> found;
        const float length = (to - from).Magnitude();
        const engine::Vector2 direction = length > 0.0f ? (to - from) / length : engine::Vector2(0.0f, 0.0f);
        ImGuiID last = 0;
        float start = 0.0f;
        for (float along = 0.0f; along <= length + step; along += step) {
            const float at = along > length ? length : along;
            MoveTo(from + direction * at);
            const ImGuiID id = along > length ? 0 : Hovered();
            if (id != last) {
                if (last != 0)
                    found.push_back(from + direction * ((start + at - step) * 0.5f));
                start = at;
                last = id;
            }
        }
        return found;
    }
    std::vector<engine::Vector2> ControlsDown(float x, float top, float bottom)
    {
        return ControlsAlong({x, top}, {x, bottom});
    }

    // The mouse wheel turned over `at`: positive away from the user (the view moves up).
    void Wheel(const engine::Vector2& at, float notches)
    {
        IO().MousePos = ImVec2(at.x, at.y);
        IO().MouseWheel = notches;
        frame();
        IO().MouseWheel = 0.0f;
    }

private:
    static ImGuiIO& IO() { return ImGui::GetIO(); }

    std::function<void()> frame;
};
