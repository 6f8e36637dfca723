/*
 * Wraps OpenSSL for password-based key derivation, AES-128 in CBC mode and Base64 in both
 * directions. The functions share no state: each call makes its own buffer and, where OpenSSL
 * needs a context, one that its unique_ptr frees on every return. Decryption and decoding answer
 * malformed input with nullopt rather than partial output.
 */
#include "engine/platform/Cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

namespace {
constexpr std::size_t BlockSize = 16;
} // namespace

std::vector<std::uint8_t> Cipher::DeriveKeySha1(std::string_view password, std::string_view salt, int rounds,
                                                std::size_t bytes)
{
    std::vector<std::uint8_t> key(bytes, 0);
    PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                           static_cast<int>(key.size()), key.data());
    return key;
}

std::optional<std::vector<std::uint8_t>> Cipher::Aes128Cbc(bool encrypt, std::span<const std::uint8_t> key,
                                                           std::span<const std::uint8_t> iv,
                                                           std::span<const std::uint8_t> data)
{
    // One constant checks all three, as an AES-128 key is as long as a block, 16 bytes. Data must
    // come in whole blocks because padding is turned off below: 32 bytes pass, 33 give nullopt.
    if (key.size() != BlockSize || iv.size() != BlockSize || data.size() % BlockSize != 0)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::vector<std::uint8_t> out(data.size() + BlockSize, 0);
    int length = 0;
    int tail = 0;
    // The order matters: the context must have its cipher before padding is set, and `&&` stops at
    // the first step that fails.
    const bool ok = context
                    && EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1
                    && EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1
                    && EVP_CipherUpdate(context.get(), out.data(), &length, data.data(), static_cast<int>(data.size())) == 1
                    && EVP_CipherFinal_ex(context.get(), out.data() + length, &tail) == 1;
    if (!ok)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length + tail));
    return out;
}

std::string Cipher::Base64Encode(std::span<const std::uint8_t> bytes)
{
    // Four characters for each three bytes begun: 4 bytes make two groups, so 9 characters here,
    // cut to the 8 written.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0'); // the encoder writes a terminating zero
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::vector<std::uint8_t>> Cipher::Base64Decode(std::string_view text)
{
    // The streaming decoder, unlike the one-block call, understands the "=" padding.
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
    if (!context)
        return std::nullopt;
    EVP_DecodeInit(context.get());
    std::vector<std::uint8_t> bytes(3 * (text.size() / 4) + 3);
    int length = 0;
    int tail = 0;
    // Update returns 0 once it has met the end of the data, as after "=", so only a negative
    // result is an error. Final then refuses an incomplete group of four.
    const bool ok = EVP_DecodeUpdate(context.get(), bytes.data(), &length,
                                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) >= 0
                    && EVP_DecodeFinal(context.get(), bytes.data() + length, &tail) == 1;
    if (!ok)
        return std::nullopt;
    // Padding yields no bytes: "QUJDRA==" has room for 9 and is cut to 4.
    bytes.resize(static_cast<std::size_t>(length + tail));
    return bytes;
}

} // namespace engine
