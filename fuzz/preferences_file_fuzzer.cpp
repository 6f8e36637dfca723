// libFuzzer target for the preferences store opening an arbitrary file: any bytes in place of the store
// either open (and then take a write and a save, or refuse them with a log line), or are moved aside and
// replaced by an empty store, or are refused with the file left as it was; never a crash, a leak or
// undefined behaviour.
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/engine/prefs/TempDirectory.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& Directory()
{
    static const TempDirectory directory;
    return directory.Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = Directory() / "preferences.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        const engine::LogCapture quiet; // damaged files are reported; that is the expected path
        engine::PreferencesStore store;
        const engine::PreferencesOpenResult result = store.Open(file, {std::chrono::milliseconds(0), {}});
        if (result.Ok()) {
            (void)store.GetString("v1_3_Money");
            store.SetInt("fuzz", static_cast<int>(size));
            store.DeleteKey("v1_3_Money");
            store.Save();
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(Directory()))
        std::filesystem::remove_all(entry.path());
    return 0;
}
