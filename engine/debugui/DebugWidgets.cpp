/*
 * Wraps Dear ImGui calls as small widgets that take string views and the engine's own vector and
 * rectangle types. Value widgets run through Under, which settles the width and scopes the id, so
 * the fixed inner name "##value" stays unique. One flag shared between calls ties NextItemWidth to
 * the widget after it; Toggle and Button, which take no width, clear it. Control, DrawButton and
 * SelectionGrid are placed by content coordinates, while the row widgets follow the layout cursor.
 */
#include "engine/debugui/DebugWidgets.h"

#include <imgui.h>
#include <imgui_internal.h> // selection on press
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

namespace engine::debugui {

namespace {

// Set by NextItemWidth for the next widget only.
bool widthGiven = false;

void PrepareWidth()
{
    // ImGui takes a negative width as a distance to keep from the right edge, so the tiny -FLT_MIN
    // fills the row.
    if (!widthGiven)
        ImGui::SetNextItemWidth(-FLT_MIN);
    widthGiven = false;
}

// Runs `widget` under `id`, as the row's remaining width unless one was given.
template <typename Widget>
bool Under(std::string_view id, Widget&& widget)
{
    PrepareWidth();
    ImGui::PushID(id.data(), id.data() + id.size());
    const bool changed = widget();
    ImGui::PopID();
    return changed;
}

ImVec2 ContentToScreen(const Rect& rect)
{
    // Content coordinates move with the scrolling: with the window at y 100, a rect at y 50 and a
    // scroll of 20, the result is 130.
    const ImVec2 window = ImGui::GetWindowPos();
    return ImVec2(window.x + rect.x - ImGui::GetScrollX(), window.y + rect.y - ImGui::GetScrollY());
}

} // namespace

bool BeginWindow(const char* title, const Vector2& position, const Vector2& size, bool& open)
{
    // FirstUseEver applies only while the library has no place stored for this title, so passing
    // these every frame does not undo the user's moves.
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_FirstUseEver);
    return ImGui::Begin(title, &open);
}

void EndWindow() { ImGui::End(); }

void BeginScrollView(std::string_view id, Vector2& scrolling)
{
    ImGui::PushID(id.data(), id.data() + id.size());
    ImGui::BeginChild("scroll");
    // The offset reported last frame is kept with the view, so only the caller's own changes move it.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    // The storage and these ids belong to the child window, so they are fetched after BeginChild.
    // If 40 was stored and the caller passes 100, the view is sent to 100; if it still passes 40,
    // the user's scrolling goes on undisturbed.
    const ImGuiID x = ImGui::GetID("x"), y = ImGui::GetID("y");
    if (scrolling.x != storage->GetFloat(x, 0.0f))
        ImGui::SetScrollX(scrolling.x);
    if (scrolling.y != storage->GetFloat(y, 0.0f))
        ImGui::SetScrollY(scrolling.y);
}

void EndScrollView(Vector2& scrolling)
{
    // Read before EndChild, while the child is still the current window. Caller and storage get
    // the same values, so an untouched offset compares equal next frame.
    scrolling = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGuiStorage* storage = ImGui::GetStateStorage();
    storage->SetFloat(ImGui::GetID("x"), scrolling.x);
    storage->SetFloat(ImGui::GetID("y"), scrolling.y);
    ImGui::EndChild();
    ImGui::PopID();
}

void PushId(std::string_view id) { ImGui::PushID(id.data(), id.data() + id.size()); }
void PopId() { ImGui::PopID(); }

void Label(std::string_view text)
{
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void SameLine(float x) { ImGui::SameLine(x); }

void NextItemWidth(float width)
{
    ImGui::SetNextItemWidth(width);
    widthGiven = true;
}

float RemainingWidth() { return ImGui::GetContentRegionAvail().x; }

float ItemSpacing() { return ImGui::GetStyle().ItemSpacing.x; }

bool Slider(std::string_view id, float& value, float min, float max)
{
    return Under(id, [&] { return ImGui::SliderFloat("##value", &value, min, max); });
}

bool Slider(std::string_view id, int& value, int min, int max)
{
    return Under(id, [&] { return ImGui::SliderInt("##value", &value, min, max); });
}

bool Toggle(std::string_view id, bool& value)
{
    // A checkbox has no use for a width, so a pending one is dropped rather than left to stop the
    // next slider from filling its row.
    widthGiven = false;
    ImGui::PushID(id.data(), id.data() + id.size());
    const bool changed = ImGui::Checkbox("##value", &value);
    ImGui::PopID();
    return changed;
}

bool TextField(std::string_view id, std::string& text)
{
    return Under(id, [&] { return ImGui::InputText("##value", &text); });
}

bool Button(std::string_view label)
{
    widthGiven = false;
    // A string view need not end in a null character, which ImGui::Button requires.
    const std::string text(label);
    return ImGui::Button(text.c_str());
}

void Box(std::string_view label, float height)
{
    const ImVec2 size(std::max(ImGui::GetContentRegionAvail().x, 1.0f), std::max(height, 1.0f));
    // Taken before Dummy, which reserves the space and moves the cursor on; the drawing below
    // takes up no layout room.
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max(min.x + size.x, min.y + size.y);
    ImGui::Dummy(size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_FrameBg));
    const ImVec2 textSize = ImGui::CalcTextSize(label.data(), label.data() + label.size());
    draw->AddText(ImVec2(min.x + (size.x - textSize.x) * 0.5f, min.y + (size.y - textSize.y) * 0.5f),
                  ImGui::GetColorU32(ImGuiCol_Text), label.data(), label.data() + label.size());
}

ControlState Control(std::string_view id, const Rect& rect)
{
    ImGui::SetCursorScreenPos(ContentToScreen(rect));
    ImGui::PushID(id.data(), id.data() + id.size());
    ControlState state;
    // ImGui asserts on an invisible button of zero size, hence the minimum of 1. It returns true
    // when the pointer comes up over the item it went down on.
    state.released = ImGui::InvisibleButton("##control", ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    // Asks about the last item submitted, so it must directly follow the button.
    state.pressed = ImGui::IsItemActivated();
    ImGui::PopID();
    return state;
}

void DrawButton(const Rect& rect, std::string_view text)
{
    const ImVec2 min = ContentToScreen(rect);
    const ImVec2 max(min.x + rect.width, min.y + rect.height);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_Button), ImGui::GetStyle().FrameRounding);
    const ImVec2 textSize = ImGui::CalcTextSize(text.data(), text.data() + text.size());
    draw->AddText(ImVec2(min.x + (rect.width - textSize.x) * 0.5f, min.y + (rect.height - textSize.y) * 0.5f),
                  ImGui::GetColorU32(ImGuiCol_Text), text.data(), text.data() + text.size());
}

int SelectionGrid(std::string_view id, const Rect& rect, std::span<const std::string> entries, int selected,
                  float rowHeight)
{
    const ImVec2 min = ContentToScreen(rect);
    // The box is as high as its rows, whatever rect.height says: three rows of 20 give 60. It is
    // drawn first so that the rows land on top.
    const float height = rowHeight * static_cast<float>(entries.size());
    ImGui::GetWindowDrawList()->AddRectFilled(min, ImVec2(min.x + rect.width, min.y + height),
                                              ImGui::GetColorU32(ImGuiCol_PopupBg));
    ImGui::PushID(id.data(), id.data() + id.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const float top = rect.y + rowHeight * static_cast<float>(i);
        ImGui::SetCursorScreenPos(ContentToScreen(Rect(rect.x, top, rect.width, rowHeight)));
        // The row number as id keeps entries with equal text apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(entries[i].c_str(), static_cast<int>(i) == selected, ImGuiSelectableFlags_SelectOnClick,
                              ImVec2(rect.width, rowHeight)))
            selected = static_cast<int>(i);
        ImGui::PopID();
    }
    ImGui::PopID();
    // An index outside the entries, such as -1, marks no row and comes back unchanged unless a row
    // is pressed.
    return selected;
}

} // namespace engine::debugui
