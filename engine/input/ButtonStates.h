#pragma once

#include "engine/input/KeyCode.h"

#include <bitset>

namespace engine {

// Held state of every button plus the edges since the last frame. A press and a release that both arrive
// before the next frame leave both edges set, so a quick tap is never lost.
class ButtonStates {
public:
    void Press(KeyCode code);
    void Release(KeyCode code);
    void ReleaseAll();

    bool Held(KeyCode code) const { return held.test(Index(code)); }
    bool Pressed(KeyCode code) const { return pressed.test(Index(code)); }
    bool Released(KeyCode code) const { return released.test(Index(code)); }
    bool AnyHeld() const { return held.any(); }
    bool AnyPressed() const { return pressed.any(); }

    // Forgets the edges of the frame that has just ended.
    void EndFrame();

private:
    static constexpr std::size_t Size = KeyCodeCount;
    static std::size_t Index(KeyCode code) { return static_cast<std::size_t>(code); }

    std::bitset<Size> held;
    std::bitset<Size> pressed;
    std::bitset<Size> released;
};

} // namespace engine
