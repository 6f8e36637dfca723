#pragma once

#include "src/input/ControlPanel.h"

namespace Game::GlobalComponent {

// A panel that lives inside another panel (one of a sub-panel controller's alternatives); the panel manager
// leaves it out of its map.
class SubPanel : public ControlPanel {
public:
    static void Declare(engine::Declaration<SubPanel>& d) { d.Inherit<ControlPanel>(); }
};

} // namespace Game::GlobalComponent
