/*
 * Checks text encryption with AES in CBC mode, under a key derived from a password and with Base64
 * as the output. Fixed cipher texts pin the format, so a change to the key derivation, the fill or
 * the default settings shows up as a mismatch. The other tests cover round trips, input that
 * cannot be decrypted and the settings, which every call shares.
 */
#include "src/core/AES.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using Game::AES;

namespace {
class AESTest : public ::testing::Test {
protected:
    // The settings are static and would carry over into later tests, so a default-built value is
    // configured after each one.
    ~AESTest() override { AES::Configure({}); }
};
} // namespace

// Expected texts made with the command-line tool from the default salt and vector:
//   key = openssl kdf -keylen 16 -kdfopt digest:SHA1 -kdfopt pass:secret -kdfopt 'salt:T7q!Vz2#Lm9@Rc4$'
//         -kdfopt iter:1000 PBKDF2
//   zero-filled plain text | openssl enc -aes-128-cbc -K key -iv hex('K3w%Np8&Hd5*Jx1^') -nopad | base64
TEST_F(AESTest, MatchesTheIndependentlyComputedCipherTexts)
{
    // Zeros fill up the last block: 12 bytes become 16, which is 24 characters of Base64, and 26
    // become 32, which is 44.
    const struct {
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"Hello, city!", "beIfMSk4jGY1xtO78Zu8XW=="},                                // one block, filled
        {"Sixteen bytes!!!", "DWcHjuu4qvmgxTH60+HkGg=="},                            // one whole block, no fill
        {"Saved progress: 1500 coins", "gwFR8bV/GPwQWkeTjv9ysRNPpv0Ldt/KDPo7hUAQDyA="}, // two blocks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AES::Encrypt(c.plain, "secret"), c.cipher) << c.plain;
        EXPECT_EQ(AES::Decrypt(c.cipher, "secret"), c.plain) << c.cipher;
    }
}

TEST_F(AESTest, TextsSurviveTheRoundTrip)
{
    // The UTF-8 literal is split before c and d because a hex escape takes in every hex digit that
    // follows it.
    const struct {
        std::string plain;
        std::string password;
    } cases[] = {
        {"", "secret"},
        {"a", ""},
        {"\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9 \xE2\x9C\x93", "p\xC3\xA4ss"}, // UTF-8 text and password
        {std::string(100, 'x') + "end", "a much longer password than the key is"},
    };
    for (const auto& c : cases) {
        const std::string cipher = AES::Encrypt(c.plain, c.password);
        EXPECT_EQ(AES::Decrypt(cipher, c.password), c.plain) << c.plain;
    }
    EXPECT_EQ(AES::Encrypt("", "secret"), ""); // no bytes, no blocks
}

TEST_F(AESTest, BytesEncryptAsTheTextOfTheSameBytes)
{
    const std::vector<std::uint8_t> bytes = {'H', 'e', 'l', 'l', 'o', ',', ' ', 'c', 'i', 't', 'y', '!'};
    EXPECT_EQ(AES::Encrypt(bytes, "secret"), "beIfMSk4jGY1xtO78Zu8XW==");
}

TEST_F(AESTest, TrailingZeroCharactersAreLostAndAWrongPasswordGivesOtherText)
{
    // The length is given because a literal alone would end at its first zero. Once encrypted, the
    // two zeros cannot be told from the fill, so decryption drops them with it.
    const std::string cipher = AES::Encrypt(std::string("abc\0\0", 5), "secret");
    EXPECT_EQ(AES::Decrypt(cipher, "secret"), "abc");
    EXPECT_NE(AES::Decrypt(cipher, "Secret"), "abc");
}

TEST_F(AESTest, TextThatIsNotWholeCipherBlocksDecryptsToNothingWithAnError)
{
    // The first has characters outside the Base64 alphabet, the second decodes to only 5 bytes,
    // and the third is a good cipher text without its closing padding.
    for (const char* bad : {"not Base64!", "SGVsbG8=", "beMoJVr4dDK3gkA79Ux0UQ"}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        EXPECT_EQ(AES::Decrypt(bad, "secret"), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AES.Decrypt: the text is not the Base64 of whole cipher blocks"));
    }
}

TEST_F(AESTest, SaltAndVectorAreSettings)
{
    const std::string withDefaults = AES::Encrypt("Hello, city!", "secret");

    AES::Configure({.SaltKey = "another salt 16b", .VIKey = "another vector!!"});
    const std::string configured = AES::Encrypt("Hello, city!", "secret");
    EXPECT_NE(configured, withDefaults);
    EXPECT_EQ(AES::Decrypt(configured, "secret"), "Hello, city!");

    LogCapture log;
    AES::Configure({.SaltKey = "salt", .VIKey = "short"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AES: the initialisation vector \"short\" is 5 bytes, not 16"));
    // The refused call leaves the vector from the earlier one in force.
    EXPECT_EQ(AES::CurrentSettings().VIKey, "another vector!!");
}
