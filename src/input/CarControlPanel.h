#pragma once

#include "src/input/ControlPanel.h"

namespace Game::GlobalComponent {

// The car panel: every stick and pad under it is on while it is open.
class CarControlPanel final : public ControlPanel {
public:
    static void Declare(engine::Declaration<CarControlPanel>& d) { d.Inherit<ControlPanel>(); }

    void OnOpen() override { SetSticksEnabled(true); }
    void OnClose() override { SetSticksEnabled(false); }

private:
    void SetSticksEnabled(bool enabled) const;
};

} // namespace Game::GlobalComponent
