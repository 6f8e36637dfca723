/*
 * Keeps the named axes and buttons in one process-wide registry and merges them with the desktop
 * bindings whenever a value is read. On-screen controls write through axis objects or by button
 * name; the getters look the name up, then add or OR in the desktop sources. Bindings are loaded
 * by the first read that needs them, unless SetDesktopBindings came first.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/DesktopBindings.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"
#include "engine/math/Mathf.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    // Not owned: an axis must unregister before it dies, which its destructor does. Buttons, by
    // contrast, live in the map itself.
    std::unordered_map<std::string, VirtualAxis*> axes;
    std::unordered_map<std::string, VirtualButton> buttons;
    std::unordered_map<std::string, float> simulated;
    std::optional<DesktopBindings> desktop;
};

Registry& State()
{
    // Built on the first call, so an axis constructed during static initialization already finds a
    // registry.
    static Registry registry;
    return registry;
}

// The button of that name, registered unpressed when nobody had.
VirtualButton& ButtonNamed(const std::string& name) { return State().buttons[name]; }

DesktopBindings LoadDefaultBindings()
{
    // The built-in bindings are the shipped file's: without the file they stand silently, in place of a
    // damaged one with a line.
    const std::string path = (Paths::DataDirectory() / "Settings/DesktopBindings.json").string();
    // The error_code overload does not throw; a failed check returns false and so counts as a
    // missing file.
    std::error_code missing;
    if (!std::filesystem::exists(path, missing))
        return DesktopBindings::BuiltIn();
    std::string error;
    if (auto bindings = DesktopBindings::Load(path, &error))
        return std::move(*bindings);
    Log::Error("{}; the built-in bindings are used", error);
    return DesktopBindings::BuiltIn();
}

} // namespace

float VirtualInput::GetAxis(const std::string& name)
{
    auto& axes = State().axes;
    auto it = axes.find(name);
    float value = it == axes.end() ? 0.0f : it->second->GetValue();
    if (const auto& simulated = State().simulated; !simulated.empty())
        if (auto device = simulated.find(name); device != simulated.end())
            value += device->second;
    const DesktopBindings::Axis* desktop = Desktop().FindAxis(name);
    // Without a desktop binding there is no bounded flag to consult, so the sum goes out
    // unclamped.
    if (!desktop)
        return value;
    for (const auto& source : desktop->sources)
        value += source.Read();
    // Clamping comes after summing: an on-screen 0.8 plus a key's 0.5 gives 1.3, returned as 1
    // when bounded.
    return desktop->bounded ? Mathf::Clamp(value, -1.0f, 1.0f) : value;
}

bool VirtualInput::GetButton(const std::string& name) { return ButtonNamed(name).Held() || Desktop().ButtonHeld(name); }

bool VirtualInput::GetButtonDown(const std::string& name)
{
    return ButtonNamed(name).Down() || Desktop().ButtonDown(name);
}

bool VirtualInput::GetButtonUp(const std::string& name) { return ButtonNamed(name).Up() || Desktop().ButtonUp(name); }

bool VirtualInput::AxisExists(const std::string& name) { return State().axes.contains(name); }

// Reading a button through GetButton, GetButtonDown or GetButtonUp also creates it, so this can be
// true without a RegisterButton call.
bool VirtualInput::ButtonExists(const std::string& name) { return State().buttons.contains(name); }

const VirtualAxis* VirtualInput::RegisteredAxis(const std::string& name)
{
    auto& axes = State().axes;
    auto it = axes.find(name);
    return it == axes.end() ? nullptr : it->second;
}

bool VirtualInput::RegisterAxis(VirtualAxis& axis)
{
    // emplace leaves an existing entry untouched, which is how the first axis keeps the name.
    if (!State().axes.emplace(axis.Name(), &axis).second) {
        Log::Error("There is already a virtual axis named " + axis.Name() + " registered.");
        return false;
    }
    return true;
}

void VirtualInput::UnregisterAxis(const VirtualAxis& axis)
{
    auto& axes = State().axes;
    auto it = axes.find(axis.Name());
    // The address check stops an axis that was refused a taken name from removing the rightful
    // holder when it is destroyed.
    if (it != axes.end() && it->second == &axis)
        axes.erase(it);
}

bool VirtualInput::RegisterButton(const std::string& name)
{
    if (!State().buttons.try_emplace(name).second) {
        Log::Error("There is already a virtual button named " + name + " registered.");
        return false;
    }
    return true;
}

// Discards the held state and frame stamps too; a later read or press of the name starts with a
// fresh button.
void VirtualInput::UnregisterButton(const std::string& name) { State().buttons.erase(name); }

void VirtualInput::SetButtonDown(const std::string& name) { ButtonNamed(name).Press(); }

void VirtualInput::SetButtonUp(const std::string& name) { ButtonNamed(name).Release(); }

void VirtualInput::SimulateAxis(const std::string& name, float value)
{
    // Erasing instead of storing 0 lets the map become empty again, so GetAxis can skip the
    // lookup.
    if (value == 0.0f)
        State().simulated.erase(name);
    else
        State().simulated[name] = value;
}

void VirtualInput::SetDesktopBindings(const DesktopBindings& bindings) { State().desktop = bindings; }

const DesktopBindings& VirtualInput::Desktop()
{
    auto& desktop = State().desktop;
    if (!desktop)
        desktop = LoadDefaultBindings();
    return *desktop;
}

void VirtualInput::Reset()
{
    auto& state = State();
    // The axis objects live on but are no longer seen by readers; their later Remove finds no
    // entry and does nothing.
    state.axes.clear();
    state.buttons.clear();
    state.simulated.clear();
    state.desktop.reset();
}

} // namespace engine
