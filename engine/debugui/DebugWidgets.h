#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <span>
#include <string>
#include <string_view>

// The widgets of the debug UI, for DebugPanel::DrawDebugUi only. Positions are in pixels, x right and y down.
// Widgets that edit a value return whether the user changed it in this frame; `id` names a widget within
// the ids pushed around it, so equal names in different groups stay apart.
namespace engine::debugui {

// A window that the user can move, resize and close, at `position` with `size` when it first shows. False
// while it is collapsed; EndWindow is called either way. Its close box sets `open` to false.
bool BeginWindow(const char* title, const Vector2& position, const Vector2& size, bool& open);
void EndWindow();

// A region filling the rest of the window whose content scrolls; `scrolling` is its offset, kept by the
// caller across frames: the user's scrolling is written into it, and a change the caller makes moves the view.
void BeginScrollView(std::string_view id, Vector2& scrolling);
void EndScrollView(Vector2& scrolling);

void PushId(std::string_view id);
void PopId();

void Label(std::string_view text);
// The next widget goes on the same row, `x` from the row's start (0: right after the last one).
void SameLine(float x = 0.0f);
// The width of the next widget; without it a widget fills the rest of its row.
void NextItemWidth(float width);
// What is left of the row after the last widget, for widgets that share it.
float RemainingWidth();
float ItemSpacing();

bool Slider(std::string_view id, float& value, float min, float max);
bool Slider(std::string_view id, int& value, int min, int max);
bool Toggle(std::string_view id, bool& value);
bool TextField(std::string_view id, std::string& text);
bool Button(std::string_view label);
// A box with `label` centred in it, the full width of the row and `height` high.
void Box(std::string_view label, float height);

// A control at `rect`, in the coordinates of the window's (scrolled) content.
struct ControlState {
    bool pressed = false;  // the pointer went down on it in this frame
    bool released = false; // the pointer came up in this frame after going down on it
};
ControlState Control(std::string_view id, const Rect& rect);
// A button's picture at `rect` (it reacts to nothing: pair it with Control).
void DrawButton(const Rect& rect, std::string_view text);
// `entries` in one column of rows `rowHeight` high from `rect`'s top-left, `rect`'s width, on a box; the
// row at `selected` is marked. A press on a row selects it: the result is the selection.
int SelectionGrid(std::string_view id, const Rect& rect, std::span<const std::string> entries, int selected,
                  float rowHeight);

} // namespace engine::debugui
