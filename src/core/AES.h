#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Game {

// Text encryption with a password: AES-128 in CBC mode, the key derived from the password with PBKDF2
// (HMAC-SHA1, 1000 rounds), zero bytes filling the last block, Base64 text out. The zero fill is not stripped on
// decryption; trailing zero characters of the text are, so texts that end in U+0000 do not survive.
class AES {
public:
    static constexpr int KeyLength = 128; // bits

    // The salt of the key derivation and the initialisation vector, as UTF-8 text. The initialisation vector
    // must be one block (16 bytes).
    struct Settings {
        std::string SaltKey = "T7q!Vz2#Lm9@Rc4$";
        std::string VIKey = "K3w%Np8&Hd5*Jx1^";
    };
    static const Settings& CurrentSettings();
    // Settings with an initialisation vector of the wrong length are refused with an error log line.
    static void Configure(Settings settings);

    static std::string Encrypt(const std::string& value, const std::string& password);
    static std::string Encrypt(std::span<const std::uint8_t> value, const std::string& password);
    // Empty, with an error log line, when `value` is not the Base64 of whole blocks. A wrong password is not
    // detected: it gives other text (malformed UTF-8 reads as U+FFFD).
    static std::string Decrypt(const std::string& value, const std::string& password);
};

} // namespace Game
