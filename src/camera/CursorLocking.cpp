/*
 * Applies the wanted pointer state every frame, then lets the two keys change it. Lock and Unlock
 * also work without an instance, but then only set the pointer once.
 */
#include "src/camera/CursorLocking.h"

#include "engine/input/Input.h"
#include "src/camera/Compatibility.h"

namespace Game::Character::Utils {

ENGINE_REGISTER_TYPE(Game::Character::Utils::CursorLocking);

void CursorLocking::Lock()
{
    Compatibility::LockCursor(true);
    Compatibility::SetCursorVisible(false);
    // Update reapplies this field each frame, so without storing it the lock would be undone on
    // the next one.
    if (instance)
        instance->LockCursor = true;
}

void CursorLocking::Unlock()
{
    Compatibility::LockCursor(false);
    Compatibility::SetCursorVisible(true);
    if (instance)
        instance->LockCursor = false;
}

void CursorLocking::Awake() { instance = this; }

void CursorLocking::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}

void CursorLocking::Update()
{
    if (LockCursor)
        Lock();
    else
        Unlock();
    // Sampled before the keys are read, so a key press shows here one frame later. If both keys go
    // down together, Unlock runs last and wins.
    IsLocked = Compatibility::IsCursorLocked();
    if (engine::Input::GetKeyDown(LockKey))
        Lock();
    if (engine::Input::GetKeyDown(UnlockKey))
        Unlock();
    if (!Compatibility::IsCursorLocked())
        Compatibility::SetCursorVisible(true);
}

void CursorLocking::Declare(engine::Declaration<CursorLocking>& d)
{
    d.Field("LockCursor", &CursorLocking::LockCursor)
        .Field("LockKey", &CursorLocking::LockKey)
        .Field("UnlockKey", &CursorLocking::UnlockKey);
}

} // namespace Game::Character::Utils
