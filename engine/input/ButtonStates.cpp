/*
 * Turns button events into held bits and one-frame edge bits; a repeated press, or a release of a
 * button not held, changes nothing.
 */
#include "engine/input/ButtonStates.h"

namespace engine {

void ButtonStates::Press(KeyCode code)
{
    if (code == KeyCode::None || static_cast<std::size_t>(code) >= KeyCodeCount || Held(code))
        return;
    held.set(Index(code));
    pressed.set(Index(code));
}

void ButtonStates::Release(KeyCode code)
{
    if (code == KeyCode::None || static_cast<std::size_t>(code) >= KeyCodeCount || !Held(code))
        return;
    held.reset(Index(code));
    released.set(Index(code));
}

void ButtonStates::ReleaseAll()
{
    // Merged rather than assigned, so releases already noted this frame survive.
    released |= held;
    held.reset();
}

void ButtonStates::EndFrame()
{
    pressed.reset();
    released.reset();
}

} // namespace engine
