#pragma once

#include "engine/core/TypeOf.h"
#include "engine/input/KeyCode.h"

namespace Game::Character::Utils {

// Keeps the mouse pointer locked (and hidden) or confined to the window, switched by two keys.
class CursorLocking : public engine::Component {
public:
    bool LockCursor = false;
    engine::KeyCode LockKey = engine::KeyCode::L;
    engine::KeyCode UnlockKey = engine::KeyCode::Escape;

    // Whether the pointer was locked at this frame's step.
    static inline bool IsLocked = false;

    // Locked and hidden.
    static void Lock();
    // Confined to the window and shown.
    static void Unlock();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<CursorLocking>& d);

private:
    static inline CursorLocking* instance = nullptr;
};

} // namespace Game::Character::Utils
