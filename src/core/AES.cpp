/*
 * Turns text or bytes into encrypted Base64 text and back under a password. Encrypt pads, runs
 * Transform and encodes; Decrypt decodes, checks the length, runs the same Transform the other way
 * and rebuilds the text. Both read the salt and initialisation vector from one shared Settings
 * object, so a text reads back only under the settings it was made with. A failure is logged and
 * gives an empty string.
 */
#include "src/core/AES.h"

#include "engine/core/Log.h"
#include "engine/platform/Cipher.h"
#include "src/core/Base64.h"
#include "src/core/serialization/Utf8.h"

#include <optional>
#include <vector>

namespace Game {

namespace {
constexpr std::size_t BlockSize = 16;
constexpr std::size_t KeyBytes = AES::KeyLength / 8;
constexpr int Iterations = 1000;

AES::Settings& Current()
{
    static AES::Settings settings;
    return settings;
}

// Runs AES-128-CBC over whole blocks without padding of its own; false (with an error log line) when the
// library fails.
bool Transform(bool encrypt, const std::string& password, const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)
{
    // The key is derived anew on every call, so each one pays for all the rounds. Changing the
    // salt, the round count or the key size makes earlier texts unreadable.
    const std::vector<std::uint8_t> key = engine::Cipher::DeriveKeySha1(password, Current().SaltKey, Iterations, KeyBytes);
    const std::string& iv = Current().VIKey;
    std::optional<std::vector<std::uint8_t>> result = engine::Cipher::Aes128Cbc(
        encrypt, key, std::span(reinterpret_cast<const std::uint8_t*>(iv.data()), iv.size()), in);
    if (!result) {
        engine::Log::Error("AES: the cipher failed");
        out.clear();
        return false;
    }
    out = std::move(*result);
    return true;
}
} // namespace

const AES::Settings& AES::CurrentSettings() { return Current(); }

void AES::Configure(Settings settings)
{
    // A refusal is whole: the salt that came along is dropped too, and the previous settings stay
    // in force.
    if (settings.VIKey.size() != BlockSize) {
        engine::Log::Error("AES: the initialisation vector \"{}\" is {} bytes, not {}", settings.VIKey, settings.VIKey.size(), BlockSize);
        return;
    }
    Current() = std::move(settings);
}

std::string AES::Encrypt(const std::string& value, const std::string& password)
{
    return Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()), password);
}

std::string AES::Encrypt(std::span<const std::uint8_t> value, const std::string& password)
{
    std::vector<std::uint8_t> padded(value.begin(), value.end());
    // Rounds up to whole blocks: 20 bytes become (20 + 15) / 16 * 16 = 32, while 16 stay 16 and 0
    // stay 0.
    padded.resize((padded.size() + BlockSize - 1) / BlockSize * BlockSize, 0);
    std::vector<std::uint8_t> cipher;
    if (!Transform(true, password, padded, cipher))
        return {};
    return Base64::EncodeBytes(cipher);
}

std::string AES::Decrypt(const std::string& value, const std::string& password)
{
    const auto cipher = Base64::DecodeBytes(value);
    if (!cipher || cipher->size() % BlockSize != 0) {
        engine::Log::Error("AES.Decrypt: the text is not the Base64 of whole cipher blocks");
        return {};
    }
    std::vector<std::uint8_t> plain;
    if (!Transform(false, password, *cipher, plain))
        return {};

    const std::string bytes(plain.begin(), plain.end());
    std::string text;
    // The loop has no step of its own and relies on Decode to advance the position.
    for (std::size_t position = 0; position < bytes.size();)
        Serialization::Utf8::Append(text, Serialization::Utf8::Decode(bytes, position));
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

} // namespace Game
