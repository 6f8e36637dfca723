#pragma once

#include <string>

namespace engine {

class DesktopBindings;
class VirtualAxis;

// The registry of named virtual axes and buttons that on-screen controls write and gameplay reads, combined
// with the desktop sources of the same names (keyboard, mouse, game controller; DesktopBindings).
//
// Registry: an axis joins under its name when made (VirtualAxis) and leaves when removed; a second axis of a
// taken name is refused with the error "There is already a virtual axis named <name> registered." and the
// first stays. Buttons are pressed and released by name; a button read or pressed before anyone registered it
// is registered then, unpressed. Registering a taken button name logs likewise and keeps the first.
// "Down" and "up" are true only during the frame (Time::FrameCount) in which the press or release happened.
//
// Combination with the desktop: readers never see the two apart.
// - Axis: the registered axis's value (0 when none) plus the simulated device value (SimulateAxis) plus the
//   desktop value of the name (0 when unbound); when the name's desktop binding is bounded the sum is clamped
//   to -1..1.
// - Button: held, down or up when the virtual button is, or when any of its desktop keys is.
// The desktop sources never enter the registry, so they take no name away from an on-screen control.
//
// The desktop bindings are read from <data directory>/Settings/DesktopBindings.json on first use unless set.
class VirtualInput {
public:
    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // Registry only, without the desktop.
    static bool AxisExists(const std::string& name);
    static bool ButtonExists(const std::string& name);
    static const VirtualAxis* RegisteredAxis(const std::string& name);

    // False (with the log line) when the name is taken.
    static bool RegisterAxis(VirtualAxis& axis);
    // Removes the axis when it is the one registered under its name.
    static void UnregisterAxis(const VirtualAxis& axis);
    static bool RegisterButton(const std::string& name);
    static void UnregisterButton(const std::string& name);
    static void SetButtonDown(const std::string& name);
    static void SetButtonUp(const std::string& name);

    // A device value of the axis, as a scripted run feeds it: it adds to the axis like the desktop sources,
    // so it takes no name away from an on-screen control. 0 removes it.
    static void SimulateAxis(const std::string& name, float value);

    static void SetDesktopBindings(const DesktopBindings& bindings);
    static const DesktopBindings& Desktop();

    // Empties the registry, drops the simulated axis values and forgets the desktop bindings (they are read again on next use).
    static void Reset();
};

} // namespace engine
