/*
 * Converts text and bytes to and from Base64 through engine::Cipher; a failed decoding is an empty
 * optional from DecodeBytes, which Decode turns into an empty string and a log line.
 */
#include "src/core/Base64.h"

#include "engine/core/Log.h"
#include "engine/platform/Cipher.h"

namespace Game {

std::string Base64::Encode(const std::string& plainText)
{
    return EncodeBytes({reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()});
}

std::string Base64::Decode(const std::string& base64EncodedData)
{
    auto bytes = DecodeBytes(base64EncodedData);
    if (!bytes) {
        engine::Log::Error("Base64.Decode: the text is not Base64");
        return {};
    }
    // The bytes are copied as they are, without a UTF-8 check.
    return {bytes->begin(), bytes->end()};
}

std::string Base64::EncodeBytes(std::span<const std::uint8_t> bytes) { return engine::Cipher::Base64Encode(bytes); }

std::optional<std::vector<std::uint8_t>> Base64::DecodeBytes(const std::string& text)
{
    return engine::Cipher::Base64Decode(text);
}

} // namespace Game
