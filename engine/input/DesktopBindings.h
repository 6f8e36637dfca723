#pragma once

#include "engine/input/ControllerAxis.h"
#include "engine/input/KeyCode.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class DataNode;

// Keyboard, mouse and game-controller sources for named axes and buttons, read from a data file:
//
//   {"axes": {"Horizontal": {"bounded": true, "sources": [
//                {"positive": "D", "negative": "A"},
//                {"controller": "LeftX", "deadZone": 0.2, "scale": 1},
//                {"mouse": "X", "scale": 0.1}]}},          // mouse: "X", "Y" or "ScrollWheel"
//    "buttons": {"Jump": ["Space", "JoystickButton0"]}}
//
// An axis's desktop value is the sum of its sources: a key pair gives +1 / -1 while held, a controller axis
// its reading past the dead zone rescaled to 0..1 (times scale), a mouse axis this frame's motion in pixels
// or wheel steps (times scale). "bounded" (default true) marks axes whose combined value stays in -1..1.
// A button is held, down or up when any of its keys is. Bad entries are left out with one log line.
class DesktopBindings {
public:
    struct AxisSource {
        enum class Kind { Keys, Controller, MouseX, MouseY, ScrollWheel };
        Kind kind = Kind::Keys;
        KeyCode positive = KeyCode::None;
        KeyCode negative = KeyCode::None;
        ControllerAxis controllerAxis = ControllerAxis::LeftX;
        float deadZone = 0.0f;
        float scale = 1.0f;

        float Read() const;
    };
    struct Axis {
        bool bounded = true;
        std::vector<AxisSource> sources;
    };

    // `origin` names the file in log lines.
    static DesktopBindings FromData(const DataNode& root, const std::string& origin);
    // Nothing when the file is missing, not JSON or binds nothing (no "axes" or "buttons" object); the
    // reason, naming the file, goes to `error`.
    static std::optional<DesktopBindings> Load(const std::string& path, std::string* error = nullptr);
    // The bindings the game ships, built into the program from its bindings file.
    static const DesktopBindings& BuiltIn();

    // The axis bound to `name`, or null.
    const Axis* FindAxis(const std::string& name) const;
    // Whether `name` is a bound button (with or without keys).
    bool HasButton(const std::string& name) const { return FindKeys(name) != nullptr; }
    bool ButtonHeld(const std::string& name) const;
    bool ButtonDown(const std::string& name) const;
    bool ButtonUp(const std::string& name) const;

private:
    static std::string_view BuiltInText();
    const std::vector<KeyCode>* FindKeys(const std::string& name) const;

    std::unordered_map<std::string, Axis> axes;
    std::unordered_map<std::string, std::vector<KeyCode>> buttons;
};

} // namespace engine
