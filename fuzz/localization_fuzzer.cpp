// libFuzzer target for the localization tables: any text as a language's table is either read into a table,
// which then translates, or refused with its reason, without a crash or undefined behaviour.
#include "src/ui/localization/LocalizationManager.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Game::Localization::LocalizationFileManager;
    try {
        const LocalizationFileManager::Table table =
            LocalizationFileManager::ParseCSVToDict(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const auto& [key, text] : table)
            (void)table.count(text);
    } catch (const std::exception&) {
        // A duplicate key refuses the table, as the game reports it.
    }
    return 0;
}
