/*
 * Passes pointer requests straight to the engine's cursor and keeps no state, so the lock query
 * reads back what the engine holds.
 */
#include "src/camera/Compatibility.h"

#include "engine/platform/Cursor.h"

namespace Game::Character::Utils {

void Compatibility::SetCursorVisible(bool status) { engine::Cursor::SetVisible(status); }

void Compatibility::LockCursor(bool status)
{
    engine::Cursor::SetLockState(status ? engine::CursorLockMode::Locked : engine::CursorLockMode::Confined);
}

bool Compatibility::IsCursorLocked() { return engine::Cursor::LockState() == engine::CursorLockMode::Locked; }

} // namespace Game::Character::Utils
