// libFuzzer target for the scene and template reader: any text is either refused with a log line or built
// into objects (as a template, loaded and instantiated, and as a scene loaded from its file, woken),
// without a crash, a leak or undefined behaviour. Templates the text names come from the game's own assets.
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "tests/engine/prefs/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A data directory of the game's own content folders, plus folders for the input as a scene and a template.
const std::filesystem::path& DataDirectory()
{
    static const TempDirectory directory;
    static const bool linked = [] {
        for (const auto& entry : std::filesystem::directory_iterator(CITY_ASSETS_DIR))
            if (entry.path().filename() != "scenes")
                std::filesystem::create_directory_symlink(entry.path(), directory.Path() / entry.path().filename());
        return std::filesystem::create_directory(directory.Path() / "scenes")
               && std::filesystem::create_directory(directory.Path() / "FuzzPrefabs");
    }();
    (void)linked;
    return directory.Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Paths::SetDataDirectory(DataDirectory());
    const engine::LogCapture quiet; // refusals are expected; they are not findings
    engine::Runtime runtime;

    std::ofstream(DataDirectory() / "FuzzPrefabs" / "Fuzz.json", std::ios::binary) << text;
    if (const engine::Template* made = engine::Resources::LoadTemplate("FuzzPrefabs/Fuzz"))
        made->Instantiate();

    std::ofstream(DataDirectory() / "scenes" / "Fuzz.json", std::ios::binary) << text;
    engine::SceneManager::LoadSceneNow("Fuzz");
    return 0;
}
