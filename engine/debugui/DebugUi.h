#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/debugui/DebugPanel.h"

#include <memory>
#include <vector>

namespace engine::debugui {

// The immediate-mode interface for developer windows, drawn over the frame after the game's own interface.
// Only the frames that have a panel run it, so it costs nothing while every developer window is closed.
// With the window's GL context it reads the window's events and draws; without one (a test) it runs
// headless: the display is Screen's size and input is whatever the caller feeds its context.
class DebugUi final : public EngineSystem {
public:
    DebugUi();
    ~DebugUi() override;

    // The current runtime's one, added after the interface renderer so it draws over it.
    static DebugUi& Ensure();
    // The current runtime's one; none until someone ensured it.
    static DebugUi* Find();

    // Panels are drawn in the order added; adding one twice adds it once.
    void Add(DebugPanel& panel);
    void Remove(DebugPanel& panel);
    bool Has(const DebugPanel& panel) const;

    // Whether the last frame's windows took the pointer or the keyboard (the game should then leave them).
    bool WantsPointer() const { return wantsPointer; }
    bool WantsKeyboard() const { return wantsKeyboard; }

    // Render: the frame's panels, then their drawing over the frame.
    void RunPhase(FramePhase phase) override;

private:
    struct Backend;
    std::unique_ptr<Backend> backend;
    std::vector<DebugPanel*> panels;
    std::vector<DebugPanel*> drawn; // this frame's panels, kept to save allocating
    bool wantsPointer = false;
    bool wantsKeyboard = false;
};

} // namespace engine::debugui
