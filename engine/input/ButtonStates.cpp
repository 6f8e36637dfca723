#include "engine/input/ButtonStates.h"

namespace engine {

void ButtonStates::Press(KeyCode code)
{
    if (code == KeyCode::None || code >= KeyCode::Count || Held(code))
        return;
    held.set(Index(code));
    pressed.set(Index(code));
}

void ButtonStates::Release(KeyCode code)
{
    if (code == KeyCode::None || code >= KeyCode::Count || !Held(code))
        return;
    held.reset(Index(code));
    released.set(Index(code));
}

void ButtonStates::ReleaseAll()
{
    released |= held;
    held.reset();
}

void ButtonStates::EndFrame()
{
    pressed.reset();
    released.reset();
}

} // namespace engine
