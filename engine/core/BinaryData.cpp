/*
 * Reads a whole file into a BinaryData and registers that reader for ".bytes" and ".bin" during
 * static initialisation.
 */
#include "engine/core/BinaryData.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {
std::shared_ptr<FileAsset> LoadBytes(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "reading failed";
        return nullptr;
    }
    return std::make_shared<BinaryData>(std::move(bytes));
}

// The `&&` tries ".bin" only once ".bytes" has been registered.
const bool registered = FileLoaders::Register(".bytes", &LoadBytes) && FileLoaders::Register(".bin", &LoadBytes);
} // namespace

} // namespace engine
