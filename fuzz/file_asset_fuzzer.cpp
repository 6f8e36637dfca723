// libFuzzer target for one file asset reader, chosen at build time by its extension (FUZZ_EXTENSION: ".obj"
// meshes, ".png" textures, ".wav" and ".ogg" sounds, ".bytes" binary data): any bytes under that extension are
// either loaded through the asset store, as the game loads the file, or refused in one line.
#include "fuzz/FuzzData.h"

#include "engine/core/FileAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& directory = fuzz::DataDirectory();
    fuzz::WriteInput(directory, "Fuzz/Input" FUZZ_EXTENSION, data, size);
    engine::Paths::SetDataDirectory(directory);
    const engine::LogCapture quiet;
    engine::Runtime runtime; // files load once per runtime
    if (!engine::Resources::LoadFile("Fuzz/Input" FUZZ_EXTENSION) && quiet.Count(engine::LogLevel::Error) != 1)
        std::abort(); // a refusal is one line
    return 0;
}
