#pragma once

#include "src/camera/config/Config.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/debugui/DebugPanel.h"
#include "engine/input/KeyCode.h"

#include <string>

namespace Game::Tools {

// A development aid: a key opens and closes a window over the game that lists the configuration of the
// current camera mode with a widget per value, so the camera can be tuned while it runs; "Save" writes that
// configuration's file. Only builds with the development tools have it.
class CameraTuningWindow : public engine::Component, public engine::debugui::DebugPanel {
public:
    engine::KeyCode ToggleKey = engine::KeyCode::F2;

    // One window whatever configuration it shows, so it keeps its place and size when the mode changes.
    static constexpr const char* Title = "Camera tuning###CameraTuning";

    void Update() override;
    void OnDisable() override;

    bool IsOpen() const { return open; }
    void SetOpen(bool value);
    // The configuration the window shows: the current camera mode's; none without a camera manager, a
    // current mode or a configuration on it.
    Character::Config::Config* Shown() const;
    // The outcome of the last "Save" of the configuration shown, empty when there was none.
    const std::string& SaveStatus() const;
    // Writes the configuration to its file (creating the folder), noting the outcome for the window.
    void Save(Character::Config::Config& config);

    void DrawDebugUi() override;

    static void Declare(engine::Declaration<CameraTuningWindow>& d);

private:
    bool open = false;
    std::string status;
    // The configuration `status` is about.
    engine::Ref<Character::Config::Config> statusOf;
};

} // namespace Game::Tools
