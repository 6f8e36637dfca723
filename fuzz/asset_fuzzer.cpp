// libFuzzer target for configuration assets through their load path: any text as an asset file
// ({"type": ..., "fields": {...}}: materials, animation clips, animator controllers, the game's lists and
// tables) is either loaded, its fields read and its load hook run, or refused in one line, without a crash or
// undefined behaviour. The assets it references come from the game's own content.
#include "fuzz/FuzzData.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& directory = fuzz::DataDirectory();
    fuzz::WriteInput(directory, "Fuzz/Asset.json", data, size);
    engine::Paths::SetDataDirectory(directory);
    const engine::LogCapture quiet;
    engine::Runtime runtime;
    (void)engine::Resources::LoadAsset("Fuzz/Asset");
    return 0;
}
