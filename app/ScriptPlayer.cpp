/*
 * Turns the entries of an input script into simulated input, one frame for each call of RunPhase.
 * Change sends only the differences where one entry gives way to the next, while RunPhase itself
 * repeats keys and mouse on every frame of an entry. Both follow from the entry index and the
 * count of frames played within it.
 */
#include "app/ScriptPlayer.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"

#include <algorithm>

namespace app {

namespace {
template <typename T>
bool Lists(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool ListsAxis(const InputScript::Entry* entry, const std::string& name)
{
    return entry && std::any_of(entry->axes.begin(), entry->axes.end(), [&](const auto& axis) { return axis.first == name; });
}
} // namespace

void ScriptPlayer::RunPhase(engine::FramePhase)
{
    const auto& entries = script.Entries();
    if (Finished()) {
        // The last entry is still held when Finished turns true; this next call releases it, once.
        if (!released)
            Change(&entries.back(), nullptr);
        released = true;
        return;
    }
    const InputScript::Entry& current = entries[entry];
    if (framesIntoEntry == 0)
        Change(entry > 0 ? &entries[entry - 1] : nullptr, &current);
    // Pressed again every frame: a lost window focus releases held keys, and the script still holds them.
    for (engine::KeyCode key : current.keys)
        engine::Input::SimulateKey(key, true);
    if (current.pointer)
        engine::Input::SimulateMousePosition(*current.pointer);
    if (current.mouse != engine::Vector2::Zero())
        engine::Input::SimulateMouseDelta(current.mouse);
    // An entry of 3 frames plays at counts 0, 1 and 2; the third call moves on, and the following
    // entry's changes wait for the next call.
    if (++framesIntoEntry == current.frames) {
        ++entry;
        framesIntoEntry = 0;
    }
}

void ScriptPlayer::Change(const InputScript::Entry* previous, const InputScript::Entry* next)
{
    if (previous) {
        for (engine::KeyCode key : previous->keys)
            if (!next || !Lists(next->keys, key))
                engine::Input::SimulateKey(key, false);
        for (const std::string& button : previous->buttons)
            if (!next || !Lists(next->buttons, button))
                engine::VirtualInput::SetButtonUp(button);
        for (const auto& [name, value] : previous->axes)
            if (!ListsAxis(next, name))
                engine::VirtualInput::SimulateAxis(name, 0.0f);
    }
    if (!next)
        return;
    // A button in both entries gets neither an up nor a down, so it stays one long press. Keys are
    // left to RunPhase.
    for (const std::string& button : next->buttons)
        if (!previous || !Lists(previous->buttons, button))
            engine::VirtualInput::SetButtonDown(button);
    for (const auto& [name, value] : next->axes)
        engine::VirtualInput::SimulateAxis(name, value);
}

} // namespace app
