#pragma once

#include "engine/core/FileAsset.h"

#include <cstdint>
#include <vector>

namespace engine {

// A file's bytes as they are, for packed data such as navigation tiles: files ending in ".bytes" or ".bin".
class BinaryData final : public FileAsset {
public:
    explicit BinaryData(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}
    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
};

} // namespace engine
