// libFuzzer target for the localization tables: any text as a language's table is read into its pairs (a
// damaged table told in one line), written back in the same format and read again, without a crash or
// undefined behaviour.
#include "src/ui/localization/LocalizationManager.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Game::Localization::LocalizationFileManager;
    const engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LocalizationFileManager::Entries entries = LocalizationFileManager::ParseCSVToEntries(text, "fuzz input");
    (void)LocalizationFileManager::ParseCSVToDict(LocalizationFileManager::ParseDictToCSV(entries), "written back");
    return 0;
}
