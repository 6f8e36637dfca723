#pragma once

#include "engine/core/EngineSystem.h"

#include <string_view>

namespace Game::UI {

// A system of every run: once the preferences store could not write a value, one line on the HUD's message
// feed says so (when there is a feed to show it on).
class SavedDataNotice final : public engine::EngineSystem {
public:
    static constexpr std::string_view Text =
        "Your progress could not be saved; the game keeps it and tries again at the next save point";

    void RunPhase(engine::FramePhase) override;

private:
    bool pending = false;
};

} // namespace Game::UI
