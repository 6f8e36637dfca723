#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The input of a scripted run: a JSON array of entries played one after the other. Each entry lasts "frames"
// (a whole number above 0) or "seconds" (above 0, rounded to whole frames, at least one) and holds, for all of
// its frames, the "keys" listed (key names, mouse buttons Mouse0.. included), the virtual "buttons" listed,
// the virtual "axes" given (name to value in -1..1), the "mouse" motion [x, y] in pixels per frame and the
// "pointer" [x, y], where the mouse stands on the screen (pixels from the bottom left; it stays there after).
// Whatever an entry does not list is released, or 0, during it.
class InputScript {
public:
    struct Entry {
        int frames = 1;
        std::vector<engine::KeyCode> keys;
        std::vector<std::string> buttons;
        std::vector<std::pair<std::string, float>> axes;
        engine::Vector2 mouse;
        std::optional<engine::Vector2> pointer;
    };

    // Reads the script at `path` for frames of `frameSeconds`; on failure returns nothing and sets `error`
    // to one line naming the file, the entry (counted from 1) and the reason.
    static std::optional<InputScript> Load(const std::string& path, float frameSeconds, std::string& error);
    // The same from the text, `path` only naming it in errors.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& path, float frameSeconds,
                                            std::string& error);

    const std::vector<Entry>& Entries() const { return entries; }
    long long FrameCount() const;

private:
    std::vector<Entry> entries;
};

} // namespace app
