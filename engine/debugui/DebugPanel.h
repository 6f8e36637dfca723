#pragma once

namespace engine::debugui {

// Something that draws developer windows with the debug UI's widgets. Implemented by a component, which
// adds itself to DebugUi while its windows are open and removes itself before it goes.
class DebugPanel {
public:
    // Called once a frame while added, between the debug UI's frame begin and end.
    virtual void DrawDebugUi() = 0;

protected:
    ~DebugPanel() = default;
};

} // namespace engine::debugui
