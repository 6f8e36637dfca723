#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The cryptography and encodings the game needs, over the system's library, which no game code sees.
class Cipher {
public:
    // A key of `bytes` bytes derived from the password with PBKDF2 (HMAC-SHA1, `rounds` rounds).
    static std::vector<std::uint8_t> DeriveKeySha1(std::string_view password, std::string_view salt, int rounds,
                                                   std::size_t bytes);
    // AES-128 in CBC mode over whole 16-byte blocks, with no padding of its own; nothing when the key or the
    // initialisation vector is not 16 bytes, the data is not whole blocks, or the library fails.
    static std::optional<std::vector<std::uint8_t>> Aes128Cbc(bool encrypt, std::span<const std::uint8_t> key,
                                                              std::span<const std::uint8_t> iv,
                                                              std::span<const std::uint8_t> data);

    // Standard Base64 (RFC 4648 alphabet, "=" padding).
    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    // Nothing when the text is not Base64 (line breaks are allowed, as in wrapped text).
    static std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
};

} // namespace engine
