#pragma once

#include <functional>

namespace engine {

// None: free pointer. Locked: held in place and hidden, motion arrives as deltas only. Confined: kept
// inside the window.
enum class CursorLockMode { None, Locked, Confined };

// What the game wants of the mouse pointer. The wish is recorded here and handed to the window through
// the apply hook, so the game never touches the window and tests can watch the wish without one.
class Cursor {
public:
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);
    static bool Visible();
    static void SetVisible(bool visible);

    // Called with the new wish whenever it changes, and right away with the current wish (the game may
    // have set it before the window existed). An empty hook detaches.
    using ApplyHook = std::function<void(CursorLockMode, bool visible)>;
    static void SetApplyHook(ApplyHook hook);
};

} // namespace engine
