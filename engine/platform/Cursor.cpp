/*
 * Keeps the pointer wish in one process-wide object; the setters store the new value first and
 * call the hook with both values only if it changed.
 */
#include "engine/platform/Cursor.h"

#include <utility>

namespace engine {

namespace {

struct CursorWish {
    CursorLockMode lock = CursorLockMode::None;
    bool visible = true;
    Cursor::ApplyHook hook;

    void Apply() const
    {
        if (hook)
            hook(lock, visible);
    }
};

CursorWish& Wish()
{
    // Built on first use, so a wish set during static initialisation elsewhere finds it ready.
    static CursorWish wish;
    return wish;
}

} // namespace

CursorLockMode Cursor::LockState() { return Wish().lock; }
bool Cursor::Visible() { return Wish().visible; }

void Cursor::SetLockState(CursorLockMode mode)
{
    if (std::exchange(Wish().lock, mode) != mode)
        Wish().Apply();
}

void Cursor::SetVisible(bool visible)
{
    if (std::exchange(Wish().visible, visible) != visible)
        Wish().Apply();
}

void Cursor::SetApplyHook(ApplyHook hook)
{
    Wish().hook = std::move(hook);
    Wish().Apply();
}

} // namespace engine
