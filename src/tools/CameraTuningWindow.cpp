/*
 * Draws a debug window for the configuration of whichever camera mode is current. The key, the
 * window's close button and OnDisable all go through SetOpen, which keeps the open flag and the
 * registration with DebugUi in step. The configuration is looked up afresh on each draw, so the
 * window follows a mode change, and the save status is tied to the configuration it was written
 * for.
 */
#include "src/tools/CameraTuningWindow.h"

#include "src/camera/CameraManager.h"
#include "src/camera/config/IO.h"
#include "src/camera/modes/CameraMode.h"

#include "engine/debugui/DebugUi.h"
#include "engine/debugui/DebugWidgets.h"
#include "engine/input/Input.h"

#include <filesystem>
#include <system_error>

namespace Game::Tools {

namespace ui = engine::debugui;
using Character::Config::Config;

void CameraTuningWindow::Update()
{
    if (engine::Input::GetKeyDown(ToggleKey))
        SetOpen(!open);
}

void CameraTuningWindow::OnDisable() { SetOpen(false); }

void CameraTuningWindow::SetOpen(bool value)
{
    // Opening creates the debug UI if need be; closing only looks for an existing one, so
    // disabling this component does not bring one into being.
    open = value;
    if (open)
        ui::DebugUi::Ensure().Add(*this);
    else if (ui::DebugUi* debugUi = ui::DebugUi::Find())
        debugUi->Remove(*this);
}

Config* CameraTuningWindow::Shown() const
{
    const Character::CameraManager* manager = Character::CameraManager::Instance();
    const Character::Modes::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    return mode ? mode->Configuration() : nullptr;
}

const std::string& CameraTuningWindow::SaveStatus() const
{
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string none;
    // The first test matters when both sides are null: an expired statusOf would equal a missing
    // configuration and bring back an old status.
    return statusOf && statusOf.Get() == Shown() ? status : none;
}

void CameraTuningWindow::Save(Config& config)
{
    const std::string path = config.DefaultConfigPath();
    // The folder of the development layout may not be there yet; the writer makes only the file.
    std::error_code error;
    // With the error code this reports failure instead of throwing. The code is not read, since a
    // folder that could not be made shows up as a failed write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    status = config.Serialize(path) ? "Saved " + Character::Utils::IO::GetFileName(path) : "Could not save " + path;
    statusOf = &config;
}

void CameraTuningWindow::DrawDebugUi()
{
    Config* config = Shown();
    const engine::Vector2 position = config ? config->WindowPos : Config::DefaultWindowPos;
    const engine::Vector2 size = config ? config->WindowSize : Config::DefaultWindowSize;
    bool keepOpen = true;
    if (ui::BeginWindow(Title, position, size, keepOpen)) {
        if (!config) {
            ui::Label("No camera mode with a configuration is current");
        } else {
            ui::Label(config->ClassName() + ": " + config->GetCurrentMode());
            // Handled before the status is read, so the outcome appears in the same draw as the
            // click.
            if (ui::Button("Save"))
                Save(*config);
            if (const std::string& saved = SaveStatus(); !saved.empty()) {
                ui::SameLine();
                ui::Label(saved);
            }
            config->GUIWindow(0);
        }
    }
    // Called whether or not BeginWindow returned true, so each begin has its end.
    ui::EndWindow();
    // Closing waits until the window has been ended, so the panel is not removed halfway through
    // its widgets.
    if (!keepOpen)
        SetOpen(false);
}

void CameraTuningWindow::Declare(engine::Declaration<CameraTuningWindow>& d)
{
    d.Field("ToggleKey", &CameraTuningWindow::ToggleKey);
}

ENGINE_REGISTER_TYPE(Game::Tools::CameraTuningWindow);

} // namespace Game::Tools
