// libFuzzer target for the camera configuration file reader: any text laid over a configuration's built-in
// table either fits or is left out with a warning, and what is left can be switched to, blended and
// written, without a crash or undefined behaviour.
#include "src/camera/config/CollisionConfig.h"
#include "src/camera/config/ConfigDocument.h"
#include "src/camera/config/ThirdPersonConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Game::Character::Config;

template <typename T>
void Exercise(const std::string& text)
{
    engine::Runtime runtime;
    Config& config = *engine::GameObject::Create("Camera mode")->AddComponent<T>();
    ConfigDocument::Overlay(config, text, "fuzz input");
    std::vector<std::string> modes;
    for (const auto& [mode, params] : config.Params)
        modes.push_back(mode);
    for (const std::string& mode : modes) {
        config.SetCameraMode(mode);
        runtime.Step(0.1f);
    }
    (void)ConfigDocument::Write(config);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty data directory: the configurations start from their built-in tables alone.
    static const bool ready = [] {
        const std::filesystem::path empty = std::filesystem::temp_directory_path() / "camera-config-fuzz-data";
        std::filesystem::create_directories(empty);
        engine::Paths::SetDataDirectory(empty);
        return true;
    }();
    (void)ready;
    const engine::LogCapture quiet; // warnings about left-out entries are expected
    const std::string text(reinterpret_cast<const char*>(data), size);
    Exercise<ThirdPersonConfig>(text);
    Exercise<CollisionConfig>(text);
    return 0;
}
