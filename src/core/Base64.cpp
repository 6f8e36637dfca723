#include "src/core/Base64.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>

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
    return {bytes->begin(), bytes->end()};
}

std::string Base64::EncodeBytes(std::span<const std::uint8_t> bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0'); // the encoder writes a terminating zero
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::DecodeBytes(const std::string& text)
{
    // The streaming decoder, unlike the one-block call, understands the "=" padding.
    EVP_ENCODE_CTX* context = EVP_ENCODE_CTX_new();
    if (!context)
        return std::nullopt;
    EVP_DecodeInit(context);
    std::vector<std::uint8_t> bytes(3 * (text.size() / 4) + 3);
    int length = 0;
    int tail = 0;
    const bool ok = EVP_DecodeUpdate(context, bytes.data(), &length, reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size())) >= 0 &&
                    EVP_DecodeFinal(context, bytes.data() + length, &tail) == 1;
    EVP_ENCODE_CTX_free(context);
    if (!ok)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length + tail));
    return bytes;
}

} // namespace Game
