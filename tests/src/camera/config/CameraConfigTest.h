#pragma once

#include "support/EngineTest.h"

#include "tests/engine/prefs/TempDirectory.h"
#include "src/camera/config/Config.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <filesystem>
#include <fstream>
#include <string>

// Configurations built in a runtime whose data directory is an empty temporary one, so each test decides
// which configuration files exist. The save directory is a second one, so nothing reaches the user's.
class CameraConfigTest : public EngineTest {
protected:
    CameraConfigTest()
    {
        engine::Paths::SetDataDirectory(data.Path());
        engine::Paths::SetSaveDirectory(saves.Path());
    }
    ~CameraConfigTest() override { engine::Paths::SetSaveDirectory({}); }

    // A new configuration component on its own object; it loads at once.
    template <typename T>
    T& Make()
    {
        return *engine::GameObject::Create("Camera mode")->AddComponent<T>();
    }

    // The development file of a configuration class.
    std::filesystem::path ConfigFile(const std::string& className) const
    {
        return data.Path() / "Prefabs/Managers/GameCamera/Resources/Config" / (className + ".json");
    }
    std::filesystem::path ResourceFile(const std::string& className) const
    {
        return data.Path() / "Config" / (className + ".json");
    }

    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    TempDirectory data;
    TempDirectory saves;
};
