#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Game {

// Standard Base64 (RFC 4648 alphabet, "=" padding) of texts and bytes.
class Base64 {
public:
    // The Base64 form of the text's UTF-8 bytes.
    static std::string Encode(const std::string& plainText);
    // The text of the decoded bytes; empty, with an error log line, when the input is not Base64.
    static std::string Decode(const std::string& base64EncodedData);

    static std::string EncodeBytes(std::span<const std::uint8_t> bytes);
    // Nothing when the input is not Base64 (line breaks are allowed, as in wrapped text).
    static std::optional<std::vector<std::uint8_t>> DecodeBytes(const std::string& text);
};

} // namespace Game
